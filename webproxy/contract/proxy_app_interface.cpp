/*
 * Describes the interface to the COM layer as a table of its property accessors on top of the
 * version interface's descriptor, and supplies a proxy class whose methods forward each call.
 * Registration hands over both together.
 */
#include "webproxy/contract/proxy_app_interface.h"

#include "platform/com/proxy.h"

namespace webgate {

using namespace platform::com;

const desc::Interface& IHTTPProxyTranslationApp::descriptor() {
  using I = IHTTPProxyTranslationApp;
  // Getter and setter share dispid 1, being the two halves of one property.
  static constexpr desc::Method methods[] = {
      desc::propget<&I::get_Running>("Running", 1),
      desc::propput<&I::put_Running>("Running", 1),
  };
  static const desc::Interface d{iid, "IHTTPProxyTranslationApp", &shell::version::IZorvVersion::descriptor(),
                                 methods};
  return d;
}

namespace {

class ProxyAppProxy final : public DualProxy<IHTTPProxyTranslationApp> {
 public:
  using DualProxy::DualProxy;
  HRESULT GetVersion(BSTR* title, BSTR* path, BSTR* version) override {
    return forward<&shell::version::IZorvVersion::GetVersion>(title, path, version);
  }
  HRESULT get_Running(LONG* value) override { return forward<&IHTTPProxyTranslationApp::get_Running>(value); }
  HRESULT put_Running(LONG value) override { return forward<&IHTTPProxyTranslationApp::put_Running>(value); }
};

}  // namespace

void registerProxyAppInterface() {
  // The initialiser of a local static runs once even when threads race here; if it throws, the
  // next call tries again.
  static const bool once = [] {
    desc::registerInterface(IHTTPProxyTranslationApp::descriptor());
    registerProxy<ProxyAppProxy>();
    return true;
  }();
  (void)once;
}

}  // namespace webgate
