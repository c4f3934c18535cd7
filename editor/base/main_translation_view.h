// The editor's main view, shared by both builds: the build's editor view with the main
// window's behaviour on top. It brings text in (inserting, marking sentence ends, normalising
// bilingual example text, loading and dropping files, text handed over by another program),
// starts and stops translation runs with their progress in the status bar, and answers the
// availability of every view command.
//
// The E-to-J build's class is CDAZadaView, the J-to-E build's CREVevaView; each is this
// template over its editor view. The main window is a CMainViewHost.
#pragma once

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/base/font_manager.h"
#include "editor/base/line_model.h"
#include "editor/base/main_view_host.h"
#include "editor/base/main_view_text.h"
#include "editor/base/tran_editor_view.h"
#include "platform/desktop/clipboard.h"
#include "platform/text/cp932.h"
#include "platform/ui/command_table.h"
#include "platform/ui/menus.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/status_bar.h"

namespace editor {

// The main view's commands (the J-to-E build's differing numbers are named _JE).
inline constexpr int ID_TRANSLATE = 32771;
inline constexpr int ID_TRANSLATE_STOP = 32772;
inline constexpr int ID_MARK_SENTENCES = 32774;
inline constexpr int ID_TRANSLATE_ALL = 32831;
inline constexpr int ID_TRANSLATE_ALL_JE = 32801;
inline constexpr int ID_CHECK_TRANSLATION_JE = 33080;
inline constexpr int ID_ACCEPT_COMMAND_TEXT = 210;

// Word links, alternatives and the display (the J-to-E build's differing numbers are _JE).
inline constexpr int ID_SHOW_LINK = 32776;
inline constexpr int ID_REPLACE_WORD = 32777;
inline constexpr int ID_ALL_CANDIDATES = 107;
inline constexpr int ID_ALTERNATIVE_FIRST = 108;
inline constexpr int ID_ALTERNATIVE_LAST = 208;
inline constexpr int ID_REGISTER_SOURCE_WORD = 32830;
inline constexpr int ID_DICTIONARY_LOOKUP = 32775;
inline constexpr int ID_USER_DICTIONARY = 32784;
inline constexpr int ID_USER_DICTIONARY_JE = 32773;
inline constexpr int ID_DISPLAY_PAIRS = 32789;
inline constexpr int ID_DISPLAY_TARGET = 32790;
inline constexpr int ID_DISPLAY_SOURCE = 32791;
inline constexpr int ID_COLOR_FIRST = 32834;  // background, text, active sentence, linked word, reset
inline constexpr int ID_COLOR_FIRST_JE = 32806;
inline constexpr int ID_WORD_WRAP = 32839;
inline constexpr int ID_WORD_WRAP_JE = 32811;
inline constexpr int ID_FONT = 32778;
// Clipboard exchange.
inline constexpr int ID_COPY_SOURCE = 32785;
inline constexpr int ID_COPY_TARGET = 32786;
inline constexpr int ID_CLEAR_SOURCE = 32787;
inline constexpr int ID_CLEAR_TARGET = 32788;

// The menu of the alternatives shows at most this many.
inline constexpr int kMaxAlternativeItems = 10;
// The view's colours when nothing else is chosen (0x00BBGGRR).
inline constexpr COLORREF kDefaultBackColor = 0xFFFFFF;
inline constexpr COLORREF kDefaultTextColor = 0x000000;
inline constexpr COLORREF kDefaultMarkedColor = 0xFF0000;
inline constexpr COLORREF kDefaultWordColor = 0x0000FF;

// A file that could not be opened or read; the text stays as it was.
class CFileException : public std::exception {
 public:
  explicit CFileException(std::string path) : path_(std::move(path)) {}
  const char* what() const noexcept override { return "the file could not be read"; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

template <class EditorView, Direction kDirection>
class CMainTranslationView : public EditorView {
 public:
  explicit CMainTranslationView(QWidget* parent = nullptr) : EditorView(parent) {
    this->setAcceptDrops(true);
    WireMainCommands();
    WireDisplayCommands();
    WireClipboardCommands();
    LoadDisplaySettings();
  }
  ~CMainTranslationView() override { SaveDisplaySettings(); }

  // ---- bringing text in ----
  // `ClearMarks`, then the character format becomes the control's default.
  virtual void ApplyCharFormat() {
    this->ClearMarks();
    if (fontManager_.HasFont()) this->setFont(fontManager_.Font());
    this->SetDefaultFormat(charFormat_);
  }
  // Inserts text at `place` (kInsertAt*) as one undoable edit; `range` gets what was inserted.
  virtual int InsertText(std::string_view text, int place, CTextRange& range);
  // Replaces the text by a file's; 0 when the control cannot take it. Throws CFileException
  // when the file cannot be opened or read.
  virtual int LoadFile(const std::string& path);
  virtual std::string SplitSentences(std::string_view text) {
    CMainViewHost* host = Host();
    return host ? host->SplitSentences(text) : std::string();
  }
  virtual void MarkSentences(std::string& text) {
    editor::MarkSentences(text, EditorView::Lines(),
                          [this](std::string_view t) { return SplitSentences(t); });
  }
  virtual std::string NormalizeBilingualText(std::string_view text) {
    return editor::NormalizeBilingualText(text, EditorView::Lines());
  }
  // Appends text another program handed over and translates exactly that.
  virtual int TranslateCommandText(std::string_view text);

  // ---- availability ----
  bool Editable() const { return !this->IsExtractMode(); }
  virtual bool CanTranslate() const { return this->IsIdle() && Editable() && this->HasText(); }
  virtual bool CanAcceptText() const { return this->IsIdle() && Editable(); }
  virtual bool CanStop() const { return !this->IsIdle(); }
  virtual bool CanMarkSentences() const { return CanTranslate(); }
  virtual bool CanPairWords() { return this->IsIdle() && Editable() && this->IsCaretInMarkedBlock(); }
  virtual bool CanReplaceWord() { return CanPairWords(); }
  virtual bool CanCopySource() const { return this->IsIdle() && Editable() && this->HasSelection(); }
  virtual bool CanCopyTarget() const { return CanCopySource(); }
  virtual bool CanClearSource() const { return CanTranslate(); }
  virtual bool CanClearTarget() const { return CanTranslate(); }
  virtual bool CanClearAll() const { return CanTranslate(); }
  virtual bool CanChangeColours() const { return this->IsIdle(); }
  virtual bool CanToggleWordWrap() const { return this->IsIdle(); }

  // ---- the run, with its progress in the status bar ----
  bool StartRun() override {
    ShowProgress(0);
    return EditorView::StartRun();
  }
  void EndRun() override {
    EditorView::EndRun();
    HideProgress();
  }
  int TranslateText(const std::string& text) override;

  // ---- word links and alternatives ----
  // Ctrl+M: the word linked to the one at the caret; a beep when there is none.
  virtual void OnShowLink();
  // 1 when the word at the caret has alternatives (kept with the two words' texts), else 0.
  virtual int PrepareAlternatives();
  virtual void FillAlternativesMenu(QMenu* menu);
  // Turns the replace item of `menu` into the menu of the alternatives; 0 when there are none.
  virtual int AddAlternativesSubmenu(QMenu* menu);
  // E-to-J: the header word of the alternatives menu opens the word registration.
  virtual void AddRegisterWordSubmenu(QMenu* menu);
  // Ctrl+R: the alternatives menu under the word.
  virtual void OnReplaceWord();
  virtual void OnAlternative(int id);
  virtual void OnAllCandidates();
  virtual void OnRegisterSourceWord();
  // The view's pop-up menu at a screen point.
  virtual void ShowContextMenu(const QPoint& screen);

  // ---- display ----
  // 0 both languages, 1 source lines only, 2 target lines only.
  virtual void SetDisplayMode(int mode);
  int DisplayMode() const { return displayMode_; }
  // The colour dialog on `colour` under `title`; true (and `colour` changed) on OK.
  virtual bool ChooseColour(COLORREF& colour, const QString& title);
  // 0 background, 1 normal text, 2 active sentence, 3 linked word.
  virtual void OnChangeColour(int which);
  virtual void OnResetColours();
  virtual bool CanResetColours() const;
  virtual void OnWordWrap();
  bool WordWrap() const { return wordWrap_ != 0; }
  int WordWrapValue() const { return wordWrap_; }
  virtual void OnFont();
  CFontManager& FontManager() { return fontManager_; }

  // How the view's pop-up menus are shown (tests look at them instead): the chosen id or 0.
  using MenuTracker = std::function<int(QMenu*, const QPoint&)>;
  void SetMenuTracker(MenuTracker tracker) { menuTracker_ = std::move(tracker); }

  // ---- clipboard exchange ----
  virtual void OnEditCopy();
  virtual void OnEditCut();
  virtual void OnEditPaste();
  // kExtractSource or kExtractTarget lines of the selection's paragraphs.
  virtual void OnCopyLines(int kind);
  // Keeps only the lines of kind `keep` in the whole text.
  virtual void OnKeepLines(int keep);
  virtual void OnClearAll();
  bool ClipboardHasText() const override;
  // The program's name stem: the clipboard's mark and format names begin with it.
  static constexpr const char* kStem = kDirection == Direction::kEToJ ? "ZorvVzdesk" : "ZorvTzdesk";
  platform::desktop::Clipboard& ViewClipboard() const;

  static constexpr int kColorFirstId = kDirection == Direction::kEToJ ? ID_COLOR_FIRST : ID_COLOR_FIRST_JE;
  static constexpr int kWordWrapId = kDirection == Direction::kEToJ ? ID_WORD_WRAP : ID_WORD_WRAP_JE;
  static constexpr int kUserDictionaryId =
      kDirection == Direction::kEToJ ? ID_USER_DICTIONARY : ID_USER_DICTIONARY_JE;

  // ---- the main window's drop of files ----
  // Loads the one file dropped; a second file, a run or extract mode refuse it.
  virtual void OnDropFiles(const QStringList& paths);

  static constexpr int kTranslateAllId =
      kDirection == Direction::kEToJ ? ID_TRANSLATE_ALL : ID_TRANSLATE_ALL_JE;

  // The host of the view: the main window that holds it (null when it is in none).
  CMainViewHost* Host() const {
    for (QWidget* w = this->parentWidget(); w; w = w->parentWidget())
      if (auto* host = dynamic_cast<CMainViewHost*>(w)) return host;
    return nullptr;
  }
  TextFormat& CharFormat() { return charFormat_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;

  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->mimeData()->hasUrls())
      event->acceptProposedAction();
    else
      EditorView::dragEnterEvent(event);
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (event->mimeData()->hasUrls())
      event->acceptProposedAction();
    else
      EditorView::dragMoveEvent(event);
  }
  void dropEvent(QDropEvent* event) override {
    if (!event->mimeData()->hasUrls()) {
      EditorView::dropEvent(event);
      return;
    }
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) paths << url.toLocalFile();
    event->acceptProposedAction();
    OnDropFiles(paths);
  }

  void ShowProgress(int percent) {
    CMainViewHost* host = Host();
    if (auto* bar = host ? host->MainStatusBar() : nullptr) {
      bar->SetProgressRange(0, 100);
      bar->SetProgress(percent);
      bar->ShowProgress(true);
    }
  }
  void HideProgress() {
    CMainViewHost* host = Host();
    if (auto* bar = host ? host->MainStatusBar() : nullptr) {
      bar->SetProgressRange(0, 100);
      bar->SetProgress(0);
      bar->ShowProgress(false);
    }
  }
  void SetStatusText(const QString& text) {
    CMainViewHost* host = Host();
    if (auto* bar = host ? host->MainStatusBar() : nullptr) bar->SetPaneText(0, text);
  }

  void SetStatusBeep(const char* utf8);
  int TrackMenu(QMenu* menu, const QPoint& at) {
    return menuTracker_ ? menuTracker_(menu, at) : platform::ui::TrackPopupMenu(menu, at);
  }
  void ApplyWordWrap() { this->setLineWrapMode(wordWrap_ ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); }
  // Writes the cleaned text as CF_TEXT and the raw text under the raw-text format, with the mark.
  bool WriteClipboard(const std::string& cleaned, const std::string& raw);

  TextFormat charFormat_;
  int displayMode_ = 0;
  int wordWrap_ = 1;
  CFontManager fontManager_;
  MenuTracker menuTracker_;
  mutable std::unique_ptr<platform::desktop::Clipboard> ownClipboard_;

 private:
  void WireMainCommands();
  void WireDisplayCommands();
  void WireClipboardCommands();
  void LoadDisplaySettings();
  void SaveDisplaySettings();
  void OnMarkSentences();
  void OnAcceptCommandText();
};

}  // namespace editor

#include "editor/base/main_translation_view_impl.h"
#include "editor/base/main_view_clipboard_impl.h"
#include "editor/base/main_view_links_impl.h"
