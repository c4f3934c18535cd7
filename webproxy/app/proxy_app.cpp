/*
 * Implements the application object that COM clients use to switch the proxy on and off. The class
 * factory hands out the same instance at each request, and references to it are counted as locks
 * on the process's module instead of in the object. put_Running makes or stops the
 * ProxyServerThread and keeps the running object table in step with it. The mutex switch_ guards
 * server_ and cookie_, which the calls of several clients may reach at once.
 */
#include "webproxy/app/proxy_app.h"

#include <cstring>
#include <string>

#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/running_objects.h"
#include "platform/com/server_module.h"
#include "shell/version/version_record.h"
#include "webproxy/server/proxy_server_thread.h"

ZORV_VERSION_RECORD(vzwebgateVersionRecord, "041103a4", "1, 0, 0, 1", "ホームページ翻訳 プロキシサーバ",
                    "vzwebgate.exe");

namespace webgate {

namespace com = platform::com;

namespace {

// A listening failure as an HRESULT: the socket error as the platform numbers it.
HRESULT ListenFailure(int error) {
  // The code goes into the low 16 bits of a Win32-facility HRESULT: EADDRINUSE gives 10048, which
  // is 0x2740, so the result is 0x80072740. Errors without a case become E_FAIL.
  uint32_t code = 0;
  switch (error) {
    case EADDRINUSE:
      code = 10048;
      break;  // WSAEADDRINUSE
    case EACCES:
      code = 10013;
      break;  // WSAEACCES
    case EADDRNOTAVAIL:
      code = 10049;
      break;
    default:
      return com::E_FAIL;
  }
  return com::hr(0x80070000u | code);
}

class ProxyAppFactory final : public com::ComObject<ProxyAppFactory, com::IClassFactory> {
 public:
  static constexpr bool kHoldsModuleLock = false;
  HRESULT CreateInstance(com::IUnknown* outer, com::REFIID riid, void** ppv) override {
    if (!ppv) return com::E_POINTER;
    *ppv = nullptr;
    // The one shared object cannot become part of an outer object, so aggregation is refused.
    if (outer) return com::CLASS_E_NOAGGREGATION;
    return HTTPProxyTranslationApp::Instance().QueryInterface(riid, ppv);
  }
  HRESULT LockServer(com::BOOL lock) override {
    if (lock)
      com::ServerModule::process().lock();
    else
      com::ServerModule::process().unlock();
    return com::S_OK;
  }
};

}  // namespace

// The object is created at the first call and is not deleted, so a Release that comes late in the
// process's end still finds it.
HTTPProxyTranslationApp& HTTPProxyTranslationApp::Instance() {
  static HTTPProxyTranslationApp* app = new HTTPProxyTranslationApp;  // lives with the process
  return *app;
}

// IUnknown is answered through IHTTPProxyTranslationApp each time, because COM tells objects apart
// by that pointer and this class has a second base, ISupportErrorInfo, that would give another
// one.
HRESULT HTTPProxyTranslationApp::QueryInterface(com::REFIID riid, void** ppv) {
  if (!ppv) return com::E_POINTER;
  *ppv = nullptr;
  if (riid == com::IUnknown::iid || riid == com::IDispatch::iid ||
      riid == shell::version::IZorvVersion::iid || riid == IHTTPProxyTranslationApp::iid)
    *ppv = static_cast<IHTTPProxyTranslationApp*>(this);
  else if (riid == com::ISupportErrorInfo::iid)
    *ppv = static_cast<com::ISupportErrorInfo*>(this);
  else
    return com::E_NOINTERFACE;
  AddRef();
  return com::S_OK;
}

// The returned 2, like the 1 of Release, is a fixed value and not a count; the real number of
// references is in the module's lock count.
com::ULONG HTTPProxyTranslationApp::AddRef() {
  com::ServerModule::process().lock();
  return 2;
}

com::ULONG HTTPProxyTranslationApp::Release() {
  // The last reference of the process's module may end the process, never the object.
  com::ServerModule::process().unlock();
  return 1;
}

HRESULT HTTPProxyTranslationApp::GetVersion(com::BSTR* title, com::BSTR* path, com::BSTR* version) {
  return shell::version::versionOfModule(com::modulePathOf(vzwebgateVersionRecord), title, path, version);
}

HRESULT HTTPProxyTranslationApp::get_Running(LONG* value) {
  if (!value) return com::E_POINTER;
  std::lock_guard guard(switch_);
  *value = server_ && server_->IsListening() ? 1 : 0;
  return com::S_OK;
}

HRESULT HTTPProxyTranslationApp::put_Running(LONG value) {
  return com::guarded([&]() -> HRESULT {
    // Declared outside the locked block, so that an old server is destroyed after switch_ has been
    // released.
    std::unique_ptr<ProxyServerThread> stopped;
    com::DWORD revoked = 0;
    HRESULT result = com::S_OK;
    {
      std::lock_guard guard(switch_);
      if (value != 0) {
        // Moving the dead server out leaves server_ null, so the next test makes a new one in the
        // same call.
        if (server_ && !server_->IsListening()) stopped = std::move(server_);  // it gave up on its own
        if (!server_) {
          if (!maker_) return com::E_UNEXPECTED;
          auto server = std::make_unique<ProxyServerThread>(*maker_);
          // Waits with switch_ held, so get_Running and ListeningPort block until the start has
          // succeeded or failed. A nonzero result is an errno value, and the server is then
          // dropped without reaching server_.
          int error = server->WaitUntilStarted();
          if (error != 0) {
            server->Stop();
            std::string text = "The proxy cannot listen on port " + std::to_string(server->Port()) + ": " +
                               std::strerror(error);
            com::setThreadError({IHTTPProxyTranslationApp::iid, u"ZorvVzwebgate.Application",
                                 std::u16string(text.begin(), text.end()), u"", 0});
            result = ListenFailure(error);
          } else {
            server_ = std::move(server);
          }
        }
        // A nonzero cookie_ means that the object is registered already; switching on twice must
        // not add a second strong reference.
        if (server_ && cookie_ == 0)
          com::RegisterActiveObject(static_cast<IHTTPProxyTranslationApp*>(this),
                                    CLSID_HTTPProxyTranslationApp, com::ACTIVEOBJECT_STRONG, &cookie_);
        // A registration can be left from a server that gave up on its own. When its replacement
        // cannot start, that registration has to go too, or its strong reference would keep a
        // stopped proxy's process alive.
        if (com::FAILED(result) && cookie_ != 0) revoked = std::exchange(cookie_, 0);
      } else {
        // The exchange yields 0 when nothing was registered, so switching off twice revokes
        // nothing.
        revoked = std::exchange(cookie_, 0);
        stopped = std::move(server_);
        if (stopped) stopped->Stop();
      }
    }
    // The registration's reference may be the module's last, which ends the process: let it go
    // after the switch is left.
    if (revoked) com::RevokeActiveObject(revoked, nullptr);
    return result;
  });
}

HRESULT HTTPProxyTranslationApp::InterfaceSupportsErrorInfo(com::REFIID riid) {
  return riid == IHTTPProxyTranslationApp::iid ? com::S_OK : com::S_FALSE;
}

uint16_t HTTPProxyTranslationApp::ListeningPort() {
  std::lock_guard guard(switch_);
  return server_ && server_->IsListening() ? server_->Port() : 0;
}

com::ComPtr<com::IClassFactory> MakeProxyAppClassObject() {
  return ProxyAppFactory::create().as<com::IClassFactory>();
}

}  // namespace webgate
