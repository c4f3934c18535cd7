// CMainFrame: the browser's one main window. It makes the engine wrappers and the speech, lays
// out the word box tool bar, the detail pane and the hit list (split left and right or top and
// bottom), routes the edit, font, speech and dictionary-tool commands by the focused pane, runs
// every lookup request, keeps its layout, history and engine states in the profile and shuts
// everything down once, in order.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "lexview/focus_cycle.h"
#include "lexview/frame_settings.h"
#include "platform/desktop/clipboard.h"
#include "platform/ui/frame.h"
#include "platform/ui/profile.h"

class QSplitter;

namespace platform::ui {
class StatusBar;
}

namespace lexview {

class CDoubleList;
class CEJDictionary;
class CJEDictionary;
class CPlainView;
class CTTSKernel;
class CWordToolBar;

// What the window is made with: which engines the program found, how it reaches them, and the
// desktop services it uses (tests give their own).
struct BrowserSetup {
  bool ejEnginePresent = false;
  bool jeEnginePresent = false;
  std::function<std::unique_ptr<CEJDictionary>()> makeEjDictionary;  // null: vzclient's
  std::function<std::unique_ptr<CJEDictionary>()> makeJeDictionary;  // null: tzclient's
  std::function<std::unique_ptr<CTTSKernel>()> makeSpeech;           // null: the desktop's
  platform::desktop::Clipboard* clipboard = nullptr;
  platform::desktop::ClipboardFormat privateFormat = 0;
  // Whether a component's server is installed, and starting an applet with Show and an empty
  // Command (1 on success).
  std::function<bool(const char* progId)> componentPresent;
  std::function<int(const char16_t* progId)> launchApplet;
};

class CMainFrame : public platform::ui::Frame {
  Q_OBJECT

 public:
  // The window, or null when no engine wrapper could be made (or the speech failed oddly).
  static std::unique_ptr<CMainFrame> Create(BrowserSetup setup, platform::ui::Profile profile);
  ~CMainFrame() override;

  // The lookup request of every source (code page 932).
  void LookupText(const std::string& text);
  void SetWordBoxText(const std::string& text);
  // A text dropped on the window or the detail pane.
  void LookupDropped(const std::string& text);
  // The idle check of the automatic lookup: whether a lookup is still due.
  bool IdleCheck();
  // The window comes up: restored when minimised, else hidden and shown, then in front.
  void BringUp();
  // Runs once; for the session's end too (then the window stays, without its engines).
  void Shutdown();

  CDoubleList* HitList() const { return hitList_; }
  CPlainView* DetailPane() const { return detailPane_; }
  CWordToolBar* ToolBar() const { return toolBar_; }
  QSplitter* Splitter() const { return splitter_; }
  Pane FocusedPane() const { return focusedPane_; }
  CEJDictionary* EjDictionary() const { return ejDictionary_.get(); }
  CJEDictionary* JeDictionary() const { return jeDictionary_.get(); }
  CTTSKernel* Speech() const { return speech_.get(); }
  SplitDirection ShownSplit() const { return splitDirection_; }
  SplitDirection RequestedSplit() const { return requestedSplitDirection_; }
  platform::ui::Profile& GetProfile() { return profile_; }
  // Whether the browser's own mark is on the clipboard (a drop is then refused).
  bool ClipboardHoldsOwnText() const;
  // Puts text on the clipboard with the browser's private format.
  bool CopyText(const std::string& cp932);
  // The word box's menu 135 at `global`.
  void OpenWordBoxMenu(const QPoint& global);
  // The detail pane's menu 131 at `global`.
  void OpenDetailMenu(const QPoint& global);
  // Moves the focus to a pane, as the focus cycle does.
  void FocusPane(Pane pane);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CMainFrame(BrowserSetup setup, platform::ui::Profile profile);
  bool Make();
  void MakeCommands();
  void MakeMenus();
  void MakeToolBar();
  void MakeClient();
  void Place();
  void NormaliseAndShow(const std::string& text, bool selectAll);
  bool DropAllowed() const;
  std::string FocusedSpeechText() const;
  bool FocusedHasSelection() const;
  void Speak();
  void StartEjUserDictionaryEditor();
  void ShowJeSettings();
  void ChooseDetailFont();
  void ChooseListFont();
  void KeepPanesApart();
  void SaveSettings();

  BrowserSetup setup_;
  platform::ui::Profile profile_;
  std::unique_ptr<CEJDictionary> ejDictionary_;
  std::unique_ptr<CJEDictionary> jeDictionary_;
  std::unique_ptr<CTTSKernel> speech_;
  int ejButtonState_ = kEngineUnknown;
  int speechButtonState_ = kEngineUnknown;
  CWordToolBar* toolBar_ = nullptr;
  platform::ui::StatusBar* statusBar_ = nullptr;
  QSplitter* splitter_ = nullptr;
  CPlainView* detailPane_ = nullptr;
  CDoubleList* hitList_ = nullptr;
  SplitDirection splitDirection_ = kSplitLeftRight;
  SplitDirection requestedSplitDirection_ = kSplitLeftRight;
  Pane focusedPane_ = kPaneNone;
  bool shutDown_ = false;
  bool movingSplitter_ = false;
  std::unique_ptr<class QTimer> lookupTimer_;
};

}  // namespace lexview
