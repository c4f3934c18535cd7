// The proxy's icon in the desktop's notification area and its menu: a right click on the icon
// opens three items that choose how pages of hosts without a mode prefix are treated
// (InitialPageTranslation). The icon belongs to the end-session window of the main thread.
//
// The desktop side (the icon's area, the pop-up menu, the loop that runs them) needs Qt, which
// the proxy's core does not link: the program gives it as a ProxyDesktop before it starts.
// Without one the proxy runs without its icon.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop/tray.h"
#include "platform/win/messages.h"

namespace webgate {

namespace win = platform::win;

inline constexpr win::UINT kTrayIconId = 103;
inline constexpr win::UINT kTrayCallbackMessage = win::WM_USER + 200;
inline constexpr win::UINT kWmCommand = 0x0111;
inline constexpr int kTrayShowOriginal = 105;    // 'E'
inline constexpr int kTrayShowBoth = 106;        // 'B'
inline constexpr int kTrayShowTranslated = 107;  // 'J'

struct TrayMenuItem {
  int id;
  std::string text;  // UTF-8
};

// The menu's items in order.
const std::vector<TrayMenuItem>& TrayMenuItems();
// The item checked for the current InitialPageTranslation (read from the proxy's settings, 'E'
// when absent); 0 for any other value ('LAST' too).
int CheckedTrayItem();
// Writes the setting of a menu item; false for an id that is none of them.
bool ChooseTrayItem(int id);

class ProxyDesktop {
 public:
  virtual ~ProxyDesktop() = default;
  // The notification area (null: none).
  virtual platform::desktop::Tray* TrayArea() = 0;
  // The icon's picture, a file or resource; empty when the program has none.
  virtual std::string TrayIconPath() = 0;
  // Shows the menu at the mouse with `checked` marked, the window in front, and waits: the
  // chosen item's id, 0 when none was chosen.
  virtual int TrackMenu(win::HWND owner, const std::vector<TrayMenuItem>& items, int checked) = 0;
  // Runs the main thread's loop until WM_QUIT.
  virtual void RunLoop() = 0;
};

// The desktop of this process (null: none, the default).
void SetProxyDesktop(ProxyDesktop* desktop);
ProxyDesktop* CurrentProxyDesktop();

// Adds the icon to the desktop's area for `window` (the end-session window); false when there
// is no desktop, no area or no picture (the proxy runs on without it).
bool AddTrayIcon(win::HWND window);
void RemoveTrayIcon(win::HWND window);
// The icon's callback: only a right button press on our icon opens the menu; the item chosen
// comes back to the window as its command. Answers 0.
win::LRESULT OnTrayCallback(win::HWND window, win::WPARAM wParam, win::LPARAM lParam);

}  // namespace webgate
