/*
 * Gives the virtual autostart when the environment names a virtual desktop, else the XDG one;
 * VirtualDesktop is asked at each call.
 */
#include "platform/desktop/services.h"

#include "platform/desktop/virtual/virtual_services.h"

namespace platform::desktop {

bool UsingVirtualDesktop() { return VirtualDesktop::FromEnvironment() != nullptr; }

std::unique_ptr<Autostart> OpenAutostart() {
  if (auto desktop = VirtualDesktop::FromEnvironment()) return std::make_unique<VirtualAutostart>(desktop);
  return std::make_unique<XdgAutostart>();
}

}  // namespace platform::desktop
