/*
 * Describes the applet's interface at run time and supplies the proxy that forwards its calls,
 * with one registration function tying both to the COM layer.
 */
#include "editor/tzdesk/re_veva_itf.h"

namespace editor::tzdesk {

using namespace platform::com;

const desc::Interface& IREVeva::descriptor() {
  static constexpr desc::Method methods[] = {desc::method<&IREVeva::SampleMethod>("SampleMethod", 1)};
  static const desc::Interface d{iid, "IREVeva", &shell::IAppletInterface::descriptor(), methods};
  return d;
}

namespace {

class REVevaProxy final : public shell::AppletProxy<IREVeva> {
 public:
  using AppletProxy::AppletProxy;
  HRESULT SampleMethod() override { return forward<&IREVeva::SampleMethod>(); }
};

}  // namespace

// The static initialiser runs once, even with concurrent callers; the base interface is registered
// before the one derived from it.
void RegisterREVevaInterfaces() {
  static const bool once = [] {
    shell::RegisterAppletInterface();
    desc::registerInterface(IREVeva::descriptor());
    registerProxy<REVevaProxy>();
    return true;
  }();
  (void)once;
}

}  // namespace editor::tzdesk
