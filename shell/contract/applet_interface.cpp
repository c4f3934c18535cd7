/*
 * Describes IAppletInterface for calls by dispid and registers it, after its base, together with
 * its proxy.
 */
#include "shell/contract/applet_interface.h"

namespace shell {

using namespace platform::com;

const desc::Interface& IAppletInterface::descriptor() {
  using I = IAppletInterface;
  // 0xc9 to 0xcb are 201 to 203, clear of the dispid 1 that derived interfaces give their own
  // members.
  static constexpr desc::Method methods[] = {
      desc::method<&I::Show>("Show", 0xc9),
      desc::method<&I::PanelCommand>("PanelCommand", 0xca),
      desc::method<&I::Command>("Command", 0xcb),
  };
  static const desc::Interface d{iid, "IAppletInterface", &shell::version::IZorvVersion::descriptor(),
                                 methods};
  return d;
}

namespace {

// Needs no members of its own, since AppletProxy already forwards Show, PanelCommand, Command and
// the inherited GetVersion.
class AppletInterfaceProxy final : public AppletProxy<IAppletInterface> {
 public:
  using AppletProxy::AppletProxy;
};

}  // namespace

void RegisterAppletInterface() {
  static const bool once = [] {
    desc::registerInterface(shell::version::IZorvVersion::descriptor());
    desc::registerInterface(IAppletInterface::descriptor());
    registerProxy<AppletInterfaceProxy>();
    return true;
  }();
  (void)once;
}

}  // namespace shell
