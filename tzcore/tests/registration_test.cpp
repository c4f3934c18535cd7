// The server's registry entries: what "-RegServer" writes (the J-to-E settings reset among it),
// what "-UnregServer" takes away, and the dictionary folder's default.
#include <gtest/gtest.h>

#include <optional>

#include "classic/common/engine_profile.h"
#include "platform/com/activation.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "settings/tz/tz_preference_store.h"
#include "tzcore/server/tzcore_server.h"
#include "tzcore/testing/tzcore_test_server.h"

namespace {

using namespace tzcore;
namespace reg = platform::registry;
namespace tzt = tzcore::testing;

// Gives nullopt when the key can't be opened, so comparing the result with a string also fails for
// a missing key. The value itself is read by ReadStringValue with a limit of 4096, and the key is
// closed before the result is returned.
std::optional<std::string> Value(reg::HKEY root, const std::string& path, const char* name) {
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(root, path.c_str(), 0, 0x20019, &key) != reg::ERROR_SUCCESS) return std::nullopt;
  auto v = tzsettings::ReadStringValue(key, name, 4096);
  reg::RegCloseKey(key);
  return v;
}

// A key counts as present when it can be opened. Any failure to open reads as absent, whatever its
// cause.
bool KeyExists(reg::HKEY root, const std::string& path) {
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(root, path.c_str(), 0, 0x20019, &key) != reg::ERROR_SUCCESS) return false;
  reg::RegCloseKey(key);
  return true;
}

// Asks through CLSIDFromProgID, as a client would, and drops the class ID it gets.
bool Registered(const char16_t* progId) {
  CLSID clsid{};
  return CLSIDFromProgID(progId, &clsid) == S_OK;
}

// The steps share one registry and depend on their order: old settings, registration, removal,
// then the same round trip through the real program.
TEST(TzcoreRegistration, RegServerWritesTheClassesAndResetsTheSettingsUnregServerRemovesThem) {
  (void)platform::registry::testing::programTestHome();
  // Values other than 0 and a real path go in first. Without them, the checks after registerServer
  // could pass even if it reset nothing.
  tzsettings::WriteTranslationPreferences({3, 2, 1});
  const std::string path = "/old.dic";
  tzsettings::WriteSenmonDictionaryPath(1, &path);

  ASSERT_EQ(registerServer("/opt/quorel/tzcore"), S_OK);
  const auto hkcu = reg::HKEY_CURRENT_USER, hkcr = reg::HKEY_CLASSES_ROOT;
  for (const char* name : {"Syugo", "Kansi", "Ukemi"})
    EXPECT_EQ(Value(hkcu, tzsettings::kTranslationPreferenceKey, name), "0") << name;
  EXPECT_EQ(Value(hkcu, tzsettings::kTranslationPreferenceKey, "Update"), "N");
  EXPECT_EQ(Value(hkcu, tzsettings::kDictionaryPreferenceKey, "Update"), "N");
  EXPECT_EQ(Value(hkcu, tzsettings::kDictionaryPreferenceKey, "Senmon1"), "");
  EXPECT_EQ(Value(hkcu, tzsettings::kDictionaryPreferenceKey, "Senmon2"), "");
  // The expected entries come from the server's own class table, so a class added there is covered
  // here too. An ASSERT that fails in this loop ends the whole test, and unregisterServer is then
  // not reached.
  for (const TzClass& c : tzcoreClasses()) {
    SCOPED_TRACE(c.name);
    const std::u16string progId = Bstr::FromUtf8(c.registration->progId).ToUtf16();
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(progId.c_str(), &clsid), S_OK);
    EXPECT_EQ(clsid, c.clsid);
    // The versioned ProgID, the plain one with ".1" added, has to resolve as well.
    EXPECT_TRUE(Registered((progId + u".1").c_str()));
    // A null name reads the key's default value. It must be exactly the path given to
    // registerServer, with no quotes or switches around it.
    EXPECT_EQ(Value(hkcr, "CLSID\\" + c.clsid.str() + "\\LocalServer32", nullptr), "/opt/quorel/tzcore");
    EXPECT_EQ(Value(hkcr, "CLSID\\" + c.clsid.str(), "AppID"), APPID_tzcore.str());
  }
  EXPECT_TRUE(KeyExists(hkcr, "AppID\\" + APPID_tzcore.str()));
  EXPECT_TRUE(KeyExists(hkcr, "Software\\Quorel\\Component\\ZorvTzcore.Version"));
  EXPECT_TRUE(KeyExists(hkcr, "Software\\Tessarine\\Component\\ZorvTzcore.Version"));
  EXPECT_TRUE(KeyExists(hkcr, "TypeLib\\" + LIBID_TZCORELib.str()));

  ASSERT_EQ(unregisterServer(), S_OK);
  for (const TzClass& c : tzcoreClasses())
    EXPECT_FALSE(Registered(Bstr::FromUtf8(c.registration->progId).ToUtf16().c_str()));
  // The preference keys themselves must go, not just the values that registration reset in them.
  EXPECT_FALSE(KeyExists(hkcu, tzsettings::kTranslationPreferenceKey));
  EXPECT_FALSE(KeyExists(hkcu, tzsettings::kDictionaryPreferenceKey));
  EXPECT_FALSE(KeyExists(hkcr, "AppID\\" + APPID_tzcore.str()));
  EXPECT_FALSE(KeyExists(hkcr, "Software\\Quorel\\Component\\ZorvTzcore.Version"));
  EXPECT_FALSE(KeyExists(hkcr, "TypeLib\\" + LIBID_TZCORELib.str()));

  // The program itself, the switch in lower case.
  ASSERT_EQ(tzt::runProgram(tzt::tzcoreProgram(), "/regserver"), 0);
  // The class was unregistered above, so this value comes from the program's own run. It names the
  // program's path, not the "/opt/quorel/tzcore" used earlier.
  EXPECT_EQ(Value(hkcr, "CLSID\\" + CLSID_TZTranslationEngine.str() + "\\LocalServer32", nullptr),
            tzt::tzcoreProgram());
  ASSERT_EQ(tzt::runProgram(tzt::tzcoreProgram(), "-UnregServer"), 0);
  EXPECT_FALSE(Registered(kEngineProgId));
}

TEST(TzcoreRegistration, TheDictionaryFolderDefaultsToOneBesideTheProgram) {
  (void)platform::registry::testing::programTestHome();
  classic::EngineProfile profile;
  const struct {
    const char* what;
    std::optional<std::string> before;
    std::string after;
  } cases[] = {
      {"missing", std::nullopt, "/opt/quorel/和英辞書/"},
      {"empty", "", "/opt/quorel/和英辞書/"},
      {"set", "/home/me/dic/", "/home/me/dic/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left behind. Otherwise the default written for "missing" would
    // still be there when the next case starts.
    profile.ClearSection("DICP");
    if (c.before) profile.Set("DICP", "dir", *c.before);
    // The argument is the program's folder with its closing slash: "/opt/quorel/" gives
    // "/opt/quorel/和英辞書/", while a folder already set, such as "/home/me/dic/", stays as it is.
    writeDefaultDictionaryFolder("/opt/quorel/");
    // The result is read twice, straight from the registry and through EngineProfile, so both the
    // key path and the text have to agree.
    EXPECT_EQ(Value(reg::HKEY_CURRENT_USER, classic::EngineProfile::KeyPath("DICP"), "dir"), c.after);
    EXPECT_EQ(profile.Get("DICP", "dir", "-"), c.after) << "the engine reads it";
  }
}

}  // namespace
