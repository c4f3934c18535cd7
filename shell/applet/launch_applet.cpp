/*
 * Reaches other applets through COM and their IAppletInterface, which both functions register
 * first. LaunchApplet reduces each failure to 0, while ShowRunningInstance passes the HRESULT on.
 * Neither calls CoInitializeEx, so that is left to the calling thread, unlike in LaunchPanelEntry.
 */
#include "shell/applet/launch_applet.h"

#include "platform/com/activation.h"
#include "platform/text/cp932.h"
#include "shell/components/component_server.h"
#include "shell/components/suite_folder.h"
#include "shell/contract/applet_interface.h"

namespace shell {

using namespace platform::com;

namespace {

// The class's registered program, when it is one of the suite's.
bool ServerIsTheSuites(const CLSID& clsid) {
  ServerLookup server = LookUpClassServer(clsid.str());
  return server.status == kServerFound && server.local && IsInSuiteFolder(server.path);
}

}  // namespace

int LaunchApplet(std::u16string_view progId, const char* text) {
  RegisterAppletInterface();
  // The copy supplies the terminating NUL that c_str() needs; a string_view need not have one.
  const std::u16string id(progId);
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(id.c_str(), &clsid))) return 0;
  // This must come before CoCreateInstance, which is what starts the registered program.
  if (!ServerIsTheSuites(clsid)) return 0;
  ComPtr<IAppletInterface> applet;
  if (FAILED(
          CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IAppletInterface::iid, applet.putVoid())) ||
      !applet)
    return 0;
  if (FAILED(applet->Show())) return 0;
  // Null sends no command, but an empty text still sends Command(0, ""). If that fails the answer
  // is 0 although Show has already succeeded.
  if (text) {
    Bstr command(platform::text::Cp932ToUtf16(text));
    if (FAILED(applet->Command(0, command.Get()))) return 0;
  }
  return 1;
}

HRESULT ShowRunningInstance(const CLSID& clsid) {
  RegisterAppletInterface();
  ComPtr<IAppletInterface> applet;
  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IAppletInterface::iid, applet.putVoid());
  if (FAILED(hr)) return hr;
  if (!applet) return E_POINTER;
  return applet->Show();
}

}  // namespace shell
