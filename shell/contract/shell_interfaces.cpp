// Descriptors and proxies of the interfaces the shell's servers offer to other programs.
#include "shell/contract/hot_key_controller_interface.h"
#include "shell/contract/selection_sniffer_interface.h"
#include "shell/contract/web_setup_interface.h"

namespace shell {

using namespace platform::com;

const desc::Interface& IZorvSSniffer::descriptor() {
  static constexpr desc::Method methods[] = {
      desc::method<&IZorvSSniffer::KeyboardEventCtrlC>("KeyboardEventCtrlC", 1),
  };
  // The base is the plain dispatch interface, not IAppletInterface, so the grabber offers neither
  // Show nor Command here.
  static const desc::Interface d{iid, "IZorvSSniffer", &desc::dispatchBase(), methods};
  return d;
}

const desc::Interface& IZorvHkController::descriptor() {
  // Retval marks bPrev as the call's result, so an automation caller passes only bRunning and gets
  // the previous state back.
  static constexpr desc::Method methods[] = {
      desc::method<&IZorvHkController::Running>("Running", 1, desc::Retval),
  };
  static const desc::Interface d{iid, "IZorvHkController", &IAppletInterface::descriptor(), methods};
  return d;
}

const desc::Interface& IVzwebsetup::descriptor() {
  // Getter and setter share dispid 1, as the two halves of one property do; the kind of access
  // tells them apart.
  static constexpr desc::Method methods[] = {
      desc::propget<&IVzwebsetup::get_Running>("Running", 1),
      desc::propput<&IVzwebsetup::put_Running>("Running", 1),
  };
  static const desc::Interface d{iid, "IVzwebsetup", &IAppletInterface::descriptor(), methods};
  return d;
}

namespace {

// Derives from DualProxy directly, because AppletProxy forwards GetVersion and Show, which
// IZorvSSniffer does not have.
class SnifferProxy final : public DualProxy<IZorvSSniffer> {
 public:
  using DualProxy::DualProxy;
  HRESULT KeyboardEventCtrlC(uint32_t window) override {
    return forward<&IZorvSSniffer::KeyboardEventCtrlC>(window);
  }
};

// Only Running is written out; AppletProxy forwards the members inherited from IAppletInterface.
class HotKeyControllerProxy final : public AppletProxy<IZorvHkController> {
 public:
  using AppletProxy::AppletProxy;
  HRESULT Running(LONG running, LONG* previous) override {
    return forward<&IZorvHkController::Running>(running, previous);
  }
};

class WebSetupProxy final : public AppletProxy<IVzwebsetup> {
 public:
  using AppletProxy::AppletProxy;
  HRESULT get_Running(LONG* value) override { return forward<&IVzwebsetup::get_Running>(value); }
  HRESULT put_Running(LONG value) override { return forward<&IVzwebsetup::put_Running>(value); }
};

}  // namespace

void RegisterSelectionSnifferInterface() {
  // No applet interface has to be registered first, as this one derives straight from IDispatch.
  static const bool once = [] {
    desc::registerInterface(IZorvSSniffer::descriptor());
    registerProxy<SnifferProxy>();
    return true;
  }();
  (void)once;
}

void RegisterHotKeyControllerInterface() {
  static const bool once = [] {
    // The base interface goes first. RegisterAppletInterface does its work only once, so this
    // function and RegisterWebSetupInterface can both call it in one process.
    RegisterAppletInterface();
    desc::registerInterface(IZorvHkController::descriptor());
    registerProxy<HotKeyControllerProxy>();
    return true;
  }();
  (void)once;
}

void RegisterWebSetupInterface() {
  // The work sits in the initialiser of a function-local static: a second call returns at once,
  // and one made meanwhile from another thread waits for the first.
  static const bool once = [] {
    RegisterAppletInterface();
    desc::registerInterface(IVzwebsetup::descriptor());
    registerProxy<WebSetupProxy>();
    return true;
  }();
  (void)once;
}

}  // namespace shell
