// The editor's main window, shared by both builds over their engine frame and main view: the
// tool bar, the status bar with the run's progress, the sentence splitter, speech and the
// ambiguity browser's sink; the window's settings in the profile ("MainFrame"), reading a
// file into the main view, and the outside programs it starts (dictionary browsers, the user
// dictionary editor, speech). Each build's CMainFrame gives its command numbers, menus and
// tool bar buttons and adds its own tools.
#pragma once

#include <QCloseEvent>
#include <QMenuBar>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/amb_browser_sink.h"
#include "editor/base/desk_companions.h"
#include "editor/base/main_document.h"
#include "editor/base/main_view_host.h"
#include "editor/base/recent_file_list.h"
#include "editor/base/sentence_splitter.h"
#include "platform/desktop/clipboard.h"
#include "platform/desktop/speech.h"
#include "platform/ui/command_table.h"
#include "platform/ui/menus.h"
#include "platform/ui/placement.h"
#include "platform/ui/status_bar.h"
#include "shell/applet/main_tool_bar.h"

namespace editor {

// What differs between the two builds' main windows besides their menus and buttons.
struct DeskBuild {
  Direction direction;
  const char* title;     // the caption, UTF-8
  const char* helpFile;  // "vzdesk.hlp"
  int lexviewBrowser;    // the browser commands: vtlexview's, then the Scrivel browser's
  int scrivelBrowser;
  int settings;       // the translation settings
  int ambiguityShow;  // the ambiguity browser
  int speak, stopSpeaking, speechSettings;
};

inline constexpr int ID_INSERT_EXAMPLE = 209;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_HELP_CONTENTS = 57667;
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;
inline constexpr int kRecentFileCount = 4;

template <class EngineFrame, class View>
class CDeskFrame : public EngineFrame, public CMainViewHost {
 public:
  CDeskFrame(const DeskBuild& build, const CompanionProbe& companions, QWidget* parent = nullptr);
  ~CDeskFrame() override;

  // The window's creation: false (the user has been told) when it cannot be used.
  virtual bool CreateFrame();
  // The window's end: once, before the window goes.
  virtual void DestroyFrame();

  View* MainView() const { return view_; }
  void SetDocument(CMainDocument* document) { document_ = document; }
  CMainDocument* Document() const { return document_; }
  platform::ui::CommandTable& FrameCommands() { return *commands_; }
  shell::MainToolBar* MainToolBar() const { return toolBar_; }
  CAmbBrowserSink& AmbiguitySink() { return sink_; }
  const CompanionPresence& Companions() const { return companions_.now; }

  // ---- what the window keeps ----
  void SetReady(bool ready) { ready_ = ready; }
  bool IsReady() const { return ready_; }
  int GetDefaultBrowser() const { return defaultBrowser_; }
  bool GetAutoVantel() const { return autoVantel_ != 0; }
  bool GetAutoTrans() const { return autoTrans_ != 0; }
  std::string GetPendingText() const { return pendingText_; }
  void SetPendingText(std::string text) { pendingText_ = std::move(text); }

  // Adapts the menu bar to the companions found.
  virtual void BuildMenus();
  virtual bool CreateVantel();
  virtual void ReleaseVantel();
  // The rectangle to open in: false (and (0, 100), 500 by 350) without a saved placement.
  virtual bool InitialRect(platform::ui::WindowRect& rect);
  virtual bool CreateSpeak();
  virtual void ReleaseSpeak();
  bool HasSpeech() const { return speechReady_; }
  platform::desktop::Speech* Speech() const { return speech_.get(); }
  // The default browser's item of `menu` becomes the submenu of both browsers.
  void AddBrowserItems(QMenu* menu) override;
  // Starts a dictionary browser with the selection (or shown); a beep when it is not there.
  virtual void OnBrowser(int id);
  virtual void OnFileOpen();
  // The files last read or saved, the File menu's numbered items above its exit item.
  const CRecentFileList& RecentFiles() const { return recentFiles_; }
  void AddRecentFile(const std::string& path);
  // Reads the recent file at `index` (after the same question as File Open); one that cannot be
  // read is told and leaves the list.
  void OnOpenRecentFile(int index);
  // The end of the user's session: false (the end is to be cancelled) when the document's
  // question for unsaved work is cancelled; otherwise the window closes, keeping the text, and
  // true. The question is asked only when `mayAsk` (the session manager lets the program ask).
  virtual bool QueryEndSession(bool mayAsk);

  // ---- CMainViewHost ----
  platform::ui::StatusBar* MainStatusBar() override { return statusBar_; }
  std::string SplitSentences(std::string_view text) override { return splitter_.Split(text); }
  std::string PendingCommandText() const override { return pendingText_; }
  bool AutoVantel() const override { return autoVantel_ != 0; }
  bool AutoTrans() const override { return autoTrans_ != 0; }
  void BringEditorToFront() override;
  void SetToolButtonIndeterminate(int id, bool on) override;
  EditorPresence Presence() const override;
  platform::desktop::Clipboard* MainClipboard() override;

 protected:
  // The build's menu bar and tool bar buttons (their default row is every button).
  virtual std::vector<platform::ui::MenuItem> MenuLayout() const = 0;
  virtual std::vector<platform::ui::ToolButton> ToolButtons() const = 0;
  virtual const shell::ToolBarLabel* ToolBarLabels() const = 0;
  // The build's buttons of absent tools beside the common ones.
  virtual void AdjustToolBar(shell::ToolBarAdjustment& /*adjustment*/) {}
  // The build's own items once the common ones are in place (before the bar is redrawn).
  virtual void BuildOwnMenus() {}
  // The build's commands beside the common ones.
  virtual void WireOwnCommands() {}
  // The browser submenu (menu 137): vtlexview's and the Scrivel browser's items.
  virtual QMenu* MakeBrowserMenu(QWidget* parent);

  void closeEvent(QCloseEvent* event) override;
  // The menu of the menu bar at `index`, or null.
  QMenu* BarMenu(int index) const;
  // Inserts `menu` before the last menu of the bar.
  void InsertBeforeLastMenu(QMenu* menu);
  void Beep();

  DeskBuild build_;
  CompanionProbe companions_;
  View* view_ = nullptr;
  CMainDocument* document_ = nullptr;
  platform::ui::CommandTable* commands_;
  platform::ui::StatusBar* statusBar_ = nullptr;
  shell::MainToolBar* toolBar_ = nullptr;
  CSentenceSplitter splitter_;
  CAmbBrowserSink sink_;
  std::unique_ptr<platform::desktop::Speech> speech_;
  bool speechReady_ = false;
  bool ready_ = false;
  bool destroyed_ = false;
  std::string pendingText_;
  QString title_;
  int defaultBrowser_;
  int autoVantel_ = 1;
  int autoTrans_ = 0;
  CRecentFileList recentFiles_{kRecentFileCount};

 private:
  // Puts the recent files into the File menu, above its exit item.
  void ShowRecentFiles();
  // Whether the text may be replaced by a file's (asked when there is text).
  bool ConfirmReplaceText();
  void ReadFileIntoView(const std::string& path);
  QAction* recentSeparator_ = nullptr;
  void WireCommands();
  void OnInsertExample();
  void OnSpeak();
};

}  // namespace editor

#include "editor/base/desk_frame_impl.h"
