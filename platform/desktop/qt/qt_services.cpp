// The factories of the Qt services (services.h).
#include "platform/desktop/qt/qt_clipboard.h"
#include "platform/desktop/qt/qt_hot_keys.h"
#include "platform/desktop/qt/qt_tray.h"
#include "platform/desktop/services.h"
#include "platform/desktop/virtual/virtual_services.h"

namespace platform::desktop {

// The virtual desktop is asked first, so when there is one the Qt service is not even built; the
// two factories below choose the same way.
std::unique_ptr<Clipboard> OpenClipboard() {
  if (auto desktop = VirtualDesktop::FromEnvironment()) return std::make_unique<VirtualClipboard>(desktop);
  return std::make_unique<QtClipboard>();
}

// Without an X11 connection QtHotKeys is still built, and its Register answers kUnavailable for a
// valid key and window.
std::unique_ptr<HotKeys> OpenHotKeys() {
  if (auto desktop = VirtualDesktop::FromEnvironment()) return std::make_unique<VirtualHotKeys>(desktop);
  return std::make_unique<QtHotKeys>();
}

std::unique_ptr<Tray> OpenTray() {
  if (auto desktop = VirtualDesktop::FromEnvironment()) return std::make_unique<VirtualTray>(desktop);
  return std::make_unique<QtTray>();
}

}  // namespace platform::desktop
