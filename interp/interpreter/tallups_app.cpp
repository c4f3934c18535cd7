/*
 * Decides what one run of the program does and carries it out. InitInstance looks first for a
 * registration switch, then for a start by COM, and last takes the instance mutex, so a COM start
 * is never turned away by a dialog that is already open. RunDialog serves the dialog case. A
 * non-zero classCookie_ means the class object is registered, and ExitInstance takes that
 * registration back.
 */
#include "interp/interpreter/tallups_app.h"

#include <QApplication>
#include <QMetaObject>

#include "interp/interpreter/about_dialog.h"
#include "interp/interpreter/tallups_dlg.h"
#include "platform/com/activation.h"
#include "platform/com/class_factory.h"
#include "platform/com/registration.h"
#include "platform/com/server_module.h"
#include "platform/registry/registry_types.h"
#include "platform/ui/application.h"
#include "shell/applet/server_switch.h"
#include "shell/components/component_key.h"

namespace interp {

namespace com = platform::com;
namespace reg = platform::registry;

namespace {

void Anchor() {}

com::ClassRegistration TallupVerClass() {
  return {CLSID_TallupVer,
          kInterpProgId,
          "ZorvVtinterp.Application.1",
          "ZorvVtinterp Application Class",
          "",
          true,
          ""};
}

// Both objects are static, so the returned reference stays good after the call.
const com::TypeLibrary& TallupsTypeLibrary() {
  static const com::desc::Interface* const interfaces[] = {&shell::version::IZorvVersion::descriptor()};
  static const com::TypeLibrary lib{LIBID_TallupsLib,           "TallupsLib", 1, 0, 0,
                                    "Tallups 1.0 Type Library", interfaces};
  return lib;
}

constexpr const char* kComponentKey = "Software\\Quorel\\Component\\ZorvVtinterp.Application";

}  // namespace

const void* TallupVerTag::anchor() { return reinterpret_cast<const void*>(&Anchor); }

// After an explicit ExitInstance the cookie is 0 and this second call does nothing.
CTallupsApp::~CTallupsApp() { ExitInstance(); }

// Each step runs only while the ones before it succeeded, so the first failing HRESULT is what the
// caller gets.
com::HRESULT CTallupsApp::RegisterServer(const std::string& program) {
  const auto root = reg::HKEY_CLASSES_ROOT;
  com::HRESULT hr = com::registerClass(TallupVerClass(), com::shortModulePath(program));
  if (com::SUCCEEDED(hr))
    hr = com::setKeyString(root, std::string(kInterpProgId) + "\\CurVer", nullptr,
                           "ZorvVtinterp.Application.1");
  if (com::SUCCEEDED(hr))
    hr = com::replaceKeyEmpty(root, "CLSID\\" + CLSID_TallupVer.str() + "\\Programmable");
  if (com::SUCCEEDED(hr)) hr = com::registerTypeLibrary(TallupsTypeLibrary(), program);
  // An empty component key: no Info entries, so launchers do not list the interpreter.
  if (com::SUCCEEDED(hr)) hr = com::replaceKeyEmpty(root, kComponentKey);
  return hr;
}

// Step results are not looked at and S_OK is returned, so InitInstance ends this switch with exit
// code 0 even when there was nothing to remove.
com::HRESULT CTallupsApp::UnregisterServer() {
  const auto root = reg::HKEY_CLASSES_ROOT;
  com::unregisterClass(TallupVerClass());
  com::deleteKeyTree(root, "TypeLib\\" + LIBID_TallupsLib.str());
  shell::DeleteComponentKey("Quorel", kInterpProgId);
  return com::S_OK;
}

CTallupsApp::Start CTallupsApp::InitInstance(const platform::ui::CommandLineInfo& commandLine,
                                             const std::string& line, int* exitCode) {
  auto* app = platform::ui::Application::Instance();
  *exitCode = 0;
  if (!app->InitializeCom()) {
    *exitCode = 1;
    return Start::kExit;
  }
  // The result is the position in the list, 0 for UnregServer and 1 for RegServer, so the list and
  // the cases must keep the same order.
  switch (shell::FindSwitch(line, {"UnregServer", "RegServer"})) {
    case 0:
      *exitCode = com::SUCCEEDED(UnregisterServer()) ? 0 : 1;
      return Start::kExit;
    case 1:
      *exitCode = com::SUCCEEDED(RegisterServer(com::programPath())) ? 0 : 1;
      return Start::kExit;
    default:
      break;
  }
  if (commandLine.embedding || commandLine.automation) {
    com::desc::registerInterface(shell::version::IZorvVersion::descriptor());
    com::ComPtr<com::IClassFactory> factory(com::ClassFactory<TallupVer>::create().get());
    if (com::FAILED(com::CoRegisterClassObject(CLSID_TallupVer, factory.get(), com::CLSCTX_LOCAL_SERVER,
                                               com::REGCLS_MULTIPLEUSE, &classCookie_))) {
      *exitCode = 1;
      return Start::kExit;
    }
    // The quit is queued to the event loop and the count is read again there: a client may have
    // taken a new object in between, and then the server stays.
    com::ServerModule::process().setZeroHandler([app] {
      QMetaObject::invokeMethod(
          app,
          [app] {
            if (com::ServerModule::process().lockCount() <= 0) app->quit();
          },
          Qt::QueuedConnection);
    });
    return Start::kServe;
  }
  // A second start ends at once, showing nothing.
  if (!app->TakeInstanceMutex(kInterpMutex)) return Start::kExit;
  return Start::kDialog;
}

int CTallupsApp::RunDialog() {
  CTallupsDlg dialog;
  auto* app = platform::ui::Application::Instance();
  app->SetMainWindow(&dialog);
  // The splash must come first, since DoModal returns only when the dialog has ended.
  CSplashWnd::ShowSplashScreen(&dialog);
  dialog.DoModal();
  app->SetMainWindow(nullptr);
  return 0;
}

// New activations are suspended first, where the system exports that call; then the handler is
// dropped, so revoking cannot queue another quit.
void CTallupsApp::ExitInstance() {
  if (!classCookie_) return;
  using Suspend = com::HRESULT (*)();
  if (auto suspend = reinterpret_cast<Suspend>(com::lookupSystemExport("CoSuspendClassObjects"))) suspend();
  com::ServerModule::process().setZeroHandler(nullptr);
  com::CoRevokeClassObject(classCookie_);
  classCookie_ = 0;
}

}  // namespace interp
