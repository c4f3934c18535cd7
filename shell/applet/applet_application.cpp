#include "shell/applet/applet_application.h"

#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "platform/com/activation.h"
#include "platform/com/registration.h"
#include "platform/com/server_module.h"
#include "platform/desktop/services.h"
#include "platform/text/cp932.h"
#include "platform/ui/native_window.h"
#include "shell/applet/com_error_text.h"
#include "shell/applet/launch_applet.h"
#include "shell/applet/server_switch.h"
#include "shell/contract/applet_interface.h"

namespace shell {

namespace com = platform::com;
namespace desktop = platform::desktop;

namespace {

// The start-up's message when COM cannot be set up on the GUI thread.
constexpr char kOleInitFailed[] =
    "OLE の初期化に失敗しました。OLE ﾗｲﾌﾞﾗﾘが正しいﾊﾞｰｼﾞｮﾝのものか確認してください。";

std::string CommandLineOf(const QStringList& arguments) {
  std::string line;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (i > 1) line += ' ';
    line += arguments[i].toStdString();
  }
  return line;
}

}  // namespace

AppletApplication::AppletApplication(int& argc, char** argv, const AppletDefinition& definition)
    : platform::ui::Application(argc, argv, definition.registration.program), definition_(definition) {
  // The end comes when the main window is closed and no client holds an object, or, for a
  // start by COM, when the last client lets go: not with the last window alone.
  setQuitOnLastWindowClosed(false);
  connect(this, &QGuiApplication::lastWindowClosed, this, &AppletApplication::LastWindowClosed);
  const bool selfTest = CommandLine().selfTest;
  SetAppletMessagePresenter([this, selfTest](const std::string& text) {
    const QString shown = QString::fromStdString(platform::text::Cp932ToUtf8(text));
    // Nobody answers a box in a self-test.
    if (selfTest) {
      std::fprintf(stderr, "%s\n", shown.toStdString().c_str());
      return;
    }
    QMessageBox::warning(MainWindow(), applicationName(), shown);
  });
}

AppletApplication::~AppletApplication() {
  SetAppletMessagePresenter(nullptr);
  com::ServerModule::process().setZeroHandler(nullptr);
}

AppletApplication* AppletApplication::Current() { return qobject_cast<AppletApplication*>(instance()); }

bool AppletApplication::InitInstance() {
  if (StartApplet()) return true;
  if (exitCode_ < 0) exitCode_ = 1;
  return false;
}

bool AppletApplication::StartApplet() {
  const AppletRegistration& reg = definition_.registration;
  // 1. One process per program and user: a second start brings the first to the front.
  if (definition_.singleInstance && !TakeInstanceMutex(reg.ids.stem)) {
    if (InitializeCom()) ShowRunningInstance(reg.ids.clsid);
    exitCode_ = 0;
    return false;
  }
  // 2. COM on the GUI thread, then the registration switches.
  if (!InitializeCom()) {
    ShowAppletMessage(platform::text::Utf8ToCp932(kOleInitFailed));
    return false;
  }
  RegisterAppletInterface();
  if (definition_.registerInterfaces) definition_.registerInterfaces();
  switch (FindServerSwitch(CommandLineOf(arguments()))) {
    case ServerSwitch::kRegServer:
      exitCode_ = com::SUCCEEDED(RegisterApplet(reg, com::programPath())) ? 0 : 1;
      return false;
    case ServerSwitch::kUnregServer:
      exitCode_ = com::SUCCEEDED(UnregisterApplet(reg)) ? 0 : 1;
      return false;
    case ServerSwitch::kNone:
      break;
  }
  // The class object, so that a second start and other programs reach this one from now on,
  // whether or not the window can be made.
  if (definition_.classObject) {
    com::ComPtr<com::IClassFactory> factory = definition_.classObject();
    const com::DWORD use = definition_.singleUse ? com::REGCLS_SINGLEUSE : com::REGCLS_MULTIPLEUSE;
    com::HRESULT hr = com::CoRegisterClassObject(reg.ids.clsid, factory.get(), com::CLSCTX_LOCAL_SERVER, use,
                                                 &classCookie_);
    if (com::FAILED(hr)) {
      std::string text;
      ShowAppletMessage(FormatComError(nullptr, nullptr, hr, "CoRegisterClassObject", text));
      return false;
    }
  }
  com::ServerModule::process().setZeroHandler(
      [this] { QMetaObject::invokeMethod(this, &AppletApplication::QuitWhenUnused, Qt::QueuedConnection); });

  // 4, 5. The profile is the application's; the clipboard marks.
  const std::string stem = reg.ids.stem;
  selfFormat_ = desktop::RegisterClipboardFormat(stem + "_MySelf");
  if (definition_.noCleanupFormat) noCleanupFormat_ = desktop::RegisterClipboardFormat(stem + "_NoCleanup");
  if (!OnAppletStart()) return false;

  // 6. Started by COM: the window comes with Show or Command.
  startedByCom_ = CommandLine().embedding || CommandLine().automation;
  if (startedByCom_) return true;

  if (definition_.comOnlyMessage && !CommandLine().selfTest && CommandLine().scenario.empty()) {
    ShowAppletMessage(platform::text::Utf8ToCp932(definition_.comOnlyMessage));
    return false;
  }

  // 7. Started by hand: the window, and the operation panel beside it.
  userControl_ = true;
  QWidget* window = MakeMainWindow();
  if (!window) return false;
  if (definition_.panelStart == PanelStart::kBeforeShow) LaunchApplet(kOpdeckProgId, nullptr);
  ShowMainWindow(window);
  if (definition_.panelStart == PanelStart::kAfterShow) LaunchApplet(kOpdeckProgId, nullptr);
  if (CommandLine().selfTest) {
    QTimer::singleShot(0, this, [this] { exit(SelfTest()); });
  }
  return true;
}

int AppletApplication::ExitInstance(int code) {
  if (classCookie_) {
    OnAppletExit();
    using Suspend = com::HRESULT (*)();
    if (auto suspend = reinterpret_cast<Suspend>(com::lookupSystemExport("CoSuspendClassObjects"))) suspend();
    com::CoRevokeClassObject(classCookie_);
    classCookie_ = 0;
  }
  com::ServerModule::process().setZeroHandler(nullptr);
  if (announced_ && windows_) windows_->WithdrawOwnWindow(announced_);
  return exitCode_ >= 0 ? exitCode_ : code;
}

QWidget* AppletApplication::MakeMainWindow() {
  if (QWidget* existing = MainWindow()) return existing;
  QWidget* window = CreateMainWindow();
  if (!window) return nullptr;
  SetMainWindow(window);
  // The window's platform/win handle is what other programs are given; the desktop names the
  // window by it, so that the selection grabber never picks the window of its caller.
  if (!platform::ui::NativeWindow::Of(window))
    mainNative_ = std::make_unique<platform::ui::NativeWindow>(window, applicationName().toStdString());
  if (!windows_) windows_ = desktop::OpenWindowList();
  if (platform::ui::NativeWindow* native = platform::ui::NativeWindow::Of(window))
    announced_ =
        windows_->AnnounceOwnWindow(window->winId(), native->Handle(), window->windowTitle().toStdString());
  return window;
}

platform::win::HWND AppletApplication::MainWindowHandle() const {
  QWidget* window = MainWindow();
  platform::ui::NativeWindow* native = window ? platform::ui::NativeWindow::Of(window) : nullptr;
  return native ? native->Handle() : platform::win::HWND_NULL;
}

void AppletApplication::ShowMainWindow(QWidget* window) {
  window->show();
  window->update();
}

void AppletApplication::BringAppToFront() {
  QWidget* window = MakeMainWindow();
  if (!window) return;
  if (window->isMinimized()) {
    window->showNormal();
  } else {
    window->hide();
    window->show();
  }
  window->raise();
  window->activateWindow();
  ForegroundLater(window);
  userControl_ = true;
}

void AppletApplication::EnsureMainWindow() {
  if (!MainWindow()) {
    if (QWidget* window = MakeMainWindow()) window->hide();
  }
  userControl_ = true;
}

void AppletApplication::ForegroundLater(QWidget* window) {
  // The desktop is asked once the window is mapped, as another program (the one that called
  // Show) would ask, so that the window manager does not refuse the focus to a program the user
  // is not typing in.
  QPointer<QWidget> target(window);
  QTimer::singleShot(0, this, [this, target] {
    if (!target || !target->isVisible()) return;
    if (!windows_) windows_ = desktop::OpenWindowList();
    windows_->BringToFront(announced_ ? announced_ : target->winId());
  });
}

desktop::Clipboard& AppletApplication::Clipboard() {
  if (!clipboard_) clipboard_ = desktop::OpenClipboard();
  return *clipboard_;
}

HRESULT AppletApplication::OnShow() {
  BringAppToFront();
  return com::S_OK;
}

HRESULT AppletApplication::OnPanelCommand(LONG, const std::string&) { return com::S_OK; }
HRESULT AppletApplication::OnCommand(LONG, const std::string&) { return com::S_OK; }

int AppletApplication::SelfTest() {
  QWidget* window = MainWindow();
  return window && window->isVisible() ? 0 : 1;
}

void AppletApplication::LastWindowClosed() {
  // The user is done with the program; clients that still hold objects keep it for themselves.
  userControl_ = false;
  QuitWhenUnused();
}

void AppletApplication::QuitWhenUnused() {
  if (quitting_ || userControl_ || com::ServerModule::process().lockCount() > 0) return;
  quitting_ = true;
  // No new client may reach a class object of a process that is ending.
  using Suspend = com::HRESULT (*)();
  if (auto suspend = reinterpret_cast<Suspend>(com::lookupSystemExport("CoSuspendClassObjects"))) suspend();
  quit();
}

}  // namespace shell
