/*
 * Describes ITTSCom to the COM layer and supplies the proxy that carries its calls to another
 * process. The method table and the proxy both follow the interface declaration, so a change to a
 * method there has to be made in both.
 */
#include "speech/contract/tts_interface.h"

#include "platform/com/proxy.h"

namespace tts {

using namespace platform::com;

// The dispatch ids have gaps (3 is followed by 6) and are part of the contract: renumbering would
// break callers that use them. Retval marks methods whose last parameter is the result.
const desc::Interface& ITTSCom::descriptor() {
  static constexpr desc::Method methods[] = {
      desc::method<&ITTSCom::TTSInitialize>("TTSInitialize", 1, desc::Retval),
      desc::method<&ITTSCom::TTSSpeak>("TTSSpeak", 2),
      desc::method<&ITTSCom::TTSIsSpeak>("TTSIsSpeak", 3, desc::Retval),
      desc::method<&ITTSCom::TTSStop>("TTSStop", 6),
      desc::method<&ITTSCom::TTSTerminate>("TTSTerminate", 7),
      desc::method<&ITTSCom::TTSSetProperty>("TTSSetProperty", 10),
  };
  static const desc::Interface d{iid, "ITTSCom", &desc::dispatchBase(), methods};
  return d;
}

namespace {

class TtsProxy final : public DualProxy<ITTSCom> {
 public:
  using DualProxy::DualProxy;
  HRESULT TTSInitialize(LONG* status) override { return forward<&ITTSCom::TTSInitialize>(status); }
  HRESULT TTSSpeak(BSTR text) override { return forward<&ITTSCom::TTSSpeak>(text); }
  HRESULT TTSIsSpeak(LONG* speaking) override { return forward<&ITTSCom::TTSIsSpeak>(speaking); }
  HRESULT TTSStop() override { return forward<&ITTSCom::TTSStop>(); }
  HRESULT TTSTerminate() override { return forward<&ITTSCom::TTSTerminate>(); }
  HRESULT TTSSetProperty() override { return forward<&ITTSCom::TTSSetProperty>(); }
};

}  // namespace

// The static's initialiser runs once, even with several threads calling, so repeated calls
// register nothing twice.
void RegisterTtsInterface() {
  static const bool once = [] {
    desc::registerInterface(ITTSCom::descriptor());
    registerProxy<TtsProxy>();
    return true;
  }();
  (void)once;
}

}  // namespace tts
