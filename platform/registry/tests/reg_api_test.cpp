/*
 * Exercises the handle-based registry calls: making and opening keys, values, enumeration,
 * deletion and the errors a caller sees. The fixture points QUOREL_HOME at a folder of its own and
 * resets the default registry, so the next call on a predefined root opens a database there.
 * Handles lead back to the database they were opened from, which the last test shows with a second
 * registry. Sizes are passed in and handed back through the same variable, so they are set again
 * before each reuse.
 */
#include "platform/registry/reg_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "temp_home.h"

namespace platform::registry {
namespace {

using testing::TempHome;

class RegApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QUOREL_HOME", home_.Path().c_str(), 1);
    SetDefaultRegistry(nullptr);  // reopen from the environment on next use
  }
  // home_ is destroyed after TearDown, so the default registry is let go while its folder still
  // exists.
  void TearDown() override { SetDefaultRegistry(nullptr); }
  TempHome home_;
};

TEST_F(RegApiTest, CreateOpenSetQueryThroughTheDefaultRegistry) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quorel\\Test", &key, &disposition), ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  // No test code opened the registry itself: the first call made the file, in the folder
  // QUOREL_HOME names.
  EXPECT_TRUE(std::filesystem::exists(home_.Db()));
  const BYTE sz[] = "abc";  // written with its NUL: 4 bytes
  ASSERT_EQ(RegSetValueEx(key, "Name", REG_SZ, sz, 4), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, "Bare", REG_SZ, sz, 3), ERROR_SUCCESS);
  ASSERT_EQ(RegSetDword(key, "Count", 0xDEADBEEF), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  HKEY again = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\QUOREL\\TEST", 0, 0, &again), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  ASSERT_EQ(RegQueryValueEx(again, "name", &type, nullptr, &size), ERROR_SUCCESS);  // size only
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 4u);
  BYTE small[2];
  size = sizeof small;
  // Two bytes cannot hold the 4 stored ones. The call hands back the size needed, so a caller can
  // allocate that much and ask again.
  EXPECT_EQ(RegQueryValueEx(again, "name", nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  BYTE buf[16] = {};
  size = sizeof buf;
  ASSERT_EQ(RegQueryValueEx(again, "bare", &type, buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 3u);  // read back as written, no NUL added
  std::string text;
  ASSERT_EQ(RegGetString(again, "Name", &text), ERROR_SUCCESS);
  // RegGetString leaves out a stored NUL, so the 4 bytes of "Name" and the 3 of "Bare" both come
  // back as "abc".
  EXPECT_EQ(text, "abc");
  ASSERT_EQ(RegGetString(again, "Bare", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, "abc");
  DWORD count = 0;
  ASSERT_EQ(RegGetDword(again, "Count", &count), ERROR_SUCCESS);
  EXPECT_EQ(count, 0xDEADBEEFu);
  // The typed getters check the stored type and do not convert.
  EXPECT_EQ(RegGetDword(again, "Name", &count), ERROR_UNSUPPORTED_TYPE);
  EXPECT_EQ(RegGetString(again, "Count", &text), ERROR_UNSUPPORTED_TYPE);
  EXPECT_EQ(RegCloseKey(again), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(again), ERROR_INVALID_HANDLE);  // closed twice
  EXPECT_EQ(RegQueryValueEx(again, "Name", nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

TEST_F(RegApiTest, EnumerationBuffers) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "Zorv.Test", &key, nullptr), ERROR_SUCCESS);
  HKEY child = nullptr;
  ASSERT_EQ(RegCreateKeyEx(key, "CLSID", &child, nullptr), ERROR_SUCCESS);
  RegCloseKey(child);
  RegSetString(key, nullptr, "Test class");
  char name[8];
  DWORD name_size = 5;  // "CLSID" needs 6 with its NUL
  EXPECT_EQ(RegEnumKeyEx(key, 0, name, &name_size), ERROR_MORE_DATA);
  // The size passed in counts the NUL, the size handed back does not. Even on failure it is 5 for
  // "CLSID", so a retry needs a buffer of 5 + 1 bytes.
  EXPECT_EQ(name_size, 5u);
  name_size = sizeof name;
  ASSERT_EQ(RegEnumKeyEx(key, 0, name, &name_size), ERROR_SUCCESS);
  EXPECT_STREQ(name, "CLSID");
  EXPECT_EQ(name_size, 5u);
  name_size = sizeof name;
  EXPECT_EQ(RegEnumKeyEx(key, 1, name, &name_size), ERROR_NO_MORE_ITEMS);
  DWORD type = 0, data_size = 0;
  name_size = sizeof name;
  ASSERT_EQ(RegEnumValue(key, 0, name, &name_size, &type, nullptr, &data_size), ERROR_SUCCESS);
  EXPECT_STREQ(name, "");  // the default value
  // RegSetString stores the NUL as well: "Test class" is 10 bytes, plus 1.
  EXPECT_EQ(data_size, 11u);
  DWORD subkeys = 0, values = 0;
  ASSERT_EQ(RegQueryInfoKey(key, &subkeys, nullptr, &values, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 1u);
  EXPECT_EQ(values, 1u);
  RegCloseKey(key);
}

TEST_F(RegApiTest, DeleteTreeAndDeletedHandles) {
  HKEY key = nullptr, deep = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quorel\\Gone\\x\\y", &deep, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quorel", 0, 0, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(key, "Gone"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(key, ""), ERROR_INVALID_PARAMETER);
  ASSERT_EQ(RegDeleteTree(key, "Gone"), ERROR_SUCCESS);
  // deep is the key Gone\x\y, which went with the tree. Its handle does not turn invalid; work
  // through it reports the deletion, and it is still closed below.
  EXPECT_EQ(RegSetDword(deep, "v", 1), ERROR_KEY_DELETED);
  RegCloseKey(deep);
  // An empty sub-key name empties the key but keeps it.
  RegSetDword(key, "a", 1);
  HKEY sub = nullptr;
  RegCreateKeyEx(key, "s\\t", &sub, nullptr);
  RegCloseKey(sub);
  ASSERT_EQ(RegDeleteTree(key, nullptr), ERROR_SUCCESS);
  // Starting values other than 0, so the zeros expected below must come from the call.
  DWORD subkeys = 9, values = 9;
  ASSERT_EQ(RegQueryInfoKey(key, &subkeys, nullptr, &values, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 0u);
  EXPECT_EQ(values, 0u);
  RegCloseKey(key);
}

TEST_F(RegApiTest, CorruptDefaultRegistryGivesAnErrorOnEveryCall) {
  // These 4096 bytes have no SQLite header and are in place before the first call opens the file.
  std::ofstream(home_.Db(), std::ios::binary) << std::string(4096, 'x');
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", &key, nullptr), ERROR_BADDB);
  EXPECT_EQ(key, nullptr);
  EXPECT_NE(DefaultRegistryError().find("registry.db"), std::string::npos);
  // A later call reports the failed open again with the same status; no fresh database takes the
  // file's place in between.
  EXPECT_EQ(RegSetDword(HKEY_CURRENT_USER, "v", 1), ERROR_BADDB);
  std::ifstream in(home_.Db(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(4096, 'x'));
}

TEST_F(RegApiTest, RootsOfAGivenRegistry) {
  TempHome other;
  Registry registry(other.Db());
  HKEY root = nullptr, key = nullptr;
  // The handle is bound to the given registry, so keys made through it go into that database.
  ASSERT_EQ(RegOpenRootOf(registry, HKEY_LOCAL_MACHINE, &root), ERROR_SUCCESS);
  ASSERT_EQ(RegCreateKeyEx(root, "Software\\Quorel", &key, nullptr), ERROR_SUCCESS);
  RegCloseKey(key);
  RegCloseKey(root);
  // The default registry has no such key.
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quorel", 0, 0, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenRootOf(registry, reinterpret_cast<HKEY>(1), &root), ERROR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace platform::registry
