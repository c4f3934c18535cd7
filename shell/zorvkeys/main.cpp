// zorvkeys, the hot-key watcher: system-wide hot keys that launch the suite's components with
// the selection of the window the user works in.
#include <QTimer>
#include <cstdio>

#include "platform/com/activation.h"
#include "platform/com/registration.h"
#include "platform/com/server_module.h"
#include "platform/desktop/autostart.h"
#include "platform/desktop/services.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "shell/applet/applet_application.h"
#include "shell/applet/applet_object.h"
#include "shell/applet/server_switch.h"
#include "shell/contract/applet_classes.h"
#include "shell/contract/hot_key_controller_interface.h"
#include "shell/version/version_record.h"
#include "shell/zorvkeys/resident.h"
#include "shell/zorvkeys/watcher_dialog.h"

ZORV_VERSION_RECORD(zorvkeysVersionRecord, "041103a4", "1, 0, 1, 0", "Quorelホットキー監視制御", "zorvkeys");

namespace shell::zorvkeys {
namespace {

using namespace platform::com;
namespace ui = platform::ui;
namespace desktop = platform::desktop;

// Owns the desktop services and lends them to the WatcherDialog as plain pointers, so they have to
// stay alive while the dialog uses them. showAtStart_ carries the choice between a shown and a
// hidden start.
class ZorvkeysApp final : public AppletApplication {
 public:
  ZorvkeysApp(int& argc, char** argv, const AppletDefinition& d, bool showAtStart)
      : AppletApplication(argc, argv, d), showAtStart_(showAtStart) {}

  // Null until the window has been made, and still null when its Start failed, so callers test it.
  // The cast holds because CreateMainWindow returns a WatcherDialog or null.
  WatcherDialog* Watcher() const { return static_cast<WatcherDialog*>(MainWindow()); }

  HRESULT OnShow() override {
    // Only the request that makes the window shows it; a later one leaves its visibility alone.
    if (!Watcher()) {
      EnsureMainWindow();
      // Asked again because CreateMainWindow answers null when the watcher could not start.
      if (showAtStart_ && Watcher()) Watcher()->ShowWatcher();
    }
    SetUserControl(true);
    return S_OK;
  }
  HRESULT OnPanelCommand(LONG, const std::string&) override { return OnShow(); }
  HRESULT OnCommand(LONG, const std::string&) override { return S_OK; }

  // Resident (non-zero) or not; off ends the watcher once its callers let go.
  HRESULT Running(LONG on, LONG* previous) {
    // Tested before anything changes, so a refused call leaves the log-in entry as it was.
    if (!previous) return E_POINTER;
    if (on) {
      *previous = SetResidentEntry(*run_, true, platform::com::programPath()) ? 1 : 0;
      // Cleared before the window is made, since OnShow and ShowMainWindow show it only while this
      // is set. Nothing sets it again.
      showAtStart_ = false;
      if (!Watcher()) EnsureMainWindow();  // hidden: it registers the keys
      SetUserControl(true);
      return S_OK;
    }
    // With a window the dialog drops the entry itself; without one it is removed here. Either way
    // the caller gets the state from before the call.
    if (WatcherDialog* w = Watcher()) {
      *previous = w->SetResident(false) ? 1 : 0;  // posts the exit
    } else {
      *previous = SetResidentEntry(*run_, false, platform::com::programPath()) ? 1 : 0;
    }
    // Nothing holds the program once the window is gone and the caller lets go.
    SetUserControl(false);
    return S_OK;
  }

 protected:
  bool OnAppletStart() override {
    autostart_ = desktop::OpenAutostart();
    run_ = std::make_unique<desktop::RunValue>(*autostart_);
    hotKeys_ = desktop::OpenHotKeys();
    keyboard_ = desktop::OpenKeyboard();
    tray_ = desktop::OpenTray();
    AddScenario("watcher", [this] {
      if (Watcher()) Watcher()->ShowWatcher();
    });
    AddScenario("settings", [this] {
      if (!Watcher()) return;
      Watcher()->ShowWatcher();
      // Runs from the event loop after this callback has returned. With the watcher as context
      // object, Qt drops the call if the window is destroyed first.
      QTimer::singleShot(0, Watcher(), [w = Watcher()] { w->OpenSettings(); });
    });
    return true;
  }
  QWidget* CreateMainWindow() override {
    ComPtr<IZorvSSniffer> grabber;
    RegisterSelectionSnifferInterface();
    CLSID clsid;
    // The grabber is optional: when the class is not registered or cannot be created, the watcher
    // is built without it.
    if (SUCCEEDED(CLSIDFromProgID(kSelectionSnifferProgId, &clsid)))
      CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IZorvSSniffer::iid, grabber.putVoid());
    WatcherServices s{&GetProfile(),
                      &Clipboard(),
                      hotKeys_.get(),
                      keyboard_.get(),
                      tray_.get(),
                      run_.get(),
                      platform::com::programPath()};
    auto* watcher = new WatcherDialog(s, grabber);
    // Nothing else owns the dialog yet, so a failed start deletes it here; the null answer keeps
    // Watcher() null.
    if (!watcher->Start()) {
      delete watcher;
      ui::AfxMessageBox(QStringLiteral("原因不明のエラーが発生しました。再度インストールしてください。"));
      return nullptr;
    }
    watcher->onExit = [this] {
      // The window is gone: the program ends now, or once its clients let go.
      SetUserControl(false);
      // While clients still hold locks nothing quits here. The zero timer lets the exit handler
      // return before quit() runs.
      if (ServerModule::process().lockCount() <= 0) QTimer::singleShot(0, this, [] { quit(); });
    };
    return watcher;
  }
  void ShowMainWindow(QWidget* window) override {
    if (showAtStart_) static_cast<WatcherDialog*>(window)->ShowWatcher();
  }
  int SelfTest() override {
    WatcherDialog* w = Watcher();
    if (!w || !w->isVisible()) {
      std::fprintf(stderr, "zorvkeys: the watcher's window is not shown\n");
      return 1;
    }
    return 0;
  }

 private:
  bool showAtStart_;
  // Declared before run_, which is built on it: members are destroyed in reverse order, so run_
  // goes first.
  std::unique_ptr<desktop::Autostart> autostart_;
  std::unique_ptr<desktop::RunValue> run_;
  std::unique_ptr<desktop::HotKeys> hotKeys_;
  std::unique_ptr<desktop::Keyboard> keyboard_;
  std::unique_ptr<desktop::Tray> tray_;
};

ZorvkeysApp& App() { return *static_cast<ZorvkeysApp*>(AppletApplication::Current()); }

// Keeps no state of its own: each controller object forwards to the one application, so clients
// share the same watcher.
class CZorvHkController final : public AppletObject<CZorvHkController, IZorvHkController> {
 public:
  HRESULT Running(LONG on, LONG* previous) override { return App().Running(on, previous); }
};

const desc::Interface* const kTypeLibrary[] = {
    &IZorvHkController::descriptor(), &IAppletInterface::descriptor(), &version::IZorvVersion::descriptor()};

AppletDefinition Definition() {
  AppletDefinition d;
  d.registration.ids = kZorvkeysClass;
  d.registration.program = "zorvkeys";
  d.registration.classDescription = "ZorvHkController Class";
  d.registration.libId = guid("{D712AEC1-A455-11D2-89C5-00E0292B5B69}");
  d.registration.libName = "ZORVKEYSLib";
  d.registration.libHelp = "zorvkeys 1.0 Type Library";
  d.registration.interfaces = kTypeLibrary;
  d.registration.displayName = platform::text::Utf8ToCp932("Quorelホットキー監視制御");
  d.classObject = &MakeAppletClassObject<CZorvHkController>;
  d.registerInterfaces = &RegisterHotKeyControllerInterface;
  d.panelStart = PanelStart::kNever;
  return d;
}

}  // namespace
}  // namespace shell::zorvkeys

// FindSwitch's answer is compared with zero because position 0 is a match too.
int main(int argc, char** argv) {
  // "/Run" (the log-in entry's start) starts the watcher hidden.
  const bool run = shell::FindSwitch(shell::JoinArguments(argc, argv), {"Run"}) >= 0;
  shell::zorvkeys::ZorvkeysApp app(argc, argv, shell::zorvkeys::Definition(), !run);
  return app.Run();
}
