// CMainFrame, the editor's main window: the entry list, its menus (with the old import when the
// exporter vzmigrate can be created), the tool bar with its labels, the status bar, and its place
// on the screen kept in the profile as "WindowPos".
#pragma once

#include <string>

#include "platform/ui/frame.h"
#include "platform/ui/profile.h"
#include "wordbook/user_dict_entry_cache.h"

namespace platform::ui {
class StatusBar;
}  // namespace platform::ui
namespace shell {
class MainToolBar;
}  // namespace shell

namespace wordbook {

class CVZUserDictEditorView;

// Whether the exporter of old dictionaries can be created (it is then released at once).
bool OldDictionaryExporterAvailable();

class CMainFrame : public platform::ui::Frame {
  Q_OBJECT

 public:
  // `withOldImport`: the File menu splits the import into the text file and the old dictionary.
  CMainFrame(UserDictEntryCache& cache, const std::string& systemDictionaryPath,
             platform::ui::Profile& profile, bool withOldImport, QWidget* parent = nullptr);
  ~CMainFrame() override;

  CVZUserDictEditorView* View() const { return view_; }
  shell::MainToolBar* ToolBar() const { return toolBar_; }
  bool WithOldImport() const { return withOldImport_; }
  // The window's place before it is shown: the stored one, or the default.
  void PlaceWindow();
  void OnAppAbout();
  // Help topics: the program's help with its finder.
  void OnHelpTopics();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void SavePlace();

  platform::ui::Profile& profile_;
  bool withOldImport_;
  CVZUserDictEditorView* view_ = nullptr;
  shell::MainToolBar* toolBar_ = nullptr;
  platform::ui::StatusBar* statusBar_ = nullptr;
  bool saved_ = false;
};

}  // namespace wordbook
