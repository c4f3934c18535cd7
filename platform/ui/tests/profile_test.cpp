// The profile: values under HKCU\Software\Quorel\<program>\<section> in the registry store.
#include "platform/ui/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/registry/reg_api.h"

namespace ui = platform::ui;
namespace reg = platform::registry;

namespace {

// Checks the profile against the registry store beneath it: values read back with their type and
// bytes, a default for what is missing, and keys that appear only on writing. The helper looks a
// key up directly through the registry calls, so the tests can tell whether a key exists without
// asking the profile itself.
bool KeyExists(const std::string& path) {
  reg::HKEY key;
  if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, path.c_str(), 0, 0, &key) != reg::ERROR_SUCCESS) return false;
  reg::RegCloseKey(key);
  return true;
}

TEST(Profile, ValuesKeepTheirTypeAndBytesAndMissingOnesGiveTheDefault) {
  ui::Profile p("proftest");
  EXPECT_EQ(p.KeyPath(""), "Software\\Quorel\\proftest");
  EXPECT_EQ(p.KeyPath("Settings"), "Software\\Quorel\\proftest\\Settings");
  EXPECT_FALSE(KeyExists(p.KeyPath("")));
  EXPECT_EQ(p.GetInt("Settings", "Width", 7), 7);
  EXPECT_FALSE(KeyExists(p.KeyPath(""))) << "a read makes no key";

  struct IntCase {
    const char* entry;
    int32_t value;
  } ints[] = {{"Zero", 0}, {"Negative", -1}, {"Large", 0x7FFFFFFF}, {"Smallest", INT32_MIN}};
  // The default 99 is none of the stored values, so a lost entry cannot pass as a correct read;
  // Zero in particular must not be taken for missing.
  for (const auto& c : ints) {
    ASSERT_TRUE(p.WriteInt("Settings", c.entry, c.value));
    EXPECT_EQ(p.GetInt("Settings", c.entry, 99), c.value) << c.entry;
  }
  const std::string japanese = "\x93\xfa\x96\x7b\x8c\xea";  // 日本語 in code page 932
  struct StringCase {
    const char* entry;
    std::string value;
  } strings[] = {{"Empty", ""}, {"Japanese", japanese}, {"Path", "C:\\a\\b.txt"}, {"Handle", "123456"}};
  for (const auto& c : strings) {
    ASSERT_TRUE(p.WriteString("Settings", c.entry, c.value));
    EXPECT_EQ(p.GetString("Settings", c.entry, "x"), c.value) << c.entry;
  }
  // The length is given because the data begins with a zero byte, where a plain C string would end
  // at once.
  std::string bytes("\0\1\2\xff", 4), read;
  ASSERT_TRUE(p.WriteBinary("Settings", "Bar", bytes));
  ASSERT_TRUE(p.GetBinary("Settings", "Bar", &read));
  EXPECT_EQ(read, bytes);

  // Another type than asked reads as missing.
  EXPECT_EQ(p.GetInt("Settings", "Japanese", 5), 5);
  EXPECT_EQ(p.GetString("Settings", "Zero", "def"), "def");
  EXPECT_FALSE(p.GetBinary("Settings", "Zero", &read));
  EXPECT_TRUE(p.Has("Settings", "Zero"));
  EXPECT_TRUE(p.DeleteEntry("Settings", "Zero"));
  EXPECT_FALSE(p.Has("Settings", "Zero"));
  EXPECT_EQ(p.GetInt("Settings", "Zero", 3), 3);
}

TEST(Profile, ABackslashInASectionIsAPathOfKeysAndSectionsDeleteWhole) {
  ui::Profile p("proftest2");
  // Each backslash starts a deeper key, so this one write creates Wmcl, C1 below it and MESS below
  // that.
  ASSERT_TRUE(p.WriteString("Wmcl\\C1\\MESS", "CHWND", "42"));
  EXPECT_TRUE(KeyExists("Software\\Quorel\\proftest2\\Wmcl\\C1\\MESS"));
  EXPECT_EQ(p.GetString("Wmcl\\C1\\MESS", "CHWND", ""), "42");
  // The empty section is the program's own key; names compare without case.
  ASSERT_TRUE(p.WriteInt("", "Top", 1));
  EXPECT_EQ(p.GetInt("", "top", 0), 1);
  EXPECT_EQ(p.GetString("wmcl\\c1\\mess", "chwnd", ""), "42");
  // Deleting the top section takes the keys nested in it along, while the value Top in the
  // program's own key stays.
  EXPECT_TRUE(p.DeleteSection("Wmcl"));
  EXPECT_FALSE(KeyExists("Software\\Quorel\\proftest2\\Wmcl"));
  EXPECT_EQ(p.GetInt("", "Top", 0), 1);
}

}  // namespace
