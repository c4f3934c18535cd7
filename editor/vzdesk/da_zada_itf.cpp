/*
 * Describes IDAZada to the COM layer and supplies the proxy that forwards its calls.
 */
#include "editor/vzdesk/da_zada_itf.h"

namespace editor {

using namespace platform::com;

const desc::Interface& IDAZada::descriptor() {
  static constexpr desc::Method methods[] = {desc::method<&IDAZada::SampleMethod>("SampleMethod", 1)};
  static const desc::Interface d{iid, "IDAZada", &shell::IAppletInterface::descriptor(), methods};
  return d;
}

namespace {

class DAZadaProxy final : public shell::AppletProxy<IDAZada> {
 public:
  using AppletProxy::AppletProxy;
  HRESULT SampleMethod() override { return forward<&IDAZada::SampleMethod>(); }
};

}  // namespace

void RegisterDAZadaInterfaces() {
  // A static local runs the lambda on the first call only, even with several threads. The base
  // interface is registered before the one derived from it.
  static const bool once = [] {
    shell::RegisterAppletInterface();
    desc::registerInterface(IDAZada::descriptor());
    registerProxy<DAZadaProxy>();
    return true;
  }();
  (void)once;
}

}  // namespace editor
