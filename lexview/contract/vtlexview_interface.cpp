/*
 * Describes IVtlexview to the COM layer as an extension of the applet interface and supplies the
 * proxy that forwards SampleMethod.
 */
#include "lexview/contract/vtlexview_interface.h"

namespace lexview {

using namespace platform::com;

const desc::Interface& IVtlexview::descriptor() {
  static constexpr desc::Method methods[] = {desc::method<&IVtlexview::SampleMethod>("SampleMethod", 1)};
  static const desc::Interface d{iid, "IVtlexview", &shell::IAppletInterface::descriptor(), methods};
  return d;
}

namespace {

class VtlexviewProxy final : public shell::AppletProxy<IVtlexview> {
 public:
  using AppletProxy::AppletProxy;
  HRESULT SampleMethod() override { return forward<&IVtlexview::SampleMethod>(); }
};

}  // namespace

void RegisterVtlexviewInterfaces() {
  // A function static is initialised once, even with several threads calling, so later calls
  // register nothing.
  static const bool once = [] {
    shell::RegisterAppletInterface();
    desc::registerInterface(IVtlexview::descriptor());
    registerProxy<VtlexviewProxy>();
    return true;
  }();
  (void)once;
}

}  // namespace lexview
