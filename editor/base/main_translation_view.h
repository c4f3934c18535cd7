// The editor's main view, shared by both builds: the build's editor view with the main
// window's behaviour on top. It brings text in (inserting, marking sentence ends, normalising
// bilingual example text, loading and dropping files, text handed over by another program),
// starts and stops translation runs with their progress in the status bar, and answers the
// availability of every view command.
//
// The E-to-J build's class is CDAZadaView, the J-to-E build's CREVevaView; each is this
// template over its editor view. The main window is a CMainViewHost.
#pragma once

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <string>
#include <string_view>

#include "editor/base/line_model.h"
#include "editor/base/main_view_host.h"
#include "editor/base/main_view_text.h"
#include "editor/base/tran_editor_view.h"
#include "platform/text/cp932.h"
#include "platform/ui/command_table.h"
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
  }

  // ---- bringing text in ----
  // `ClearMarks`, then the character format becomes the control's default.
  virtual void ApplyCharFormat() {
    this->ClearMarks();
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

  TextFormat charFormat_;
  int displayMode_ = 0;
  int wordWrap_ = 1;

 private:
  void WireMainCommands();
  void OnMarkSentences();
  void OnAcceptCommandText();
};

}  // namespace editor

#include "editor/base/main_translation_view_impl.h"
