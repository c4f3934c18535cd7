// The proxy's run switch: its autostart entry (the "Run" value named after the proxy's program,
// with the entry of the desktop that stands for it) and its application object's Running.
#pragma once

#include <optional>
#include <string>

#include "platform/com/types.h"
#include "platform/desktop/autostart.h"

namespace websetup {

using platform::com::HRESULT;
using platform::com::LONG;

class ProxyServerControl {
 public:
  explicit ProxyServerControl(platform::desktop::Autostart& autostart) : autostart_(autostart) {}

  // The proxy's program: the LocalServer32 of the class of "ZorvVzwebgate.Application", without
  // quotes; nullopt when the class or the key is missing.
  static std::optional<std::string> ProxyProgram();
  // The autostart entry's name: the program's file name. nullopt without a program, or for one
  // that is not the suite's proxy ("vzwebgate" in one of the suite's folders): an entry made
  // from another path would start whatever the class names at every log-in.
  static std::optional<std::string> RunEntryName();

  bool RunEntryExists();

  // The proxy's Running: 0 when its object cannot be made; a failure code when its ProgID is
  // not registered or the read fails.
  static HRESULT GetRunning(LONG* value);
  // Sets Running, starting the proxy when it does not run; errors are answered, not shown.
  static HRESULT SetRunning(LONG value);

  // On: writes the autostart entry, then has the proxy listen. Off: removes the entry, then
  // stops the proxy. Without a usable entry name nothing changes and the answer is a failure
  // code; an entry that cannot be written or removed is answered E_ACCESSDENIED after the
  // proxy was switched. The proxy's own errors are ignored.
  HRESULT Switch(bool on);

 private:
  platform::desktop::Autostart& autostart_;
};

}  // namespace websetup
