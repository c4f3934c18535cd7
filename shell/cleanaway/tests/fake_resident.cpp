// Stand-ins for the resident components the hook stops, each a local server whose state is a
// file in $FAKE_RESIDENT_DIR: "watcher" (the hot-key watcher; "watcher.run" is its log-in
// entry, "watcher.fails" makes Running fail), "websetup" (the web settings program;
// "proxy.listening" is the proxy's state, "proxy.stuck" makes it keep listening while
// put_Running answers S_OK) and "proxy" (serves the proxy's class until "proxy.listening" goes).
// Every start appends the mode to "started".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/com/server_module.h"
#include "platform/win/messages.h"
#include "shell/contract/applet_classes.h"
#include "shell/contract/hot_key_controller_interface.h"
#include "shell/contract/web_setup_interface.h"
#include "webproxy/contract/proxy_app_interface.h"

namespace {

using namespace platform::com;
namespace win = platform::win;
namespace fs = std::filesystem;

// FAKE_RESIDENT_DIR must be set. The state lives in files so that the test and the separate fake
// processes share it.
fs::path State(const char* name) { return fs::path(std::getenv("FAKE_RESIDENT_DIR")) / name; }
bool Has(const char* name) { return fs::exists(State(name)); }

class FakeWatcher final : public ComObject<FakeWatcher, DualImpl<shell::IZorvHkController>, ApartmentBound> {
 public:
  HRESULT GetVersion(BSTR*, BSTR*, BSTR*) override { return E_NOTIMPL; }
  HRESULT Show() override { return S_OK; }
  HRESULT PanelCommand(LONG, BSTR) override { return S_OK; }
  HRESULT Command(LONG, BSTR) override { return S_OK; }
  // The previous state is read before the change. With "watcher.run" present, Running(0) gives 1
  // and removes the file, and a second Running(0) gives 0.
  HRESULT Running(LONG running, LONG* previous) override {
    if (Has("watcher.fails")) return E_ACCESSDENIED;
    *previous = Has("watcher.run") ? 1 : 0;
    if (running)
      std::ofstream(State("watcher.run")).put('1');
    else
      fs::remove(State("watcher.run"));
    return S_OK;
  }
};

class FakeWebSetup final : public ComObject<FakeWebSetup, DualImpl<shell::IVzwebsetup>, ApartmentBound> {
 public:
  HRESULT GetVersion(BSTR*, BSTR*, BSTR*) override { return E_NOTIMPL; }
  HRESULT Show() override { return S_OK; }
  HRESULT PanelCommand(LONG, BSTR) override { return S_OK; }
  HRESULT Command(LONG, BSTR) override { return S_OK; }
  HRESULT get_Running(LONG* value) override {
    *value = Has("proxy.listening") ? 1 : 0;
    return S_OK;
  }
  // Answers S_OK whether or not the state changed, so a caller learns the outcome only from
  // get_Running. A value other than 0 changes nothing.
  HRESULT put_Running(LONG value) override {
    if (!value && !Has("proxy.stuck")) fs::remove(State("proxy.listening"));
    return S_OK;
  }
};

// The proxy's class object is all the hook looks for.
class FakeProxy final : public ComObject<FakeProxy, DualImpl<shell::IAppletInterface>, ApartmentBound> {
 public:
  HRESULT GetVersion(BSTR*, BSTR*, BSTR*) override { return E_NOTIMPL; }
  HRESULT Show() override { return S_OK; }
  HRESULT PanelCommand(LONG, BSTR) override { return S_OK; }
  HRESULT Command(LONG, BSTR) override { return S_OK; }
};

// Serves one class until WM_QUIT arrives. The proxy gets it from a thread that watches its state
// file, the other two when the module's count falls to zero.
template <class T>
int Serve(const CLSID& clsid, bool untilProxyStops) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  shell::RegisterHotKeyControllerInterface();
  shell::RegisterWebSetupInterface();
  const win::ThreadId mainThread = win::GetCurrentThreadId();
  win::MSG probe;
  // Peeking makes this thread's message queue exist before another thread can post to it; a
  // WM_QUIT posted to a thread without a queue would be lost.
  win::PeekMessage(&probe, win::HWND_NULL, 0, 0, win::PM_NOREMOVE);
  std::thread watch;
  if (untilProxyStops) {
    watch = std::thread([mainThread] {
      while (Has("proxy.listening")) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      win::PostThreadMessage(mainThread, win::WM_QUIT, 0, 0);
    });
  } else {
    ServerModule::process().setZeroHandler([mainThread] {
      // Suspending comes first, so that no new client is let in between the last release and the
      // end of the message loop.
      CoSuspendClassObjects();
      win::PostThreadMessage(mainThread, win::WM_QUIT, 0, 0);
    });
  }
  ComPtr<IClassFactory> factory(ClassFactory<T>::create().get());
  DWORD cookie = 0;
  // Comes after the handler or watcher is set up, because clients can arrive as soon as the class
  // is registered.
  HRESULT hr = CoRegisterClassObject(clsid, factory.get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie);
  if (SUCCEEDED(hr)) win::runMessageLoop();
  if (cookie) CoRevokeClassObject(cookie);
  // A std::thread still joinable when destroyed would terminate the process. If registration
  // failed, this waits until "proxy.listening" is gone.
  if (watch.joinable()) watch.join();
  ServerModule::process().setZeroHandler(nullptr);
  CoUninitialize();
  return SUCCEEDED(hr) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  // Appends, so starts of several processes add up in one file, and writes before serving, so a
  // start that fails later is listed too.
  std::ofstream(State("started"), std::ios::app) << mode << "\n";
  if (mode == "watcher") return Serve<FakeWatcher>(shell::kZorvkeysClass.clsid, false);
  if (mode == "websetup") return Serve<FakeWebSetup>(shell::CLSID_Comvzwebsetup, false);
  if (mode == "proxy") return Serve<FakeProxy>(webgate::CLSID_HTTPProxyTranslationApp, true);
  // An unknown mode is told apart from a failed registration, which gives 1.
  return 2;
}
