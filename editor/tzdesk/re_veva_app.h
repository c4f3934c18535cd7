// The program tzdesk, the J-to-E translation editor: an applet (one instance, the registration
// switches, the applet object CREVeva for the panel, the hot keys and other programs), the
// companion programs probed at start-up, the document with its auto-save file and the main
// window.
#pragma once

#include <QPointer>
#include <memory>

#include "editor/base/desk_companions.h"
#include "editor/tzdesk/main_frame.h"
#include "editor/tzdesk/re_veva_doc.h"
#include "shell/applet/applet_application.h"

namespace editor::tzdesk {

shell::AppletDefinition TzdeskDefinition();

class CREVevaApp : public shell::AppletApplication {
  Q_OBJECT

 public:
  CREVevaApp(int& argc, char** argv);
  ~CREVevaApp() override;

  CMainFrame* Frame() const { return frame_; }
  CREVevaDoc* Document() const { return document_.get(); }

  // The J-to-E editor comes up restored in every case (a maximised window too).
  shell::HRESULT OnShow() override;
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
  void OpenMenu(const QString& title, bool firstSubmenu);

  CompanionProbe companions_;
  std::unique_ptr<CREVevaDoc> document_;
  // The window goes when it is closed (its engine client's parts with it, so that nothing keeps
  // the program once its clients are gone).
  QPointer<CMainFrame> frame_;
};

}  // namespace editor::tzdesk
