/*
 * Creates the Qt application and the desktop, and runs the program with them.
 */
#include "platform/ui/application.h"
#include "webproxy/app/end_session_window.h"
#include "webproxy/app/qt_proxy_desktop.h"
#include "webproxy/app/vzwebgate_main.h"

int main(int argc, char** argv) {
  // Before the application starts any thread of its own.
  webgate::BlockSessionSignals();
  platform::ui::Application app(argc, argv, "vzwebgate");
  webgate::QtProxyDesktop desktop;
  webgate::SetProxyDesktop(&desktop);
  const int status = webgate::VzwebgateMain(argc, argv);
  // Cleared while desktop still exists, so that the global pointer does not outlive the object.
  webgate::SetProxyDesktop(nullptr);
  return status;
}
