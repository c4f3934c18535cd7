// vzcore's registry entries: what registration writes, what unregistration removes and keeps,
// through the functions and through the program itself.
#include "platform/com/registration.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/server/vzcore_server.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"

using namespace platform::com;
namespace reg = platform::registry;

namespace {

// Reads one registry string and folds every outcome into the returned text, so a single EXPECT_EQ
// can tell three states apart: "<missing>" when the key does not open, "<no value>" when the key
// is there but the named value cannot be read, and otherwise the data, which may be the empty
// string. A null name reads the key's default value.
std::string value(reg::HKEY root, const std::string& path, const char* name = nullptr) {
  reg::HKEY k = nullptr;
  if (reg::RegOpenKeyEx(root, path.c_str(), 0, 0, &k) != reg::ERROR_SUCCESS) return "<missing>";
  std::string v;
  if (reg::RegGetString(k, name, &v) != reg::ERROR_SUCCESS) v = "<no value>";
  reg::RegCloseKey(k);
  return v;
}

std::string cr(const std::string& path, const char* name = nullptr) {
  return value(reg::HKEY_CLASSES_ROOT, path, name);
}

// Runs vzcore with one switch in a child process and waits for it. Returns the exit code, 127 when
// the program could not be executed, or -1 when it did not exit normally, for instance when a
// signal killed it.
int runProgram(const char* arg) {
  pid_t pid = fork();
  if (pid == 0) {
    execl(VZCORE_PROGRAM, VZCORE_PROGRAM, arg, static_cast<char*>(nullptr));
    // _exit, not exit: the forked child must not run the test process's exit handlers or flush its
    // copied output buffers.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char* kAppId = "{C4AC3F2B-3022-11D2-B243-006008C3D39C}";

// The program argument is compared as exact text with each class's LocalServer32, so callers pass
// the same string that was registered.
void expectRegistered(const std::string& program) {
  struct Class {
    const char* clsid;
    const char* progId;
    const char* description;
  };
  const Class classes[] = {
      {"{614712B1-3287-11D2-B246-006008C3D39C}", "ZorvVzcore.TranslationPreferences",
       "VZTranslationPreferences Class"},
      {"{614712B2-3287-11D2-B246-006008C3D39C}", "ZorvVzcore.TranslationEngine", "VZTranslationEngine Class"},
      {"{614712B3-3287-11D2-B246-006008C3D39C}", "ZorvVzcore.BackgroundTranslation",
       "VZBackgroundTranslation Class"},
      {"{C4AC3F2A-3022-11D2-B243-006008C3D39C}", "ZorvVzcore.Version", "vzcoreVersion Class"},
  };
  for (const Class& c : classes) {
    // For ZorvVzcore.Version, p is that name, v is "ZorvVzcore.Version.1" and k is "CLSID\"
    // followed by the class's braced identifier.
    std::string p = c.progId, v = p + ".1", k = std::string("CLSID\\") + c.clsid;
    EXPECT_EQ(cr(v), c.description);
    EXPECT_EQ(cr(v + "\\CLSID"), c.clsid);
    EXPECT_EQ(cr(p), c.description);
    EXPECT_EQ(cr(p + "\\CLSID"), c.clsid);
    EXPECT_EQ(cr(k), c.description);
    // The class key points back to both names: ProgID holds the one ending in ".1",
    // VersionIndependentProgID the one without it.
    EXPECT_EQ(cr(k + "\\ProgID"), v);
    EXPECT_EQ(cr(k + "\\VersionIndependentProgID"), p);
    EXPECT_EQ(cr(k, "AppID"), kAppId);
    EXPECT_EQ(cr(k + "\\LocalServer32"), program);
  }
  // The five engine-only classes have no entries.
  EXPECT_EQ(cr("CLSID\\{63E4E4E7-B19D-11D1-A563-006097780F96}"), "<missing>");
  EXPECT_EQ(cr(std::string("AppID\\") + kAppId), "Quorel Velza vzcore 2.0");
  EXPECT_EQ(cr("AppID\\vzcore.EXE", "AppID"), kAppId);
  // "<no value>" is the wanted answer here: the component keys must exist, but with no default
  // string.
  EXPECT_EQ(cr("Software\\Quorel\\Component\\ZorvVzcore.Version"), "<no value>");
  EXPECT_EQ(cr("Software\\Tessarine\\Component\\ZorvVzcore.Version"), "<no value>");
  // Here the value must exist and be empty; had it not been written, the answer would be "<no
  // value>" or "<missing>".
  EXPECT_EQ(value(reg::HKEY_CURRENT_USER, "Software\\Quorel\\CommonPreferences\\TranslationEnginePreferences",
                  "Quorel Velza Translation Engine 2.0"),
            "");
  EXPECT_EQ(cr("TypeLib\\{1E275CE0-3296-11D2-B247-006008C3D39C}\\1.0"), "vzcore 2.0 Type Library");
  EXPECT_EQ(cr("Interface\\{63E4E4D1-B19D-11D1-A563-006097780F96}"), "ITranslationEngine");
}

// Checks a sample of the keys that expectRegistered reads, not each one; the streamed k names the
// key that was left behind.
void expectUnregistered() {
  for (const char* k :
       {"ZorvVzcore.TranslationEngine", "ZorvVzcore.TranslationEngine.1", "ZorvVzcore.Version.1",
        "CLSID\\{614712B2-3287-11D2-B246-006008C3D39C}", "CLSID\\{C4AC3F2A-3022-11D2-B243-006008C3D39C}",
        "AppID\\vzcore.EXE", "AppID\\{C4AC3F2B-3022-11D2-B243-006008C3D39C}",
        "Software\\Quorel\\Component\\ZorvVzcore.Version",
        "Software\\Tessarine\\Component\\ZorvVzcore.Version"})
    EXPECT_EQ(cr(k), "<missing>") << k;
  // Kept: the AppID key itself, the user's preference value and the type library.
  EXPECT_NE(cr("AppID"), "<missing>");
  EXPECT_EQ(value(reg::HKEY_CURRENT_USER, "Software\\Quorel\\CommonPreferences\\TranslationEnginePreferences",
                  "Quorel Velza Translation Engine 2.0"),
            "");
  EXPECT_NE(cr("TypeLib\\{1E275CE0-3296-11D2-B247-006008C3D39C}\\1.0"), "<missing>");
}

TEST(VzcoreRegistration, WritesAndRemovesExactlyItsEntries) {
  (void)platform::registry::testing::kProgramHomeReady;
  ASSERT_EQ(ej::registerServer("/opt/quorel/vzcore"), S_OK);
  expectRegistered("/opt/quorel/vzcore");
  // Other programs add component information under the engine's keys; unregistration takes
  // it all away.
  ASSERT_EQ(setKeyString(reg::HKEY_CLASSES_ROOT, "Software\\Quorel\\Component\\ZorvVzcore.Version\\Info0",
                         "Name", "x"),
            S_OK);
  // This entry sits two levels below the component key, so the key can only go if its whole
  // subtree is removed.
  ASSERT_EQ(setKeyString(reg::HKEY_CLASSES_ROOT,
                         "Software\\Tessarine\\Component\\ZorvVzcore.Version\\Info1\\Deep", nullptr, "y"),
            S_OK);
  ASSERT_EQ(ej::unregisterServer(), S_OK);
  expectUnregistered();
  // Unregistering what is not there is no failure.
  EXPECT_EQ(ej::unregisterServer(), S_OK);
}

// Both entries are planted before registering. Registration writes no InprocServer32, so that
// subkey disappears only if the old class key is cleared instead of written over.
TEST(VzcoreRegistration, ReplacesAStaleClassKeyAndResetsThePreferenceValue) {
  (void)platform::registry::testing::kProgramHomeReady;
  ASSERT_EQ(
      setKeyString(reg::HKEY_CLASSES_ROOT, "CLSID\\{614712B2-3287-11D2-B246-006008C3D39C}\\InprocServer32",
                   nullptr, "/old/engine.so"),
      S_OK);
  // A non-empty start value makes the check in expectRegistered meaningful: "old image" has to
  // become the empty string.
  ASSERT_EQ(setKeyString(reg::HKEY_CURRENT_USER,
                         "Software\\Quorel\\CommonPreferences\\TranslationEnginePreferences",
                         "Quorel Velza Translation Engine 2.0", "old image"),
            S_OK);
  ASSERT_EQ(ej::registerServer("/opt/quorel/vzcore"), S_OK);
  EXPECT_EQ(cr("CLSID\\{614712B2-3287-11D2-B246-006008C3D39C}\\InprocServer32"), "<missing>");
  expectRegistered("/opt/quorel/vzcore");
  // Leaves the registry without these entries for whichever test runs next in this process.
  ej::unregisterServer();
}

// The switches differ in prefix and letter case, so both "/" and "-" forms are covered. The
// program writes from its own process and the checks read from this one, so both must use the same
// registry home.
TEST(VzcoreProgram, SwitchesRegisterAndUnregisterThenExit) {
  (void)platform::registry::testing::kProgramHomeReady;
  EXPECT_EQ(runProgram("/regserver"), 0);
  expectRegistered(VZCORE_PROGRAM);
  EXPECT_EQ(runProgram("-UnregServer"), 0);
  expectUnregistered();
}

}  // namespace
