// Icons in the notification area of the desktop's panel.
#pragma once

#include <string>
#include <string_view>

#include "platform/desktop/desktop_codes.h"
#include "platform/win/messages.h"

namespace platform::desktop {

using platform::win::HWND;

// The longest tip the icons show, in code page 932 bytes.
inline constexpr size_t kMaxTrayTipBytes = 63;

struct TrayIcon {
  HWND owner = platform::win::HWND_NULL;
  UINT id = 0;
  // Posted to the owner for the mouse on the icon: wParam = id, lParam = WM_LBUTTONDBLCLK,
  // WM_RBUTTONDOWN, WM_RBUTTONUP, ...
  UINT callbackMessage = 0;
  std::string iconPath;  // a file or Qt resource (SVG or PNG)
  std::string tip;       // UTF-8; cut to kMaxTrayTipBytes
};

class Tray {
 public:
  virtual ~Tray() = default;
  // Whether the desktop has a notification area now. Without one a program runs on without
  // its icon.
  virtual bool Available() = 0;
  // Shows the icon (one owner and id replaces its earlier icon); false when there is no
  // notification area or the icon cannot be made.
  virtual bool Add(const TrayIcon& icon) = 0;
  // False when the owner has no icon of that id.
  virtual bool Remove(HWND owner, UINT id) = 0;
};

// The tip as the icon shows it: at most kMaxTrayTipBytes of code page 932, never half a
// character.
std::string TrimTrayTip(std::string_view utf8);

}  // namespace platform::desktop
