// The application object of every GUI program of the suite, which is at the same time a COM
// local server: one instance per user (a second start hands over to the first and ends), the
// registration switches, the applet's class object, the profile and the clipboard mark, the
// main window made at once when a user starts the program and only on Show or Command when COM
// does, and the operation panel started beside it.
//
//   class VzpopupApp : public shell::AppletApplication {
//    public:
//     using AppletApplication::AppletApplication;
//    protected:
//     QWidget* CreateMainWindow() override { return new PopupFrame; }
//     HRESULT OnCommand(LONG, const std::string& text) override { ... }
//   };
//   int main(int argc, char** argv) { VzpopupApp app(argc, argv, kVzpopupApplet); return app.Run(); }
#pragma once

#include <memory>
#include <string>

#include "platform/com/unknown.h"
#include "platform/desktop/clipboard.h"
#include "platform/ui/application.h"
#include "shell/applet/applet_registration.h"

namespace platform::desktop {
class WindowList;
}
namespace platform::ui {
class NativeWindow;
}

namespace shell {

using platform::com::HRESULT;
using platform::com::LONG;

// When a program started by hand starts the operation panel.
enum class PanelStart {
  kAfterShow,   // the pop-up translators: their window first
  kBeforeShow,  // the editors: the panel first, then their window in front
  kNever,       // the panel itself and the hot-key watcher
};

struct AppletDefinition {
  AppletRegistration registration;
  // Makes the class object of the program's applet class (MakeAppletClassObject<T>).
  platform::com::ComPtr<platform::com::IClassFactory> (*classObject)() = nullptr;
  // Registers the descriptors and proxies of the program's own interface; may be null.
  void (*registerInterfaces)() = nullptr;
  PanelStart panelStart = PanelStart::kAfterShow;
  // The editors also mark what they copy as not to be cleaned up ("<stem>_NoCleanup").
  bool noCleanupFormat = false;
  // The macro helpers: no single-instance mutex, a process of its own for each object a client
  // creates (the class object is single use), and no start by hand: without the Embedding or
  // Automation switch `comOnlyMessage` (UTF-8) is shown and the program ends ("--self-test"
  // and "--scenario" make and show the window instead).
  bool singleInstance = true;
  bool singleUse = false;
  const char* comOnlyMessage = nullptr;
};

class AppletApplication : public platform::ui::Application {
  Q_OBJECT

 public:
  // The profile is HKEY_CURRENT_USER\Software\Quorel\<registration.program>.
  AppletApplication(int& argc, char** argv, const AppletDefinition& definition);
  ~AppletApplication() override;

  // The running program's applet application (null in a program that has none).
  static AppletApplication* Current();

  const AppletDefinition& Definition() const { return definition_; }
  // Started by COM to serve its object (the Embedding or Automation switch).
  bool StartedByCom() const { return startedByCom_; }

  // The main window; when there is none, makes the document and its window (OnFileNew). When
  // the window is minimised it is restored, otherwise hidden and shown again; then it is raised
  // and made the foreground window, and the user controls the program (it stays after the last
  // client lets go).
  void BringAppToFront();
  // Makes the main window, hidden, when there is none; the user controls the program.
  void EnsureMainWindow();
  // The platform/win handle of the main window (HWND_NULL without one): what the program hands
  // to other processes as its frame window.
  platform::win::HWND MainWindowHandle() const;

  // The registered "<stem>_MySelf" format (and "<stem>_NoCleanup" for the editors; 0 otherwise).
  platform::desktop::ClipboardFormat SelfFormat() const { return selfFormat_; }
  platform::desktop::ClipboardFormat NoCleanupFormat() const { return noCleanupFormat_; }
  // The clipboard the program writes to and reads from.
  platform::desktop::Clipboard& Clipboard();

  // Whether the user controls the program: it then outlives its COM clients.
  bool UserControl() const { return userControl_; }
  void SetUserControl(bool on) { userControl_ = on; }

  // The applet object's methods land here, on the GUI thread; texts are code page 932.
  virtual HRESULT OnShow();
  virtual HRESULT OnPanelCommand(LONG command, const std::string& text);
  virtual HRESULT OnCommand(LONG command, const std::string& text);

 protected:
  // The program's own start-up, once the class object is registered, the profile is there and
  // the clipboard formats are registered; false ends the program.
  virtual bool OnAppletStart() { return true; }
  // The document template's work: makes the document and the main window, not yet shown; null
  // when that fails.
  virtual QWidget* CreateMainWindow() = 0;
  // Shows the main window of a start by hand (the editors also make it the foreground window).
  virtual void ShowMainWindow(QWidget* window);
  // "--self-test": runs once the window of a start by hand is up; its answer is the exit code.
  // The default checks that the main window is shown.
  virtual int SelfTest();
  // Before the class objects are withdrawn at the end.
  virtual void OnAppletExit() {}

 private:
  bool InitInstance() final;
  int ExitInstance(int code) final;
  bool StartApplet();
  QWidget* MakeMainWindow();
  void ForegroundLater(QWidget* window);
  void LastWindowClosed();
  void QuitWhenUnused();

  AppletDefinition definition_;
  bool startedByCom_ = false;
  bool userControl_ = false;
  bool quitting_ = false;
  int exitCode_ = -1;
  platform::com::DWORD classCookie_ = 0;
  platform::desktop::ClipboardFormat selfFormat_ = 0;
  platform::desktop::ClipboardFormat noCleanupFormat_ = 0;
  std::unique_ptr<platform::desktop::Clipboard> clipboard_;
  std::unique_ptr<platform::desktop::WindowList> windows_;
  std::unique_ptr<platform::ui::NativeWindow> mainNative_;
  uint64_t announced_ = 0;  // the main window's id on the desktop
};

}  // namespace shell
