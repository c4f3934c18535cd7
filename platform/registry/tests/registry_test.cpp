/*
 * Checks Registry directly against real database files, from names and paths through values,
 * enumeration and deletion to which files and folders are accepted or refused. The registry tests
 * make a TempHome first and open their database inside it, so they share no stored state. Several
 * also look behind the class: they read the file's bytes, open it with SQLite or examine its mode
 * bits once a Registry object has made it. OpenStatus turns the constructor's exception into a
 * status for the refusal tests. The last test opens no database and checks how the environment
 * picks the folder.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/registry/quorel_home.h"
#include "temp_home.h"

namespace platform::registry {
namespace {

using testing::TempHome;

constexpr KeyId kHKCU = 2;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Opens the registry at `path` and closes it at once. Only RegistryError becomes a status;
// `message` is filled on such a failure and left alone on success.
LSTATUS OpenStatus(const std::string& path, std::string* message = nullptr) {
  try {
    Registry r(path);
  } catch (const RegistryError& e) {
    if (message) *message = e.what();
    return e.Status();
  }
  return ERROR_SUCCESS;
}

TEST(Registry, NamesWithoutCaseKeepTheirSpelling) {
  TempHome home;
  Registry r(home.Db());
  KeyId a = 0, b = 0;
  bool created = false;
  ASSERT_EQ(r.CreateKey(kHKCU, "Software\\Quorel\\CommonPreferences", &a, &created), ERROR_SUCCESS);
  EXPECT_TRUE(created);
  ASSERT_EQ(r.CreateKey(kHKCU, "SOFTWARE\\quorel\\commonpreferences", &b, &created), ERROR_SUCCESS);
  EXPECT_FALSE(created);
  EXPECT_EQ(a, b);
  ASSERT_EQ(r.OpenKey(kHKCU, "software\\QUOREL", &b), ERROR_SUCCESS);
  std::string name;
  ASSERT_EQ(r.EnumKey(b, 0, &name), ERROR_SUCCESS);
  EXPECT_EQ(name, "CommonPreferences");  // first spelling kept
  EXPECT_EQ(r.OpenKey(kHKCU, "Software\\Other", &b), ERROR_FILE_NOT_FOUND);
  // Two-byte names: only ASCII letters fold, and a 0x5C trail byte does not separate.
  ASSERT_EQ(r.CreateKey(a, "\x95\x5C\\x", &b, &created), ERROR_SUCCESS);
  KeyId table = 0;
  // The path made above is the bytes 95 5C 5C 78: the first 5C belongs to the two-byte character,
  // the second separates, and "x" follows. The two-byte name alone must therefore be a key with
  // "x" below it.
  ASSERT_EQ(r.OpenKey(a, "\x95\x5C", &table), ERROR_SUCCESS);
  ASSERT_EQ(r.EnumKey(table, 0, &name), ERROR_SUCCESS);
  EXPECT_EQ(name, "x");
  // Katakana "A" (0x83 0x41) and small "ya" (0x83 0x61) differ only by an ASCII letter's case
  // in the trail byte: they are different names.
  ASSERT_EQ(r.CreateKey(a, "\x83\x41", &b, &created), ERROR_SUCCESS);
  EXPECT_EQ(r.OpenKey(a, "\x83\x61", &table), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, PathsAreChecked) {
  TempHome home;
  Registry r(home.Db());
  KeyId k = 0;
  struct Case {
    std::string path;
    LSTATUS status;
  };
  // A leading or doubled backslash leaves an empty name, which is refused. 255 bytes is
  // kMaxKeyNameLength, so 256 is the first length that is too long.
  const Case cases[] = {
      {"A\\B\\", ERROR_SUCCESS},  // a final backslash is ignored
      {"\\A", ERROR_INVALID_PARAMETER},
      {"A\\\\B", ERROR_INVALID_PARAMETER},
      {std::string(256, 'n'), ERROR_INVALID_PARAMETER},
      {std::string(255, 'n'), ERROR_SUCCESS},
  };
  for (const auto& c : cases) EXPECT_EQ(r.CreateKey(kHKCU, c.path, &k, nullptr), c.status) << c.path;
  EXPECT_EQ(r.OpenKey(kHKCU, "", &k), ERROR_SUCCESS);
  EXPECT_EQ(k, kHKCU);
}

TEST(Registry, ValuesKeepTypeAndExactBytes) {
  TempHome home;
  Registry r(home.Db());
  KeyId k = 0;
  ASSERT_EQ(r.CreateKey(kHKCU, "V", &k, nullptr), ERROR_SUCCESS);
  struct Case {
    const char* name;
    DWORD type;
    std::string bytes;
  };
  const Case cases[] = {
      {"with nul", REG_SZ, std::string("text\0", 5)},
      {"without nul", REG_SZ, "text"},
      {"empty", REG_SZ, ""},
      {"", REG_SZ, "default value"},
      {"dword", REG_DWORD, std::string("\x2A\0\0\x80", 4)},
      {"binary", REG_BINARY, std::string("\0\xFF\0\x01\x5C", 5)},
      {"no bytes", REG_BINARY, ""},
      {"\x93\xFA\x96\x7B", REG_SZ, "\x95\x5C"},
  };
  for (const auto& c : cases) ASSERT_EQ(r.SetValue(k, c.name, c.type, c.bytes), ERROR_SUCCESS) << c.name;
  for (const auto& c : cases) {
    DWORD type = 99;
    // Filled beforehand so that the empty values show the output is replaced, not merely left
    // alone.
    std::string bytes = "junk";
    ASSERT_EQ(r.QueryValue(k, c.name, &type, &bytes), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
  EXPECT_EQ(r.QueryValue(k, "missing", nullptr, nullptr), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, OverwriteKeepsSpellingAndOrder) {
  TempHome home;
  Registry r(home.Db());
  KeyId k = 0;
  ASSERT_EQ(r.CreateKey(kHKCU, "V", &k, nullptr), ERROR_SUCCESS);
  r.SetValue(k, "Zeta", REG_SZ, "1");
  r.SetValue(k, "alpha", REG_SZ, "2");
  r.SetValue(k, "ZETA", REG_DWORD, std::string(4, '\0'));  // same value, new type and data
  std::string name, data;
  DWORD type = 0;
  // Order goes by first making: index 0 is still "Zeta" although it was written last, and the
  // write through "ZETA" did not change its spelling.
  ASSERT_EQ(r.EnumValue(k, 0, &name, &type, &data), ERROR_SUCCESS);
  EXPECT_EQ(name, "Zeta");
  EXPECT_EQ(type, REG_DWORD);
  ASSERT_EQ(r.EnumValue(k, 1, &name, &type, &data), ERROR_SUCCESS);
  EXPECT_EQ(name, "alpha");
  EXPECT_EQ(r.EnumValue(k, 2, &name, &type, &data), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(r.DeleteValue(k, "zeta"), ERROR_SUCCESS);
  EXPECT_EQ(r.DeleteValue(k, "zeta"), ERROR_FILE_NOT_FOUND);
  KeyInfo info;
  ASSERT_EQ(r.QueryInfo(k, &info), ERROR_SUCCESS);
  EXPECT_EQ(info.values, 1u);
  EXPECT_EQ(info.max_value_name, 5u);
}

TEST(Registry, SubkeysEnumerateByNameWithoutCase) {
  TempHome home;
  Registry r(home.Db());
  KeyId k = 0, child = 0;
  ASSERT_EQ(r.CreateKey(kHKCU, "E", &k, nullptr), ERROR_SUCCESS);
  for (const char* n : {"beta", "Alpha", "gamma", "Delta"}) r.CreateKey(k, n, &child, nullptr);
  std::vector<std::string> names;
  std::string name;
  for (DWORD i = 0; r.EnumKey(k, i, &name) == ERROR_SUCCESS; ++i) names.push_back(name);
  // In plain byte order "Delta" would come before "beta", since ASCII capitals sort ahead of small
  // letters.
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma"}));
  KeyInfo info;
  ASSERT_EQ(r.QueryInfo(k, &info), ERROR_SUCCESS);
  EXPECT_EQ(info.subkeys, 4u);
  EXPECT_EQ(info.max_subkey_name, 5u);
}

// Ids rather than paths show whether a deletion held: `deep`, `top` and `again` are kept after
// their keys are gone and must go on reporting it, even once the same path exists again.
TEST(Registry, DeleteKeys) {
  TempHome home;
  Registry r(home.Db());
  KeyId top = 0, deep = 0, again = 0;
  ASSERT_EQ(r.CreateKey(kHKCU, "T\\a\\b\\c", &deep, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(r.OpenKey(kHKCU, "T", &top), ERROR_SUCCESS);
  r.SetValue(deep, "v", REG_SZ, "x");
  EXPECT_EQ(r.DeleteKey(kHKCU, "T", false), ERROR_ACCESS_DENIED);  // it has subkeys
  EXPECT_EQ(r.DeleteKey(kHKCU, "", true), ERROR_ACCESS_DENIED);    // a root stays
  EXPECT_EQ(r.DeleteKey(top, "a\\b\\c", false), ERROR_SUCCESS);    // a leaf goes
  EXPECT_EQ(r.CheckKey(deep), ERROR_KEY_DELETED);
  ASSERT_EQ(r.CreateKey(kHKCU, "T\\a\\b\\c", &again, nullptr), ERROR_SUCCESS);
  EXPECT_NE(again, deep);  // ids are not reused: the old id stays deleted
  EXPECT_EQ(r.QueryValue(again, "v", nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(r.SetValue(deep, "v", REG_SZ, "x"), ERROR_KEY_DELETED);
  // The other case finds "T" too, and the recursive delete takes a, b and the second c with it.
  EXPECT_EQ(r.DeleteKey(kHKCU, "t", true), ERROR_SUCCESS);
  EXPECT_EQ(r.CheckKey(top), ERROR_KEY_DELETED);
  EXPECT_EQ(r.CheckKey(again), ERROR_KEY_DELETED);
  EXPECT_EQ(r.DeleteKey(kHKCU, "T", true), ERROR_FILE_NOT_FOUND);
  // Nothing of the tree is left behind.
  sqlite3* db = nullptr;
  // Counts the rows through a separate SQLite connection, since rows left without a parent could
  // not be reached by walking paths.
  ASSERT_EQ(sqlite3_open(home.Db().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM keys), (SELECT count(*) FROM vals)", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 3);  // the roots
  EXPECT_EQ(sqlite3_column_int(s, 1), 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
}

TEST(Registry, DamagedOrForeignFilesAreRefusedAndKept) {
  TempHome home;
  std::string message;
  // Not a database at all.
  std::string garbage = home.Path() + "/garbage.db";
  std::string junk(8192, 'j');
  WriteFile(garbage, junk);
  EXPECT_EQ(OpenStatus(garbage, &message), ERROR_BADDB);
  EXPECT_NE(message.find(garbage), std::string::npos);
  EXPECT_EQ(ReadFile(garbage), junk);  // never replaced by a fresh store

  // Some other program's SQLite database.
  std::string foreign = home.Path() + "/foreign.db";
  sqlite3* db = nullptr;
  sqlite3_open(foreign.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::string before = ReadFile(foreign);
  // A sound SQLite file with other tables gives ERROR_BADDB, not damage. The byte comparison below
  // would also catch a header changed by a switch to write-ahead logging.
  EXPECT_EQ(OpenStatus(foreign), ERROR_BADDB);
  EXPECT_EQ(ReadFile(foreign), before);

  // A registry whose pages were damaged on disk.
  std::string damaged = home.Path() + "/damaged.db";
  {
    Registry r(damaged);
    KeyId k = 0;
    r.CreateKey(kHKCU, "Big", &k, nullptr);
    for (int i = 0; i < 300; ++i)
      r.SetValue(k, "value" + std::to_string(i), REG_BINARY, std::string(200, 'v'));
  }
  {  // fold the log into the main file so the damage below hits live pages
    sqlite3_open(damaged.c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  std::string bytes = ReadFile(damaged);
  ASSERT_GT(bytes.size(), 5 * 4096u);
  // Overwrites bytes 4104 to 12287. The first 4096 bytes, with the SQLite header, stay intact, so
  // the file still passes for a database and must be reported as damaged rather than as
  // ERROR_BADDB.
  for (std::size_t i = 4096 + 8; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
  WriteFile(damaged, bytes);
  EXPECT_EQ(OpenStatus(damaged, &message), ERROR_REGISTRY_CORRUPT) << message;

  // A path that cannot be a database file.
  EXPECT_EQ(OpenStatus(home.Path()), ERROR_CANTOPEN);
}

TEST(Registry, FreshDatabaseAndFolderAreMade) {
  TempHome home;
  std::string path = home.Path() + "/a/b/registry.db";
  { Registry r(path); }
  EXPECT_TRUE(std::filesystem::exists(path));
  Registry again(path);  // and reopen as a registry
  KeyId k = 0;
  EXPECT_EQ(again.OpenKey(3, "", &k), ERROR_SUCCESS);
}

// Gives the permission, set-id and sticky bits without the file type. A path that cannot be
// examined gives 0, so a missing file does not match 0600 or 0700.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(Registry, TheStoreIsPrivateToItsUser) {
  TempHome home;
  // Made private whatever the umask.
  const mode_t oldMask = umask(0);
  std::string path = home.Path() + "/new/registry.db";
  { Registry r(path); }
  // The mask belongs to the whole process, so it is put back before the rest of the test.
  umask(oldMask);
  EXPECT_EQ(ModeOf(home.Path() + "/new"), 0700u);
  EXPECT_EQ(ModeOf(path), 0600u);
  // A store others could only read (as earlier versions made it) becomes private.
  chmod(path.c_str(), 0644);
  // Read access for others is taken away on opening; write access leads to a refusal instead, as
  // the next test checks.
  chmod((home.Path() + "/new").c_str(), 0755);
  { Registry r(path); }
  EXPECT_EQ(ModeOf(home.Path() + "/new"), 0700u);
  EXPECT_EQ(ModeOf(path), 0600u);
  // This also holds when the log was removed at closing, since ModeOf gives 0 for a missing file.
  EXPECT_EQ(ModeOf(path + "-wal") & 0077, 0u);
}

TEST(Registry, AStoreOthersCanWriteIsRefused) {
  TempHome home;
  std::string path = home.Db();
  { Registry r(path); }
  std::string message;
  chmod(path.c_str(), 0620);
  EXPECT_EQ(OpenStatus(path, &message), ERROR_ACCESS_DENIED);
  EXPECT_NE(message.find("other users"), std::string::npos) << message;
  // 0620 tried write access for the group, 0606 tries it for everyone else; either alone is enough
  // to refuse.
  chmod(path.c_str(), 0606);
  EXPECT_EQ(OpenStatus(path), ERROR_ACCESS_DENIED);
  chmod(path.c_str(), 0600);
  chmod(home.Path().c_str(), 0777);
  EXPECT_EQ(OpenStatus(path, &message), ERROR_ACCESS_DENIED);
  EXPECT_NE(message.find("its folder"), std::string::npos) << message;
  chmod(home.Path().c_str(), 0700);
  EXPECT_EQ(OpenStatus(path), ERROR_SUCCESS);
  // A new store in a folder others can write is not made there either.
  std::string shared = home.Path() + "/shared";
  ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
  // Set by chmod because the mode given to mkdir is cut by the umask, which commonly removes group
  // write.
  chmod(shared.c_str(), 0770);
  EXPECT_EQ(OpenStatus(shared + "/registry.db"), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(std::filesystem::exists(shared + "/registry.db"));
}

TEST(Registry, AStoreAnotherUserOwnsIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to give a file to another user";
  TempHome home;
  std::string path = home.Db();
  { Registry r(path); }
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  std::string message;
  EXPECT_EQ(OpenStatus(path, &message), ERROR_ACCESS_DENIED);
  EXPECT_NE(message.find("another user"), std::string::npos) << message;
  ASSERT_EQ(chown(path.c_str(), 0, 0), 0);
  // The file belongs to the running user again, so this refusal can only come from the folder.
  ASSERT_EQ(chown(home.Path().c_str(), 65534, 65534), 0);
  EXPECT_EQ(OpenStatus(path), ERROR_ACCESS_DENIED);
  ASSERT_EQ(chown(home.Path().c_str(), 0, 0), 0);
}

TEST(Registry, ThreadsShareOneObject) {
  TempHome home;
  Registry r(home.Db());
  KeyId k = 0;
  ASSERT_EQ(r.CreateKey(kHKCU, "Threads", &k, nullptr), ERROR_SUCCESS);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) r.SetValue(k, std::to_string(t) + "-" + std::to_string(i), REG_SZ, "x");
    });
  }
  for (auto& th : threads) th.join();
  KeyInfo info;
  ASSERT_EQ(r.QueryInfo(k, &info), ERROR_SUCCESS);
  // 4 threads with 50 different names each make 200. The threads do not look at the status of
  // their writes, so this count is what reveals a lost one.
  EXPECT_EQ(info.values, 200u);
}

TEST(QuorelHome, EnvironmentOrder) {
  struct Case {
    const char* quorel_home;
    const char* xdg;
    const char* home;
    std::string expect;
  };
  // An empty variable counts as unset: the third case passes over both "" entries and falls back
  // to HOME. "quorel" is appended to XDG_DATA_HOME, while QUOREL_HOME is used as it stands.
  const Case cases[] = {
      {"/q", "/x", "/h", "/q"},
      {nullptr, "/x", "/h", "/x/quorel"},
      {"", "", "/h", "/h/.local/share/quorel"},
      {nullptr, nullptr, "/h", "/h/.local/share/quorel"},
  };
  // A null value removes the variable, which is a different state from setting it to an empty
  // string.
  auto set = [](const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  };
  // Other tests in the program may rely on these variables, so their state is saved first. The
  // text is copied because later setenv calls may invalidate what getenv returned, and had[] keeps
  // unset apart from empty.
  std::string saved[3];
  bool had[3];
  const char* names[3] = {"QUOREL_HOME", "XDG_DATA_HOME", "HOME"};
  for (int i = 0; i < 3; ++i) {
    const char* v = getenv(names[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
  }
  for (const auto& c : cases) {
    set("QUOREL_HOME", c.quorel_home);
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    // EXPECT rather than ASSERT: a failed case must not return before the variables are restored.
    EXPECT_EQ(QuorelHome(), c.expect);
    EXPECT_EQ(DefaultRegistryPath(), c.expect + "/registry.db");
  }
  for (int i = 0; i < 3; ++i) set(names[i], had[i] ? saved[i].c_str() : nullptr);
}

}  // namespace
}  // namespace platform::registry
