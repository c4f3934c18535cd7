// vzwebsetup's application: the settings dialog as the main window of a start by hand, and the
// applet object whose Running switches the proxy for other programs.
#pragma once

#include <memory>

#include "platform/desktop/autostart.h"
#include "shell/applet/applet_application.h"
#include "shell/contract/web_setup_interface.h"
#include "webcontrol/vzwebsetup/proxy_server_control.h"

namespace websetup {

shell::AppletDefinition VzwebsetupDefinition();

class VzwebsetupApp : public shell::AppletApplication {
 public:
  VzwebsetupApp(int& argc, char** argv);
  ~VzwebsetupApp() override;

  static VzwebsetupApp* Current();
  ProxyServerControl& Control() { return *control_; }

  // Brings the dialog to the front when there is one; a program started by COM has none.
  HRESULT OnShow() override;

 protected:
  QWidget* CreateMainWindow() override;
  // Loads the settings into the dialog and shows it.
  void ShowMainWindow(QWidget* window) override;
  // The dialog is shown and "OK" waits for a change.
  int SelfTest() override;

 private:
  std::unique_ptr<platform::desktop::Autostart> autostart_;
  std::unique_ptr<ProxyServerControl> control_;
};

}  // namespace websetup
