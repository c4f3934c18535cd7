// CLexel98App: the program vtlexview, a GUI program and the local server of its applet class
// (the shell framework's start-up: one instance, RegServer/UnregServer, the class object, the
// window made at once by hand and on Show or a command under COM). It finds the engines, makes
// the main window over those found, and hands the words of other programs to its lookup.
#pragma once

#include <QPointer>
#include <string>

#include "lexview/app/main_frame.h"
#include "shell/applet/applet_application.h"

namespace lexview {

class CLexel98App : public shell::AppletApplication {
  Q_OBJECT

 public:
  CLexel98App(int& argc, char** argv);

  static CLexel98App& Instance();

  // Show the window; a text that is not empty goes into the word box and is looked up.
  shell::HRESULT OnAppletCommand(const std::string& cp932);
  shell::HRESULT OnCommand(shell::LONG command, const std::string& text) override;
  shell::HRESULT OnPanelCommand(shell::LONG command, const std::string& text) override;

  CMainFrame* Frame() const { return frame_; }
  bool ejEnginePresent = false;
  bool jeEnginePresent = false;
  platform::desktop::ClipboardFormat privateFormat = 0;

 protected:
  bool OnAppletStart() override;
  QWidget* CreateMainWindow() override;
  void ShowMainWindow(QWidget* window) override;
  int SelfTest() override;
  bool OnIdle(long count) override;

 private:
  void AddScenarios();

  QPointer<CMainFrame> frame_;
};

}  // namespace lexview
