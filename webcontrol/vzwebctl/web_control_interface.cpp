/*
 * Describes IVzwebctl to the COM layer and registers the proxy class that carries its calls
 * between processes. The server and its clients each call RegisterWebControlInterface before they
 * use the interface.
 */
#include "webcontrol/vzwebctl/web_control_interface.h"

namespace webctl {

using namespace platform::com;

const desc::Interface& IVzwebctl::descriptor() {
  // The empty list means that the interface adds no methods to those of its base.
  static const desc::Interface d{iid, "IVzwebctl", &shell::IAppletInterface::descriptor(), {}};
  return d;
}

namespace {

class WebControlProxy final : public shell::AppletProxy<IVzwebctl> {
 public:
  using AppletProxy::AppletProxy;
};

}  // namespace

void RegisterWebControlInterface() {
  // The static's initializer runs once, even with several threads calling, so repeated calls are
  // harmless. The base interface is registered before the one derived from it.
  static const bool once = [] {
    shell::RegisterAppletInterface();
    desc::registerInterface(IVzwebctl::descriptor());
    registerProxy<WebControlProxy>();
    return true;
  }();
  (void)once;
}

}  // namespace webctl
