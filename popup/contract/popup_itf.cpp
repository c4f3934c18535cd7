/*
 * Describes and registers two interfaces that add no methods of their own, so the applet
 * interface's proxy template serves both directly.
 */
#include "popup/contract/popup_itf.h"

namespace popup {

using namespace platform::com;

const desc::Interface& IVzpopup::descriptor() {
  // The empty method list leaves only the members reached through the parent descriptor.
  static const desc::Interface d{iid, "IVzpopup", &shell::IAppletInterface::descriptor(), {}};
  return d;
}

const desc::Interface& ITzpopup::descriptor() {
  static const desc::Interface d{iid, "ITzpopup", &shell::IAppletInterface::descriptor(), {}};
  return d;
}

void RegisterPopupInterfaces() {
  // The static's initialiser runs once, so repeated calls register nothing twice.
  static const bool once = [] {
    shell::RegisterAppletInterface();
    desc::registerInterface(IVzpopup::descriptor());
    desc::registerInterface(ITzpopup::descriptor());
    registerProxy<shell::AppletProxy<IVzpopup>>();
    registerProxy<shell::AppletProxy<ITzpopup>>();
    return true;
  }();
  (void)once;
}

}  // namespace popup
