/*
 * Describes the two macro helper interfaces to the COM layer and supplies the proxies that forward
 * their calls. Both interfaces inherit the same six methods, so one descriptor template and one
 * proxy template serve them, differing only in IID and name. RegisterHaltInterfaces makes both
 * known to the runtime.
 */
#include "popup/contract/halt_itf.h"

namespace popup {

using namespace platform::com;

namespace {

// The function-local statics exist once per I, so each interface gets its own descriptor. The
// methods point at IHaltInterface members, which lets the same table fit both; the numbers are the
// dispids callers use and must stay as they are.
template <class I>
const desc::Interface& HaltDescriptor(const char* name) {
  static constexpr desc::Method methods[] = {
      desc::method<&IHaltInterface::StartTranslation>("StartTranslation", 1),
      desc::method<&IHaltInterface::StopTranslation>("StopTranslation", 2),
      desc::method<&IHaltInterface::ExecuteTranslation>("ExecuteTranslation", 3, desc::Retval),
      desc::method<&IHaltInterface::GetTranslatedText>("GetTranslatedText", 4, desc::Retval),
      desc::method<&IHaltInterface::SetTitle>("SetTitle", 5),
      desc::method<&IHaltInterface::SetGenerateMode>("SetGenerateMode", 6),
  };
  static const desc::Interface d{I::iid, name, &shell::IAppletInterface::descriptor(), methods};
  return d;
}

// The base class depends on I, so forward has to be reached through this->template. Each override
// passes its arguments on unchanged.
template <class I>
class HaltProxy final : public shell::AppletProxy<I> {
 public:
  using shell::AppletProxy<I>::AppletProxy;
  HRESULT StartTranslation(LONG length) override {
    return this->template forward<&IHaltInterface::StartTranslation>(length);
  }
  HRESULT StopTranslation() override { return this->template forward<&IHaltInterface::StopTranslation>(); }
  HRESULT ExecuteTranslation(BSTR source, LONG* status) override {
    return this->template forward<&IHaltInterface::ExecuteTranslation>(source, status);
  }
  HRESULT GetTranslatedText(BSTR* text) override {
    return this->template forward<&IHaltInterface::GetTranslatedText>(text);
  }
  HRESULT SetTitle(BSTR title) override { return this->template forward<&IHaltInterface::SetTitle>(title); }
  HRESULT SetGenerateMode(LONG mode) override {
    return this->template forward<&IHaltInterface::SetGenerateMode>(mode);
  }
};

}  // namespace

const desc::Interface& IVzhalt::descriptor() { return HaltDescriptor<IVzhalt>("IVzhalt"); }
const desc::Interface& ITzhalt::descriptor() { return HaltDescriptor<ITzhalt>("ITzhalt"); }

void RegisterHaltInterfaces() {
  // Initialising a local static runs the lambda once, even when several threads arrive together;
  // later calls skip it.
  static const bool once = [] {
    shell::RegisterAppletInterface();
    desc::registerInterface(IVzhalt::descriptor());
    desc::registerInterface(ITzhalt::descriptor());
    registerProxy<HaltProxy<IVzhalt>>();
    registerProxy<HaltProxy<ITzhalt>>();
    return true;
  }();
  (void)once;
}

}  // namespace popup
