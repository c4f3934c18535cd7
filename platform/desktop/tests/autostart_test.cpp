// Autostart entries and the Run value they mirror.
#include "platform/desktop/autostart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/desktop/run_value.h"
#include "platform/desktop/virtual/virtual_services.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"

namespace platform::desktop {
namespace {

namespace reg = platform::registry;
using platform::registry::testing::programTestHome;

// Covers three things needed to start a program at login: the quoting of command lines, the
// entries an autostart backend keeps, and RunValue, which holds a registry value and such an entry
// in step. The write tests go through a full cycle of absent, written, found and removed, and
// clear their folders under programTestHome() at the end. ReadAll and RunData fetch the stored
// text without going through the classes under test, so a mistake shared by writing and querying
// would still show.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives nothing both when the key cannot be opened and when the value cannot be read, so a missing
// value stays distinct from an empty one.
std::optional<std::string> RunData(const char* name) {
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_LOCAL_MACHINE, kRunKeyPath, 0, 0, &key) != reg::ERROR_SUCCESS)
    return std::nullopt;
  std::string data;
  reg::LSTATUS status = reg::RegGetString(key, name, &data);
  // The key is closed before the status is looked at, so the failing path does not leak it.
  reg::RegCloseKey(key);
  if (status != reg::ERROR_SUCCESS) return std::nullopt;
  return data;
}

TEST(Autostart, ExecLinesQuoteWhatTheDesktopWouldSplit) {
  // Exec lines are unescaped twice, first as a string and then as a quoted argument, so $, a
  // backquote and a double quote each get two backslashes: $HOME is written as \\$HOME, read as
  // \$HOME and ends as $HOME. A percent sign is doubled because a single one starts a field code,
  // and an empty argument becomes "" so that it is not lost.
  struct Case {
    std::vector<std::string> argv;
    std::string exec;
  } cases[] = {
      {{"/usr/bin/zorvkeys", "/Run"}, "/usr/bin/zorvkeys /Run"},
      {{"/opt/My Apps/zorvkeys", "/Run"}, "\"/opt/My Apps/zorvkeys\" /Run"},
      {{"/a/b", "100%"}, "/a/b 100%%"},
      {{"/a/$HOME`x`\"q\""}, "\"/a/\\\\$HOME\\\\`x\\\\`\\\\\"q\\\\\"\""},
      {{"/a/b", ""}, "/a/b \"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(DesktopEntryExec(c.argv), c.exec) << c.argv[0];
}

// The name becomes a file name in the autostart folder (zorvkeys gives zorvkeys.desktop), so a
// slash or a leading dot is refused, and so are the empty name, blanks and Japanese letters.
TEST(Autostart, NamesAreFileNamesOfTheirOwn) {
  for (const char* good : {"zorvkeys", "vzwebgate.exe", "a-b_c"}) EXPECT_TRUE(IsAutostartName(good)) << good;
  for (const char* bad : {"", ".hidden", "../x", "a/b", "a b", "名前"})
    EXPECT_FALSE(IsAutostartName(bad)) << bad;
}

TEST(Autostart, EntriesAreWrittenAndRemoved) {
  std::string folder = programTestHome() + "/config/autostart";
  XdgAutostart autostart(folder);
  EXPECT_FALSE(autostart.Exists("zorvkeys"));
  ASSERT_TRUE(autostart.Write("zorvkeys", {"/opt/quorel/bin/zorvkeys", "/Run"}));
  EXPECT_TRUE(autostart.Exists("zorvkeys"));
  std::string entry = ReadAll(folder + "/zorvkeys.desktop");
  // The line feeds in the searched texts tie each match to whole lines, so an Exec line with
  // anything after /Run would fail.
  EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
  EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
  EXPECT_NE(entry.find("\nExec=/opt/quorel/bin/zorvkeys /Run\n"), std::string::npos);

  EXPECT_FALSE(autostart.Write("zorvkeys", {"relative/path"}));
  // A line feed inside an argument would start a second Exec line in the entry, so the whole write
  // is refused.
  EXPECT_FALSE(autostart.Write("zorvkeys", {"/bin/x", "a\nExec=/bin/evil"}));
  EXPECT_FALSE(autostart.Write("../escape", {"/bin/x"}));
  EXPECT_TRUE(autostart.Remove("zorvkeys"));
  EXPECT_FALSE(autostart.Exists("zorvkeys"));
  // Remove promises that the entry is absent afterwards, not that it deleted something, so a
  // second call succeeds too.
  EXPECT_TRUE(autostart.Remove("zorvkeys"));
  std::filesystem::remove_all(programTestHome() + "/config");
}

TEST(Autostart, TheDefaultFolderFollowsXdgConfigHome) {
  // The value is copied into a string because the setenv below may invalidate the pointer that
  // getenv gave.
  std::string old = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(XdgAutostart::DefaultFolder(), "/tmp/cfg/autostart");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as XDG base directories are
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(XdgAutostart::DefaultFolder(), "/home/u/.config/autostart");
  // XDG treats an empty variable like an unset one, so unsetting it restores both cases.
  if (old.empty()) {
    unsetenv("XDG_CONFIG_HOME");
  } else {
    setenv("XDG_CONFIG_HOME", old.c_str(), 1);
  }
}

TEST(RunValue, CommandLinesAreQuotedAsWindowsReadsThem) {
  EXPECT_EQ(RunCommandLine({"/usr/bin/zorvkeys", "/Run"}), "/usr/bin/zorvkeys /Run");
  EXPECT_EQ(RunCommandLine({"/opt/My Apps/zorvkeys", "/Run"}), "\"/opt/My Apps/zorvkeys\" /Run");
  EXPECT_EQ(RunCommandLine({"a\"b", "c\\\"", "d\\ e\\"}), "\"a\\\"b\" \"c\\\\\\\"\" \"d\\ e\\\\\"");
  EXPECT_EQ(RunCommandLine({""}), "\"\"");
}

TEST(RunValue, TheValueAndItsEntryComeAndGoTogether) {
  std::string folder = programTestHome() + "/run-entries";
  XdgAutostart autostart(folder);
  RunValue run(autostart);
  EXPECT_EQ(run.Query("zorvkeys"), RunValueState::kAbsent);
  ASSERT_TRUE(run.Write("zorvkeys", {"/opt/My Apps/zorvkeys", "/Run"}));
  EXPECT_EQ(run.Query("zorvkeys"), RunValueState::kPresent);
  // The registry holds one command line, so the path with a blank must be quoted in it, although
  // Write took the arguments as separate words.
  EXPECT_EQ(RunData("zorvkeys"), "\"/opt/My Apps/zorvkeys\" /Run");
  EXPECT_TRUE(autostart.Exists("zorvkeys"));

  ASSERT_TRUE(run.Remove("zorvkeys"));
  EXPECT_EQ(run.Query("zorvkeys"), RunValueState::kAbsent);
  EXPECT_FALSE(autostart.Exists("zorvkeys"));
  EXPECT_TRUE(run.Remove("zorvkeys"));  // nothing left to remove is no failure

  // When the entry cannot be written, the value is not left behind either.
  XdgAutostart broken("/proc/no-autostart-here");
  RunValue failing(broken);
  EXPECT_FALSE(failing.Write("zorvkeys", {"/opt/quorel/zorvkeys", "/Run"}));
  // The first RunValue removed its value above, so a value found here could only come from the
  // failed write.
  EXPECT_EQ(failing.Query("zorvkeys"), RunValueState::kAbsent);
  EXPECT_FALSE(failing.Write("bad name", {"/opt/quorel/zorvkeys"}));
  std::filesystem::remove_all(folder);
}

TEST(RunValue, OnTheVirtualDesktopTheEntryIsThere) {
  std::string folder = programTestHome() + "/desktop-autostart";
  auto desktop = std::make_shared<VirtualDesktop>(folder);
  VirtualAutostart autostart(desktop);
  RunValue run(autostart);
  ASSERT_TRUE(run.Write("vzwebgate", {"/opt/quorel/vzwebgate", "/Run"}));
  // An assertion rather than an expectation, since the next line reads element 0.
  ASSERT_EQ(desktop->AutostartEntries().size(), 1u);
  // The virtual desktop keeps the arguments as separate words, without quoting. The inner
  // parentheses stop the macro from splitting its arguments at the comma between the braces.
  EXPECT_EQ(desktop->AutostartEntries()[0].argv, (std::vector<std::string>{"/opt/quorel/vzwebgate", "/Run"}));
  ASSERT_TRUE(run.Remove("vzwebgate"));
  EXPECT_TRUE(desktop->AutostartEntries().empty());
  EXPECT_EQ(run.Query("vzwebgate"), RunValueState::kAbsent);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::desktop
