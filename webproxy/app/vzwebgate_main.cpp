#include "webproxy/app/vzwebgate_main.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/error_info.h"
#include "platform/com/local_server.h"
#include "platform/com/registration.h"
#include "platform/com/running_objects.h"
#include "platform/com/server_module.h"
#include "platform/win/messages.h"
#include "webproxy/app/command_line.h"
#include "webproxy/app/end_session_window.h"
#include "webproxy/app/proxy_app.h"
#include "webproxy/app/tray_menu.h"
#include "webproxy/fetch/simple_url_fetcher.h"
#include "webproxy/net/async_socket_notifier.h"
#include "webproxy/server/connection_registry.h"

namespace webgate {

namespace com = platform::com;
namespace reg = platform::registry;

namespace {

constexpr com::GUID LIBID_ProxyServerLib = com::guid("{231206A5-3CAD-11D2-8D2D-0020AF12A0B0}");
const char* const kComponentKeys[] = {"Software\\Quorel\\Component\\ZorvVzwebgate.Application",
                                      "Software\\Tessarine\\Component\\ZorvVzwebgate.Application"};
// How long the end of the process waits for the connections still being served.
constexpr uint32_t kEndWaitMs = 5'000;

com::ClassRegistration AppClass() {
  return {CLSID_HTTPProxyTranslationApp,
          kProxyAppProgId,
          kProxyAppVersionedProgId,
          "vzwebgate Application Class",
          APPID_vzwebgate.str(),
          true,
          ""};
}

const com::TypeLibrary& ProxyTypeLibrary() {
  static const com::desc::Interface* const interfaces[] = {&IHTTPProxyTranslationApp::descriptor(),
                                                           &shell::version::IZorvVersion::descriptor()};
  static const com::TypeLibrary lib{LIBID_ProxyServerLib,         "ProxyServerLib", 1, 0, 0,
                                    "vzwebgate 1.0 Type Library", interfaces};
  return lib;
}

int ExitStatusOf(com::HRESULT hr) {
  if (com::SUCCEEDED(hr)) return 0;
  int low = static_cast<int>(static_cast<uint32_t>(hr) & 0xFF);
  return low ? low : 1;
}

// Switches the proxy on as the "Startup" switch asks: through the running application object,
// or a new reference to it made as a local server would be.
com::HRESULT SwitchOnAtStartup() {
  com::ComPtr<com::IUnknown> active;
  com::ComPtr<IHTTPProxyTranslationApp> app;
  if (com::GetActiveObject(CLSID_HTTPProxyTranslationApp, nullptr, active.put()) == com::S_OK && active)
    app = active.as<IHTTPProxyTranslationApp>();
  if (!app) {
    com::HRESULT hr = com::createInstance(CLSID_HTTPProxyTranslationApp, com::CLSCTX_LOCAL_SERVER, app);
    if (com::FAILED(hr)) return hr;
  }
  return app->put_Running(1);
}

void ReportFailure(const char* what, com::HRESULT hr) {
  std::string text;
  com::ComPtr<com::IErrorInfo> info;
  if (com::GetErrorInfo(0, info.put()) == com::S_OK && info) {
    std::u16string d = com::readErrorInfo(info.get()).description;
    text.assign(d.begin(), d.end());
  }
  std::fprintf(stderr, "vzwebgate: %s failed (0x%08X)%s%s\n", what, static_cast<unsigned>(hr),
               text.empty() ? "" : ": ", text.c_str());
}

// Ends the main loop when no client holds the program: the class objects are suspended first,
// so a client that comes now starts a new server instead.
void EndUnlessUsed(win::ThreadId mainThread) {
  using Suspend = com::HRESULT (*)();
  com::HRESULT hr = com::S_OK;
  if (auto suspend = reinterpret_cast<Suspend>(com::lookupSystemExport("CoSuspendClassObjects")))
    hr = suspend();
  if (com::SUCCEEDED(hr)) win::PostThreadMessage(mainThread, win::WM_QUIT, 0, 0);
}

// Started for a client, the program may never see it: when a proxy started by hand registered
// while COM was starting this one, the client went there. Without a client by the time a
// launcher would have given up, the program ends rather than wait for ever.
class ClientWait {
 public:
  ClientWait(bool forClient, win::ThreadId mainThread) {
    if (!forClient) return;
    thread_ = std::thread([this, mainThread] {
      std::unique_lock lock(m_);
      if (cv_.wait_for(lock, std::chrono::milliseconds(com::launchTimeoutMs()), [this] { return done_; }))
        return;
      if (com::ServerModule::process().lockCount() <= 0) EndUnlessUsed(mainThread);
    });
  }
  ~ClientWait() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(m_);
      done_ = true;
    }
    cv_.notify_one();
    thread_.join();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

com::HRESULT RegisterProxyServer(const std::string& program) {
  const auto root = reg::HKEY_CLASSES_ROOT;
  const std::string appId = APPID_vzwebgate.str();
  com::HRESULT hr = com::setKeyString(root, "AppID\\" + appId, nullptr, "vzwebgate");
  if (com::SUCCEEDED(hr)) hr = com::setKeyString(root, "AppID\\vzwebgate.EXE", "AppID", appId);
  if (com::SUCCEEDED(hr)) hr = com::registerClass(AppClass(), com::shortModulePath(program));
  if (com::SUCCEEDED(hr))
    hr =
        com::setKeyString(root, std::string(kProxyAppProgId) + "\\CurVer", nullptr, kProxyAppVersionedProgId);
  for (const char* key : kComponentKeys)
    if (com::SUCCEEDED(hr)) hr = com::replaceKeyEmpty(root, key);
  if (com::SUCCEEDED(hr)) hr = com::registerTypeLibrary(ProxyTypeLibrary(), program);
  return hr;
}

com::HRESULT UnregisterProxyServer() {
  const auto root = reg::HKEY_CLASSES_ROOT;
  com::deleteKeyTree(root, "AppID\\" + APPID_vzwebgate.str());
  com::deleteKeyTree(root, "AppID\\vzwebgate.EXE");
  com::unregisterClass(AppClass());
  com::deleteKeyTree(root, "TypeLib\\" + LIBID_ProxyServerLib.str());
  for (const com::desc::Interface* i : ProxyTypeLibrary().interfaces)
    if (i->iid == IHTTPProxyTranslationApp::iid) com::deleteKeyTree(root, "Interface\\" + i->iid.str());
  for (const char* key : kComponentKeys) com::deleteKeyTree(root, key);
  return com::S_OK;
}

int RunProxy(ProxyStart start) {
  using Initialize = com::HRESULT (*)(void*, com::DWORD);
  if (auto init = reinterpret_cast<Initialize>(com::lookupSystemExport("CoInitializeEx")))
    init(nullptr, com::COINIT_MULTITHREADED);
  else
    com::CoInitialize(nullptr);
  registerProxyAppInterface();

  const win::ThreadId mainThread = win::GetCurrentThreadId();
  win::MSG probe;
  win::PeekMessage(&probe, win::HWND_NULL, 0, 0, win::PM_NOREMOVE);  // the queue exists for the quit
  com::ServerModule::process().setZeroHandler([mainThread] { EndUnlessUsed(mainThread); });

  int status = 0;
  {
    NotifierMaker maker;
    HTTPProxyTranslationApp::Instance().SetNotifierMaker(&maker);
    com::DWORD cookie = 0;
    com::ComPtr<com::IClassFactory> factory = MakeProxyAppClassObject();
    com::HRESULT hr = com::CoRegisterClassObject(CLSID_HTTPProxyTranslationApp, factory.get(),
                                                 com::CLSCTX_LOCAL_SERVER, com::REGCLS_MULTIPLEUSE, &cookie);
    if (com::FAILED(hr)) ReportFailure("registering the class object", hr);
    if (com::SUCCEEDED(hr) && start == ProxyStart::Startup) {
      hr = SwitchOnAtStartup();
      if (com::FAILED(hr)) ReportFailure("switching the proxy on", hr);
    }
    if (com::SUCCEEDED(hr)) {
      win::HWND window = CreateEndSessionWindow();
      WatchSessionSignals(window);
      ClientWait clientWait(start == ProxyStart::ForClient, mainThread);
      for (;;) {
        if (ProxyDesktop* desktop = CurrentProxyDesktop())
          desktop->RunLoop();
        else
          win::runMessageLoop();
        // A client that reached the class object just before the last reference went may hold a
        // new one: serve it rather than end under it.
        if (SessionEnded() || com::ServerModule::process().lockCount() <= 0) break;
        com::CoResumeClassObjects();
      }
      DestroyEndSessionWindow(window);
    } else {
      status = ExitStatusOf(hr);
    }
    if (cookie) com::CoRevokeClassObject(cookie);
    // Nothing may use the maker once it is gone: the proxy stops, the connections still being
    // served are ended, and the fetches they started finish.
    HTTPProxyTranslationApp::Instance().put_Running(0);
    bool ended = ConnectionRegistry::Live().ShutdownAll(kEndWaitMs) && WaitForFetchThreads(kEndWaitMs);
    HTTPProxyTranslationApp::Instance().SetNotifierMaker(nullptr);
    if (!ended) {
      // A thread still uses the maker: leave it to the end of the process.
      std::fflush(nullptr);
      std::_Exit(status);
    }
  }
  com::ServerModule::process().setZeroHandler(nullptr);
  com::CoUninitialize();
  return status;
}

int VzwebgateMain(int argc, char** argv) {
  BlockSessionSignals();
  const std::string line = JoinArguments(argc, argv);
  switch (FindProxySwitch(line)) {
    case ProxySwitch::RegServer: {
      com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED);
      com::HRESULT hr = RegisterProxyServer(com::programPath());
      com::CoUninitialize();
      return ExitStatusOf(hr);
    }
    case ProxySwitch::UnregServer: {
      com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED);
      com::HRESULT hr = UnregisterProxyServer();
      com::CoUninitialize();
      return ExitStatusOf(hr);
    }
    case ProxySwitch::Startup:
      return RunProxy(ProxyStart::Startup);
    case ProxySwitch::Run:
      break;
  }
  return RunProxy(StartedByCom(line) ? ProxyStart::ForClient : ProxyStart::Stopped);
}

}  // namespace webgate
