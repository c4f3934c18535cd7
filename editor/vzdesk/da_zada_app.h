// The program vzdesk, the E-to-J translation editor: an applet (one instance, the registration
// switches, the applet object CDAZada for the panel, the hot keys and other programs), the
// companion programs probed at start-up, the document with its auto-save file and the main
// window.
#pragma once

#include <QPointer>
#include <memory>

#include "editor/base/desk_companions.h"
#include "editor/vzdesk/da_zada_doc.h"
#include "editor/vzdesk/main_frame.h"
#include "shell/applet/applet_application.h"

namespace editor {

shell::AppletDefinition VzdeskDefinition();

class CDAZadaApp : public shell::AppletApplication {
  Q_OBJECT

 public:
  CDAZadaApp(int& argc, char** argv);
  ~CDAZadaApp() override;

  static CDAZadaApp* Current() { return qobject_cast<CDAZadaApp*>(AppletApplication::Current()); }
  CMainFrame* Frame() const { return frame_; }
  CDAZadaDoc* Document() const { return document_.get(); }
  const CompanionProbe& Companions() const { return companions_; }

  // Brings the editor up, then hands the text to the main view to be appended and translated.
  shell::HRESULT OnCommand(shell::LONG command, const std::string& text) override;
  shell::HRESULT OnPanelCommand(shell::LONG command, const std::string& text) override {
    return OnCommand(command, text);
  }

 protected:
  bool OnAppletStart() override;
  QWidget* CreateMainWindow() override;
  void ShowMainWindow(QWidget* window) override;
  bool OnIdle(long count) override;
  int SelfTest() override;
  void OnAppletExit() override;

 private:
  CompanionProbe companions_;
  std::unique_ptr<CDAZadaDoc> document_;
  // The window goes when it is closed (its engine client's parts with it, so that nothing keeps
  // the program once its clients are gone).
  QPointer<CMainFrame> frame_;
};

}  // namespace editor
