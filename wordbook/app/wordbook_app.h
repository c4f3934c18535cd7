// The program vzwordbook, a GUI program and the local server of its applet class CVzwordbook
// (the shell framework's start-up: one instance per user with a second start handing over to
// the first, RegServer/UnregServer, the class object, the window made at once by hand and on
// Show or Command under COM). Its document finds and opens the user dictionary the E-to-J
// settings name; the main window shows it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "shell/applet/applet_application.h"
#include "wordbook/user_dict_editor_doc.h"

namespace platform::desktop {
class WindowList;
}

namespace wordbook {

class CMainFrame;

class CVzwordbookApp : public shell::AppletApplication {
  Q_OBJECT

 public:
  CVzwordbookApp(int& argc, char** argv);
  ~CVzwordbookApp() override;

  static CVzwordbookApp* Instance();

  CMainFrame* Frame() const { return frame_.get(); }

  // Show and Command of the applet object: the program to the front; a word that is not empty
  // goes to the list (looked up, or offered as a new entry's headword) while the list takes
  // input. PanelCommand does nothing.
  shell::HRESULT OnCommand(shell::LONG command, const std::string& word) override;
  shell::HRESULT OnPanelCommand(shell::LONG command, const std::string& text) override;

 protected:
  bool OnAppletStart() override;
  QWidget* CreateMainWindow() override;
  void ShowMainWindow(QWidget* window) override;
  int SelfTest() override;

 private:
  // The entry dialog is a window of this program on the desktop, as the main window is.
  void AnnounceDialog(QWidget* dialog, bool shown);

  std::unique_ptr<EditorMessages> messages_;
  std::unique_ptr<CVZUserDictEditorDoc> doc_;
  // The self-test's own dictionary, in a folder of its own.
  std::filesystem::path selfTestFolder_;
  std::unique_ptr<UserDictEntryCache> selfTestCache_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<platform::desktop::WindowList> dialogWindows_;
  uint64_t announcedDialog_ = 0;
};

}  // namespace wordbook
