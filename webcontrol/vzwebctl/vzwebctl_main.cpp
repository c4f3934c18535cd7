/*
 * Rewrites an address, changes the registration, or serves the controller class to COM, depending
 * on the command line. When serving, the main thread offers a class object and runs a message
 * loop; each object made from it passes its command to the one ReopenController that lives in
 * Serve, reached through gController. When the last reference goes, the zero handler suspends the
 * class objects and posts a quit to the main thread. Serve then takes over the controller's
 * pending error, closes COM and only after that shows the error.
 */
#include "webcontrol/vzwebctl/vzwebctl_main.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/registration.h"
#include "platform/com/server_module.h"
#include "platform/registry/reg_api.h"
#include "platform/text/cp932.h"
#include "platform/win/messages.h"
#include "shell/applet/apartment_class_factory.h"
#include "shell/applet/applet_registration.h"
#include "shell/applet/server_switch.h"
#include "shell/components/component_key.h"
#include "shell/version/zorv_version.h"
#include "webcontrol/vzwebctl/page_address.h"
#include "webcontrol/vzwebctl/reopen_controller.h"
#include "webcontrol/vzwebctl/web_control_interface.h"

namespace webctl {

namespace com = platform::com;
namespace reg = platform::registry;
namespace win = platform::win;

namespace {

// Points to the controller on Serve's stack and does not own it. It is set just before the message
// loop and cleared after it; a command that finds it null gets E_UNEXPECTED.
ReopenController* gController = nullptr;

// The objects hold no state of their own. All of them share one controller, so its rule of acting
// on a single command holds for the whole process and not for each object.
class Comvzwebctl final : public com::ComObject<Comvzwebctl, com::DualImpl<IVzwebctl>, com::ISupportErrorInfo,
                                                com::ApartmentBound> {
 public:
  com::HRESULT GetVersion(com::BSTR* title, com::BSTR* path, com::BSTR* version) override {
    return shell::version::versionOfModule(com::programPath(), title, path, version);
  }
  com::HRESULT Show() override { return com::S_OK; }
  com::HRESULT PanelCommand(com::LONG, com::BSTR text) override { return Run(text); }
  com::HRESULT Command(com::LONG, com::BSTR text) override { return Run(text); }
  com::HRESULT InterfaceSupportsErrorInfo(com::REFIID riid) override {
    return riid == IVzwebctl::iid ? com::S_OK : com::S_FALSE;
  }

 private:
  // Both command methods end here, and their number argument is ignored. The length comes from the
  // BSTR itself, a null text counts as an empty mode, and the mode is handed on in CP932.
  static com::HRESULT Run(com::BSTR text) {
    if (!gController) return com::E_UNEXPECTED;
    const std::string mode =
        text ? platform::text::Utf16ToCp932(std::u16string_view(text, platform::text::SysStringLen(text)))
             : "";
    return gController->Reopen(mode);
  }
};

const com::desc::Interface* const kTypeLib[] = {&IVzwebctl::descriptor(),
                                                &shell::IAppletInterface::descriptor(),
                                                &shell::version::IZorvVersion::descriptor()};

// Registering and unregistering both use this one description, so that what one writes the other
// can find and remove.
shell::AppletRegistration Registration() {
  shell::AppletRegistration r;
  r.ids = {CLSID_Comvzwebctl, kProgId, IVzwebctl::iid, APPID_vzwebctl, "vzwebctl", "ZorvVzwebctl"};
  r.program = "vzwebctl";
  r.classDescription = "vzwebctl Application Class";
  r.libId = LIBID_VZWEBCTLLib;
  r.libName = "VZWEBCTLLib";
  r.libHelp = "vzwebctl 1.0 Type Library";
  r.interfaces = kTypeLib;
  return r;
}

// The panel entries' names, written over the shipped ones when their keys open for writing.
struct EntryText {
  const char* maker;
  // The number that ends the registry key: entry 1 is stored under "\Info1" of its maker's
  // component key.
  int entry;
  const char* text;
};
constexpr EntryText kEntryTexts[] = {
    {shell::kMaker, 0, "Velza！ホームページ翻訳（英和文）"},
    {shell::kMaker, 1, "Velza！ホームページ翻訳（和文）"},
    {shell::kEngineBrand, 0, "Quenbyホームページ翻訳（英和文）"},
    {shell::kEngineBrand, 1, "Quenbyホームページ翻訳（和文）"},
};

int ExitStatusOf(com::HRESULT hr) { return com::SUCCEEDED(hr) ? 0 : 1; }

// Serves until no references are left. The exit status tells only whether the class object could
// be registered; a command's own error goes to showError, which may be null.
int Serve(ShowError showError) {
  com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED);
  RegisterWebControlInterface();
  const win::ThreadId mainThread = win::GetCurrentThreadId();
  win::MSG probe;
  win::PeekMessage(&probe, win::HWND_NULL, 0, 0, win::PM_NOREMOVE);  // the queue exists for the quit
  // May be called on another thread, so it carries the main thread's id. The class objects are
  // suspended before the quit is posted, to keep new clients out in between; if suspending fails,
  // no quit is sent and the loop goes on.
  com::ServerModule::process().setZeroHandler([mainThread] {
    using Suspend = com::HRESULT (*)();
    com::HRESULT hr = com::S_OK;
    // Looked up at run time; where the function does not exist, hr stays S_OK and the quit is
    // posted without suspending.
    if (auto suspend = reinterpret_cast<Suspend>(com::lookupSystemExport("CoSuspendClassObjects")))
      hr = suspend();
    if (com::SUCCEEDED(hr)) win::PostThreadMessage(mainThread, win::WM_QUIT, 0, 0);
  });

  com::DWORD cookie = 0;
  com::HRESULT hr =
      com::CoRegisterClassObject(CLSID_Comvzwebctl, shell::MakeApartmentClassObject<Comvzwebctl>().get(),
                                 com::CLSCTX_LOCAL_SERVER, com::REGCLS_MULTIPLEUSE, &cookie);
  // Declared outside the block because the error must outlive the controller.
  std::string pendingError;
  if (com::SUCCEEDED(hr)) {
    // A client only: the browsers serve, the controller asks.
    win::dde::Client dde;
    std::unique_ptr<ProxyProbe> proxy = MakeComProxyProbe();
    // The controller uses the probe and the DDE client by reference, so it is declared last and
    // destroyed first.
    ReopenController controller(*proxy, dde);
    gController = &controller;
    for (;;) {
      win::runMessageLoop();
      // A client that reached the class object just before the last reference went may hold a
      // new object: serve it rather than end under it.
      if (com::ServerModule::process().lockCount() <= 0) break;
      // The zero handler suspended the class objects. They must accept clients again before the
      // loop restarts; when the late object is released, the handler posts a new quit.
      com::CoResumeClassObjects();
    }
    gController = nullptr;
    pendingError = controller.PendingError();
  } else {
    std::fprintf(stderr, "vzwebctl: registering the class object failed (0x%08X)\n",
                 static_cast<unsigned>(hr));
  }
  // The cookie is still 0 when registration failed, and then there is nothing to revoke.
  if (cookie) com::CoRevokeClassObject(cookie);
  // Removed before COM closes, so that a count falling to zero during shutdown does not call it.
  com::ServerModule::process().setZeroHandler(nullptr);
  com::CoUninitialize();
  if (!pendingError.empty() && showError) showError(pendingError);
  return ExitStatusOf(hr);
}

}  // namespace

// The applet's registration comes first, because the texts go into keys that are opened here and
// not created.
com::HRESULT RegisterController(const std::string& program) {
  com::HRESULT hr = shell::RegisterApplet(Registration(), program);
  if (com::FAILED(hr)) return hr;
  for (const EntryText& e : kEntryTexts) {
    reg::HKEY info = nullptr;
    const std::string key = shell::MakeComponentKey(e.maker, kProgId) + "\\Info" + std::to_string(e.entry);
    // An entry whose key does not open is skipped and keeps what it has. A text that cannot be
    // written fails the whole call, though texts written before it stay.
    if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, key.c_str(), 0, 0, &info) != reg::ERROR_SUCCESS) continue;
    const long status = reg::RegSetString(info, "Text", platform::text::Utf8ToCp932(e.text));
    reg::RegCloseKey(info);
    if (status != reg::ERROR_SUCCESS) return com::E_FAIL;
  }
  return com::S_OK;
}

com::HRESULT UnregisterController() { return shell::UnregisterApplet(Registration()); }

int RewriteFromCommandLine(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: vzwebctl --rewrite <mode, e.g. ej|> <address>\n");
    return 2;
  }
  std::optional<std::string> address = ReopenAddress(argv[3], argv[2]);
  if (!address) {
    std::fprintf(stderr, "vzwebctl: %s is no http:// address, or %s no mode prefix\n", argv[3], argv[2]);
    return 1;
  }
  std::printf("%s\n", address->c_str());
  return 0;
}

// The rewriting is tested first and needs no COM. The registration switches open COM just for
// their own work and return; arguments without a known switch lead to serving.
int VzwebctlMain(int argc, char** argv, ShowError showError) {
  if (argc >= 2 && std::strcmp(argv[1], "--rewrite") == 0) return RewriteFromCommandLine(argc, argv);
  switch (shell::FindServerSwitch(shell::JoinArguments(argc, argv))) {
    case shell::ServerSwitch::kRegServer: {
      com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED);
      com::HRESULT hr = RegisterController(com::programPath());
      com::CoUninitialize();
      return ExitStatusOf(hr);
    }
    case shell::ServerSwitch::kUnregServer: {
      com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED);
      com::HRESULT hr = UnregisterController();
      com::CoUninitialize();
      return ExitStatusOf(hr);
    }
    case shell::ServerSwitch::kNone:
      break;
  }
  return Serve(showError);
}

}  // namespace webctl
