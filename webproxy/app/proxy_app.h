// HTTPProxyTranslationApp: the proxy program's one application object. Its Running property
// switches listening on and off; while the proxy listens the object is registered in the
// running object table with a strong reference, which keeps the process alive with no client.
#pragma once

#include <memory>
#include <mutex>

#include "platform/com/unknown.h"
#include "webproxy/contract/proxy_app_interface.h"

namespace webgate {

class NotifierMaker;
class ProxyServerThread;

class HTTPProxyTranslationApp final : public platform::com::DualImpl<IHTTPProxyTranslationApp>,
                                      public platform::com::ISupportErrorInfo {
 public:
  // The object of the process. Every reference to it holds a lock on the process's module; the
  // object itself lives as long as the process.
  static HTTPProxyTranslationApp& Instance();
  // The notifier maker the servers it makes use; set by the start-up before any switch.
  void SetNotifierMaker(NotifierMaker* maker) { maker_ = maker; }

  HRESULT QueryInterface(platform::com::REFIID riid, void** ppv) override;
  platform::com::ULONG AddRef() override;
  platform::com::ULONG Release() override;

  HRESULT GetVersion(platform::com::BSTR* title, platform::com::BSTR* path,
                     platform::com::BSTR* version) override;
  // 1 while the proxy listens, else 0.
  HRESULT get_Running(LONG* value) override;
  // On: listens (when not yet) and registers the object; a listener that cannot start fails with
  // its reason as error information and leaves the proxy off. Off: revokes and stops. Switching
  // twice the same way changes nothing.
  HRESULT put_Running(LONG value) override;
  HRESULT InterfaceSupportsErrorInfo(platform::com::REFIID riid) override;

  // The listening port while listening, else 0.
  uint16_t ListeningPort();

 private:
  HTTPProxyTranslationApp() = default;

  std::mutex switch_;
  std::unique_ptr<ProxyServerThread> server_;
  platform::com::DWORD cookie_ = 0;
  NotifierMaker* maker_ = nullptr;
};

// The class object that hands out the application object.
platform::com::ComPtr<platform::com::IClassFactory> MakeProxyAppClassObject();

}  // namespace webgate
