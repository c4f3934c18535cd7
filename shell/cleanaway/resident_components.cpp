#include "shell/cleanaway/resident_components.h"

#include <thread>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/error_info.h"
#include "platform/com/local_server.h"
#include "platform/text/cp932.h"
#include "shell/applet/com_error_text.h"
#include "shell/contract/applet_classes.h"
#include "shell/contract/hot_key_controller_interface.h"
#include "shell/contract/web_setup_interface.h"
#include "webproxy/contract/proxy_app_interface.h"

namespace shell::cleanaway {

namespace com = platform::com;

namespace {

// COM on the uninstaller's thread for one step. A thread that is in an apartment of the other
// kind already can make the calls as it is.
class ComScope {
 public:
  ComScope() {
    const com::HRESULT hr = com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED);
    joined_ = com::SUCCEEDED(hr);
    ok_ = joined_ || hr == com::RPC_E_CHANGED_MODE;
  }
  ~ComScope() {
    if (joined_) com::CoUninitialize();
  }
  bool Ok() const { return ok_; }

 private:
  bool joined_ = false;
  bool ok_ = false;
};

// Creates the class in any server context and asks it for I; null when either fails.
template <class I>
com::ComPtr<I> Reach(const com::CLSID& clsid) {
  com::ComPtr<com::IUnknown> object;
  if (com::FAILED(
          com::CoCreateInstance(clsid, nullptr, com::CLSCTX_ALL, com::IUnknown::iid, object.putVoid())) ||
      !object)
    return {};
  // A local server's object runs once it is made: nothing more to put into the running state.
  return object.template as<I>();
}

void TellFailure(const Notify& notify, const char* text, com::IUnknown* object, const com::IID& iid,
                 com::HRESULT hr, const char* label) {
  std::string detail;
  FormatComError(object, &iid, hr, label, detail);
  notify(std::string(text) + "\n" + platform::text::Cp932ToUtf8(detail));
}

}  // namespace

bool ServerRunning(const com::CLSID& clsid) {
  // No command: the class object of a running server, and never a start.
  com::ComPtr<com::IUnknown> classObject;
  const com::HRESULT hr =
      com::localServerClassObjectFrom(clsid, "", com::IUnknown::iid, classObject.putVoid());
  com::SetErrorInfo(0, nullptr);
  // A server that is ending (its class objects suspended) is still there.
  return com::SUCCEEDED(hr) || hr == com::CO_E_SERVER_STOPPING;
}

void WaitUntilServerEnds(const com::CLSID& clsid, const Settling& settling) {
  const auto deadline = std::chrono::steady_clock::now() + settling.limit;
  while (ServerRunning(clsid) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(settling.poll);
}

StopResult StopHotKeyWatcher(const Notify& notify, const Settling& settling) {
  ComScope scope;
  if (!scope.Ok()) return StopResult::kSkipped;
  StopResult result;
  {
    com::ComPtr<IZorvHkController> watcher = Reach<IZorvHkController>(kZorvkeysClass.clsid);
    if (!watcher) return StopResult::kSkipped;
    LONG previous = 0;
    const com::HRESULT hr = watcher->Running(0, &previous);
    if (com::FAILED(hr)) {
      TellFailure(notify, kWatcherNotStopped, watcher.get(), IZorvHkController::iid, hr,
                  "UninstInitialize() #1");
      result = StopResult::kFailed;
    } else if (previous) {
      notify(kWatcherStopped);
      result = StopResult::kStopped;
    } else {
      result = StopResult::kNotResident;
    }
  }
  // Released: the watcher ends once its callers let go, and its files are free after that.
  WaitUntilServerEnds(kZorvkeysClass.clsid, settling);
  return result;
}

StopResult StopWebProxy(const Notify& notify, const Settling& settling) {
  ComScope scope;
  if (!scope.Ok()) return StopResult::kSkipped;
  if (!ServerRunning(webgate::CLSID_HTTPProxyTranslationApp)) return StopResult::kSkipped;
  StopResult result;
  {
    com::ComPtr<IVzwebsetup> setup = Reach<IVzwebsetup>(CLSID_Comvzwebsetup);
    if (!setup) return StopResult::kSkipped;
    LONG running = 0;
    com::HRESULT hr = setup->get_Running(&running);
    if (com::SUCCEEDED(hr) && !running) {
      result = StopResult::kNotResident;
    } else {
      if (com::SUCCEEDED(hr)) hr = setup->put_Running(0);
      // The settings program answers S_OK even when the proxy kept listening: look again.
      if (com::SUCCEEDED(hr)) hr = setup->get_Running(&running);
      if (com::SUCCEEDED(hr) && running) hr = com::E_FAIL;
      if (com::FAILED(hr)) {
        TellFailure(notify, kProxyNotStopped, setup.get(), IVzwebsetup::iid, hr, "UninstInitialize() #2");
        result = StopResult::kFailed;
      } else {
        notify(kProxyStopped);
        result = StopResult::kStopped;
      }
    }
  }
  WaitUntilServerEnds(CLSID_Comvzwebsetup, settling);
  WaitUntilServerEnds(webgate::CLSID_HTTPProxyTranslationApp, settling);
  return result;
}

}  // namespace shell::cleanaway
