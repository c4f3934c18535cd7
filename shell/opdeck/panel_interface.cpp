/*
 * Describes the panel's interface to the COM layer and registers it together with its proxy.
 */
#include "shell/opdeck/panel_interface.h"

#include "platform/com/proxy.h"

namespace shell::opdeck {

using namespace platform::com;

const desc::Interface& IZorvPanel::descriptor() {
  static const desc::Interface d{iid, "IZorvPanel", &IAppletInterface::descriptor(), {}};
  return d;
}

namespace {

class ZorvPanelProxy final : public AppletProxy<IZorvPanel> {
 public:
  using AppletProxy::AppletProxy;
};

}  // namespace

// The static's initialiser runs once, however often this is called; the base applet interface goes
// first.
void RegisterPanelInterface() {
  static const bool once = [] {
    RegisterAppletInterface();
    desc::registerInterface(IZorvPanel::descriptor());
    registerProxy<ZorvPanelProxy>();
    return true;
  }();
  (void)once;
}

}  // namespace shell::opdeck
