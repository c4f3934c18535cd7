/*
 * Describes the browser's two interfaces to the COM layer and supplies a proxy for each. The
 * descriptors tie methods to their numbers, and the proxies turn an ordinary virtual call into a
 * forwarded one. RegisterAmbBrowserInterfaces must run before either interface is used across
 * processes.
 */
#include "editor/base/amb_browser_itf.h"

#include <mutex>

#include "platform/com/proxy.h"

namespace editor {

namespace com = platform::com;
namespace desc = platform::com::desc;

const desc::Interface& IAmbBrowserApplication::descriptor() {
  // The numbers are the identifiers calls are made by, so they must stay as the outside browser
  // has them. Reserved keeps its place so that Show stays second.
  static constexpr desc::Method m[] = {
      desc::method<&IAmbBrowserApplication::Reserved>("Reserved", 1),
      desc::method<&IAmbBrowserApplication::Show>("Show", 2),
  };
  static const desc::Interface d{iid, "IAmbBrowserApplication", &desc::dispatchBase(), m};
  return d;
}

const desc::Interface& DAmbBrowserEvents::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&DAmbBrowserEvents::OnShow>("OnShow", 1),
      desc::method<&DAmbBrowserEvents::OnHide>("OnHide", 2),
      desc::method<&DAmbBrowserEvents::OnWhatIsYourName>("OnWhatIsYourName", 3),
      desc::method<&DAmbBrowserEvents::OnTextFromServer>("OnTextFromServer", 4),
  };
  static const desc::Interface d{iid, "DAmbBrowserEvents", &desc::dispatchBase(), m};
  return d;
}

namespace {

class ApplicationProxy final : public com::DualProxy<IAmbBrowserApplication> {
 public:
  using DualProxy::DualProxy;
  HRESULT Reserved() override { return forward<&IAmbBrowserApplication::Reserved>(); }
  HRESULT Show() override { return forward<&IAmbBrowserApplication::Show>(); }
};

class EventsProxy final : public com::DualProxy<DAmbBrowserEvents> {
 public:
  using DualProxy::DualProxy;
  HRESULT OnShow() override { return forward<&DAmbBrowserEvents::OnShow>(); }
  HRESULT OnHide() override { return forward<&DAmbBrowserEvents::OnHide>(); }
  HRESULT OnWhatIsYourName(BSTR* name) override {
    // Passes the caller's slot itself, since the name comes back through it.
    return forward<&DAmbBrowserEvents::OnWhatIsYourName>(name);
  }
  HRESULT OnTextFromServer(int32_t kind, BSTR text) override {
    return forward<&DAmbBrowserEvents::OnTextFromServer>(kind, text);
  }
};

}  // namespace

void RegisterAmbBrowserInterfaces() {
  static std::once_flag once;
  // Later or simultaneous callers find the work done: call_once lets one run finish and makes the
  // others wait for it.
  std::call_once(once, [] {
    desc::registerInterface(IAmbBrowserApplication::descriptor());
    desc::registerInterface(DAmbBrowserEvents::descriptor());
    com::registerProxy<ApplicationProxy>();
    com::registerProxy<EventsProxy>();
  });
}

}  // namespace editor
