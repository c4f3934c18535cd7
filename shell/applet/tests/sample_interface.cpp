/*
 * Describes ISampleApplet to the COM layer: a method table carries names and dispids, and a proxy
 * forwards each call by its member pointer. RegisterSampleInterfaces hands both over, so a new
 * interface method needs an entry in each.
 */
#include "shell/applet/tests/sample_applet.h"

namespace sample {

using namespace platform::com;

const desc::Interface& ISampleApplet::descriptor() {
  static constexpr desc::Method methods[] = {
      desc::propget<&ISampleApplet::get_State>("State", 1),
      desc::method<&ISampleApplet::Minimize>("Minimize", 2),
      desc::method<&ISampleApplet::CopyText>("CopyText", 3, desc::Retval),
  };
  static const desc::Interface d{iid, "ISampleApplet", &shell::IAppletInterface::descriptor(), methods};
  return d;
}

namespace {

class SampleProxy final : public shell::AppletProxy<ISampleApplet> {
 public:
  using AppletProxy::AppletProxy;
  HRESULT get_State(BSTR* state) override { return forward<&ISampleApplet::get_State>(state); }
  HRESULT Minimize() override { return forward<&ISampleApplet::Minimize>(); }
  HRESULT CopyText(BSTR text, LONG format, LONG* written) override {
    return forward<&ISampleApplet::CopyText>(text, format, written);
  }
};

}  // namespace

void RegisterSampleInterfaces() {
  // The static's initializer runs on the first call only, even with several threads, so repeated
  // calls register nothing twice.
  static const bool once = [] {
    shell::RegisterAppletInterface();
    desc::registerInterface(ISampleApplet::descriptor());
    registerProxy<SampleProxy>();
    return true;
  }();
  (void)once;
}

}  // namespace sample
