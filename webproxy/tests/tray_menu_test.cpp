// The proxy's tray icon and menu without a desktop of Qt: a desktop of the test's own records the
// icon and answers the menu. The icon comes with the end-session window and goes with it; only a
// right button press on it opens the menu, checked by the current setting; the item chosen comes
// back to the window as its command and writes the setting.
#include "webproxy/app/tray_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/desktop_codes.h"
#include "platform/registry/testing/program_test_home.h"
#include "webproxy/app/end_session_window.h"
#include "webproxy/prefs/pref_file.h"

namespace webgate {
namespace {

namespace desk = platform::desktop;

class RecordingTray : public desk::Tray {
 public:
  bool Available() override { return true; }
  bool Add(const desk::TrayIcon& icon) override {
    icons.push_back(icon);
    return true;
  }
  bool Remove(win::HWND owner, win::UINT id) override {
    removed.push_back({owner, id});
    return true;
  }
  std::vector<desk::TrayIcon> icons;
  std::vector<std::pair<win::HWND, win::UINT>> removed;
};

class ScriptedDesktop : public ProxyDesktop {
 public:
  desk::Tray* TrayArea() override { return &tray; }
  std::string TrayIconPath() override { return iconPath; }
  int TrackMenu(win::HWND, const std::vector<TrayMenuItem>& items, int checkedItem) override {
    shown.push_back(checkedItem);
    texts.clear();
    for (const TrayMenuItem& item : items) texts.push_back(item.text);
    return answer;
  }
  void RunLoop() override {}

  RecordingTray tray;
  std::string iconPath = ":/icon.svg";
  int answer = 0;
  std::vector<int> shown;  // the checked item of each menu shown
  std::vector<std::string> texts;
};

class TrayMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)platform::registry::testing::programTestHome();
    SetProxyDesktop(&desktop);
  }
  void TearDown() override { SetProxyDesktop(nullptr); }
  static void SetInitial(const char* code) {
    RARuzad2MainPrefFile().SetDWORD(pref::kInitialPageTranslation, CharacterCode(code));
  }
  static uint32_t Initial() {
    uint32_t v = 0;
    RARuzad2MainPrefFile().GetDWORD(pref::kInitialPageTranslation, v);
    return v;
  }
  ScriptedDesktop desktop;
};

TEST_F(TrayMenu, TheIconComesAndGoesWithTheWindow) {
  win::HWND window = CreateEndSessionWindow();
  ASSERT_NE(window, win::HWND_NULL);
  ASSERT_EQ(desktop.tray.icons.size(), 1u);
  const desk::TrayIcon& icon = desktop.tray.icons[0];
  EXPECT_EQ(icon.owner, window);
  EXPECT_EQ(icon.id, 103u);
  EXPECT_EQ(icon.callbackMessage, 1224u);
  EXPECT_EQ(icon.tip, "ホームページ翻訳サーバ");
  EXPECT_EQ(icon.iconPath, ":/icon.svg");
  DestroyEndSessionWindow(window);
  ASSERT_EQ(desktop.tray.removed.size(), 1u);
  EXPECT_EQ(desktop.tray.removed[0], std::make_pair(window, win::UINT{103}));
  // Without its picture no icon is shown.
  desktop.iconPath.clear();
  window = CreateEndSessionWindow();
  EXPECT_EQ(desktop.tray.icons.size(), 1u);
  DestroyEndSessionWindow(window);
}

TEST_F(TrayMenu, TheMenuIsCheckedByTheSettingAndOnlyARightPressOnTheIconOpensIt) {
  win::HWND window = CreateEndSessionWindow();
  const struct {
    const char* setting;  // null: absent
    int checked;
  } cases[] = {{"E", 105}, {"B", 106}, {"J", 107}, {"LAST", 0}, {nullptr, 105}};
  for (const auto& c : cases) {
    if (c.setting)
      SetInitial(c.setting);
    else
      RARuzad2MainPrefFile().SetString(pref::kInitialPageTranslation, "J");  // no number: as if absent
    desktop.shown.clear();
    EXPECT_EQ(win::SendMessage(window, kTrayCallbackMessage, kTrayIconId, desk::WM_RBUTTONDOWN), 0);
    ASSERT_EQ(desktop.shown.size(), 1u) << (c.setting ? c.setting : "absent");
    EXPECT_EQ(desktop.shown[0], c.checked) << (c.setting ? c.setting : "absent");
  }
  EXPECT_EQ(desktop.texts,
            (std::vector<std::string>{"自動翻訳 - しない", "自動翻訳 - 英和文", "自動翻訳 - 和文"}));
  // A left click, a double click, the release and another icon's press do nothing.
  desktop.shown.clear();
  for (auto [id, mouse] : std::vector<std::pair<win::UINT, win::UINT>>{{kTrayIconId, desk::WM_LBUTTONDOWN},
                                                                       {kTrayIconId, desk::WM_LBUTTONUP},
                                                                       {kTrayIconId, desk::WM_LBUTTONDBLCLK},
                                                                       {kTrayIconId, desk::WM_RBUTTONUP},
                                                                       {104, desk::WM_RBUTTONDOWN}})
    EXPECT_EQ(win::SendMessage(window, kTrayCallbackMessage, id, mouse), 0);
  EXPECT_TRUE(desktop.shown.empty());
  DestroyEndSessionWindow(window);
}

TEST_F(TrayMenu, TheChosenItemComesBackAsTheWindowsCommandAndWritesTheSetting) {
  win::HWND window = CreateEndSessionWindow();
  const struct {
    int item;
    const char* setting;
  } cases[] = {{107, "J"}, {106, "B"}, {105, "E"}};
  for (const auto& c : cases) {
    SetInitial("LAST");
    desktop.answer = c.item;
    win::SendMessage(window, kTrayCallbackMessage, kTrayIconId, desk::WM_RBUTTONDOWN);
    EXPECT_EQ(Initial(), CharacterCode("LAST")) << "the choice arrives as a posted command";
    win::PumpQueue(100);
    EXPECT_EQ(Initial(), CharacterCode(c.setting)) << c.item;
  }
  // Nothing chosen, and a command that is none of the items, change nothing.
  desktop.answer = 0;
  win::SendMessage(window, kTrayCallbackMessage, kTrayIconId, desk::WM_RBUTTONDOWN);
  win::PostMessage(window, kWmCommand, 200, 0);
  win::PumpQueue(100);
  EXPECT_EQ(Initial(), CharacterCode("E"));
  DestroyEndSessionWindow(window);
}

}  // namespace
}  // namespace webgate
