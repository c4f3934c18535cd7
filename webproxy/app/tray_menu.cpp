/*
 * Connects the tray icon's menu with the setting InitialPageTranslation. A right click reaches
 * OnTrayCallback, which shows the menu and posts the chosen id back to the window; the window
 * procedure then calls ChooseTrayItem, which writes the setting. The functions that need a desktop
 * take it from one global pointer and do without it when it is null.
 */
#include "webproxy/app/tray_menu.h"

#include "platform/desktop/desktop_codes.h"
#include "webproxy/prefs/pref_file.h"
#include "webproxy/server/proxy_connection.h"

namespace webgate {

namespace {

// Not owned: whoever sets it must clear it before the desktop is destroyed.
ProxyDesktop* desktop = nullptr;

struct ItemSetting {
  int id;
  const char* code;
};
// Read in both directions: from the setting to the checked item, and from the chosen item to the
// setting. A new menu item needs a row here as well as in TrayMenuItems.
constexpr ItemSetting kItemSettings[] = {
    {kTrayShowOriginal, "E"}, {kTrayShowBoth, "B"}, {kTrayShowTranslated, "J"}};

}  // namespace

const std::vector<TrayMenuItem>& TrayMenuItems() {
  static const std::vector<TrayMenuItem> items = {
      {kTrayShowOriginal, "自動翻訳 - しない"},
      {kTrayShowBoth, "自動翻訳 - 英和文"},
      {kTrayShowTranslated, "自動翻訳 - 和文"},
  };
  return items;
}

int CheckedTrayItem() {
  uint32_t initial = CharacterCode("E");
  RARuzad2MainPrefFile().GetDWORD(pref::kInitialPageTranslation, initial);
  // A setting of "B" gives 106, the item for both texts.
  for (const ItemSetting& s : kItemSettings)
    if (initial == CharacterCode(s.code)) return s.id;
  return 0;
}

bool ChooseTrayItem(int id) {
  for (const ItemSetting& s : kItemSettings) {
    if (s.id != id) continue;
    SetInitialPageTranslation(CharacterCode(s.code));
    return true;
  }
  return false;
}

void SetProxyDesktop(ProxyDesktop* d) { desktop = d; }

ProxyDesktop* CurrentProxyDesktop() { return desktop; }

bool AddTrayIcon(win::HWND window) {
  platform::desktop::Tray* tray = desktop ? desktop->TrayArea() : nullptr;
  if (!tray || window == win::HWND_NULL) return false;
  platform::desktop::TrayIcon icon;
  icon.owner = window;
  icon.id = kTrayIconId;
  icon.callbackMessage = kTrayCallbackMessage;
  icon.iconPath = desktop->TrayIconPath();
  icon.tip = "ホームページ翻訳サーバ";
  // Without its picture no icon is shown.
  if (icon.iconPath.empty()) return false;
  return tray->Add(icon);
}

void RemoveTrayIcon(win::HWND window) {
  if (platform::desktop::Tray* tray = desktop ? desktop->TrayArea() : nullptr)
    tray->Remove(window, kTrayIconId);
}

win::LRESULT OnTrayCallback(win::HWND window, win::WPARAM wParam, win::LPARAM lParam) {
  if (wParam != kTrayIconId || lParam != static_cast<win::LPARAM>(platform::desktop::WM_RBUTTONDOWN) ||
      !desktop)
    return 0;
  // The setting is read again at each opening, so the mark follows changes made elsewhere. A
  // choice of 106 is posted as a command with wParam 106 and ends in ChooseTrayItem(106).
  const int chosen = desktop->TrackMenu(window, TrayMenuItems(), CheckedTrayItem());
  if (chosen != 0) win::PostMessage(window, kWmCommand, static_cast<win::WPARAM>(chosen), 0);
  return 0;
}

}  // namespace webgate
