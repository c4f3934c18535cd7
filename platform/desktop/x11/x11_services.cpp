// The factories of the X11 services (services.h).
#include "platform/desktop/services.h"
#include "platform/desktop/virtual/virtual_services.h"
#include "platform/desktop/x11/x11_keyboard.h"
#include "platform/desktop/x11/x11_window_list.h"

namespace platform::desktop {

// A virtual desktop set up by the environment takes precedence. Otherwise the connection may be
// null, and the window list then reports no windows, so callers still get an object.
std::unique_ptr<WindowList> OpenWindowList() {
  if (auto desktop = VirtualDesktop::FromEnvironment()) return std::make_unique<VirtualWindowList>(desktop);
  return std::make_unique<x11::X11WindowList>(x11::XConnection::Open());
}

// Opens a connection separate from the window list's; with a null one, Send and IsDown return
// false.
std::unique_ptr<Keyboard> OpenKeyboard() {
  if (auto desktop = VirtualDesktop::FromEnvironment()) return std::make_unique<VirtualKeyboard>(desktop);
  return std::make_unique<x11::X11Keyboard>(x11::XConnection::Open());
}

}  // namespace platform::desktop
