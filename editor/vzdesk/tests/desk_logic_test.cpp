// Where the main window opens, the default browser read back, and the companions found at
// start-up with the presence the last run left in the profile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "editor/base/desk_companions.h"
#include "editor/base/desk_placement.h"
#include "platform/com/registration.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/ui/application.h"
#include "platform/ui/profile.h"

namespace editor {
namespace {

namespace ui = platform::ui;

TEST(DeskPlacement, TheSavedRectangleIsUsedOnlyWellInsideTheWorkArea) {
  const ui::WindowRect work{0, 0, 1000, 700};
  auto saved = [](ui::WindowRect r) {
    ui::WindowPlacement p;
    p.normal = r;
    return std::optional<ui::WindowPlacement>(p);
  };
  const struct {
    std::optional<ui::WindowPlacement> saved;
    ui::WindowRect expected;
  } cases[] = {
      {std::nullopt, {0, 100, 500, 450}},
      {saved({50, 60, 650, 460}), {50, 60, 650, 460}},
      {saved({985, 60, 1385, 460}), {0, 100, 400, 500}},   // in the last 20 pixels at the right
      {saved({50, 690, 450, 990}), {0, 100, 400, 400}},    // in the last 20 pixels at the bottom
      {saved({-30, 60, 370, 460}), {0, 100, 400, 500}},    // off the left edge
      {saved({10, 20, 1510, 1020}), {10, 20, 1010, 720}},  // larger than the work area: cut to it
  };
  for (const auto& c : cases) {
    const ui::WindowRect r = InitialRect(c.saved, work);
    EXPECT_EQ(r, c.expected) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(DeskPlacement, AStoredDefaultBrowserThatIsNeitherBrowserIsTheFirst) {
  EXPECT_EQ(CheckedDefaultBrowser(5, 32811, 32812), 32811);
  EXPECT_EQ(CheckedDefaultBrowser(32812, 32811, 32812), 32812);
  EXPECT_EQ(CheckedDefaultBrowser(32803, 32803, 32804), 32803);
}

TEST(DeskCompanions, TheProbeReadsTheLastRunAndWritesThisOne) {
  ui::Profile& profile = ui::Application::Instance()->GetProfile();
  profile.DeleteSection("CDAZadaApp");
  auto only = [](std::string_view id) { return [id](std::string_view progId) { return progId == id; }; };
  CompanionProbe first = ProbeCompanions(Direction::kEToJ, profile, only(kVtlexviewProgId), true);
  // A first start reads every previous value as 1.
  EXPECT_EQ(first.previous, (CompanionPresence{true, true, true, false, true, false, true}));
  EXPECT_EQ(first.now, (CompanionPresence{true, false, false, false, false, false, true}));
  EXPECT_EQ(profile.GetInt("CDAZadaApp", "PrevVtlexview", -1), 1);
  EXPECT_EQ(profile.GetInt("CDAZadaApp", "PrevSVDictionaryBrowser", -1), 0);
  EXPECT_EQ(profile.GetInt("CDAZadaApp", "PrevVzwordbook", -1), 0);
  EXPECT_EQ(profile.GetInt("CDAZadaApp", "PrevSpeak", -1), 1);
  // The E-to-J editor never offers the ambiguity browser: 0 whatever is installed.
  profile.WriteInt("CDAZadaApp", "PrevSVAmbBrowser", 1);
  CompanionProbe second = ProbeCompanions(
      Direction::kEToJ, profile, [](std::string_view) { return true; }, false);
  EXPECT_EQ(profile.GetInt("CDAZadaApp", "PrevSVAmbBrowser", -1), 0);
  EXPECT_EQ(second.previous.dictionaryBrowser, true);
  EXPECT_EQ(second.previous.scrivelDictionaryBrowser, false);
  EXPECT_FALSE(second.now.ambiguityBrowser);
  EXPECT_TRUE(second.now.userDictionaryEditor);

  profile.DeleteSection("CREVevaApp");
  // The check translation's item follows vzpopup, which it starts; the profile keeps tzpopup's.
  auto ambiguityAndVzpopup = [](std::string_view id) {
    return id == kAmbiguityBrowserProgId || id == kVzpopupProgId;
  };
  CompanionProbe je = ProbeCompanions(Direction::kJToE, profile, ambiguityAndVzpopup, false);
  EXPECT_TRUE(je.now.ambiguityBrowser);
  EXPECT_TRUE(je.now.popupTranslator);
  EXPECT_FALSE(je.now.userDictionaryEditor);
  EXPECT_EQ(profile.GetInt("CREVevaApp", "PrevTzpopup", -1), 0);
  EXPECT_EQ(profile.GetInt("CREVevaApp", "PrevVzwordbook", -1), -1);
}

TEST(DeskCompanions, AServerIsThereWhenItsFileIsInTheSuiteHoweverItsValueIsWritten) {
  const std::string folder = platform::registry::testing::programTestHome() + "/desk-suite";
  std::filesystem::create_directories(folder);
  setenv("QUOREL_SUITE_DIR", folder.c_str(), 1);
  const std::string server = folder + "/vtlexview";
  std::ofstream(server) << "server\n";
  const struct {
    const char* progId;
    std::string value;
    bool installed;
  } cases[] = {
      {"DeskTest.Plain", server, true},
      {"DeskTest.Quoted", "\"" + server + "\" -Embedding", true},  // quotes and arguments: still there
      {"DeskTest.Missing", folder + "/gone", false},
      {"DeskTest.Unregistered", "", false},
  };
  uint32_t n = 0x5DE5C000u;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progId);
    platform::com::ClassRegistration r{};
    r.clsid.data1 = n++;
    r.progId = c.progId;
    r.versionedProgId = std::string(c.progId) + ".1";
    if (!c.value.empty()) {
      ASSERT_EQ(platform::com::registerClass(r, c.value), platform::com::S_OK);
    }
    EXPECT_EQ(ComponentInstalled(c.progId), c.installed);
    if (!c.installed) {
      EXPECT_EQ(StartComponent(c.progId, 0, nullptr), 0);
    }
    if (!c.value.empty()) platform::com::unregisterClass(r);
  }
  unsetenv("QUOREL_SUITE_DIR");
}

}  // namespace
}  // namespace editor
