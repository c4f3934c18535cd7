// The members of CMainTranslationView (included by its header).
#pragma once

#include <fstream>
#include <iterator>

#include "editor/base/main_translation_view.h"

namespace editor {

namespace main_view_detail {

// Gives the main view its commands for a translation run and its two ways of taking in text from
// outside. A dropped file goes from OnDropFiles through LoadFile, text handed over by another
// program from OnAcceptCommandText through TranslateCommandText. Where a run is wanted, both
// select the text first and then post ID_TRANSLATE, so the selection is in place when the wired
// command starts the run. TranslateText passes the request to the base view and turns its result
// into status text, progress or a beep.
inline QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
constexpr uint32_t kPlainBeep = 0xFFFFFFFF;
// The longest path a dropped file may have.
constexpr int kMaxDropPath = 260;

}  // namespace main_view_detail

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::WireMainCommands() {
  platform::ui::CommandTable& t = this->Commands();
  using platform::ui::CommandUi;
  t.OnCommand(ID_TRANSLATE, [this] { StartRun(); });
  t.OnUpdate(ID_TRANSLATE, [this](CommandUi& u) { u.Enable(CanTranslate()); });
  t.OnCommand(kTranslateAllId, [this] {
    this->SetSel(0, -1);
    this->Commands().Post(ID_TRANSLATE);
  });
  t.OnUpdate(kTranslateAllId, [this](CommandUi& u) { u.Enable(CanTranslate()); });
  t.OnCommand(ID_TRANSLATE_STOP, [this] { this->AbortRun(); });
  t.OnUpdate(ID_TRANSLATE_STOP, [this](CommandUi& u) { u.Enable(CanStop()); });
  t.OnCommand(ID_MARK_SENTENCES, [this] { OnMarkSentences(); });
  // Besides its own state, this update handler keeps the E-to-J tool button in step: it is drawn
  // indeterminate while marking is unavailable.
  t.OnUpdate(ID_MARK_SENTENCES, [this](CommandUi& u) {
    const bool available = CanMarkSentences();
    u.Enable(available);
    if constexpr (kDirection == Direction::kEToJ) {
      if (CMainViewHost* host = Host()) host->SetToolButtonIndeterminate(ID_MARK_SENTENCES, !available);
    }
  });
  t.OnCommand(ID_ACCEPT_COMMAND_TEXT, [this] { OnAcceptCommandText(); });
  if constexpr (kDirection == Direction::kJToE)
    t.OnUpdate(ID_CHECK_TRANSLATION_JE, [this](CommandUi& u) { u.Enable(this->HasSelection()); });
}

// Puts the text in at the chosen place by moving the selection there, then restores the selection
// saved at the start. `range` receives the inserted piece, measured by what InsertionText returned
// and not by `text`: 12 bytes put in at 40 give 40 to 52.
template <class EditorView, Direction kDirection>
int CMainTranslationView<EditorView, kDirection>::InsertText(std::string_view text, int place,
                                                             CTextRange& range) {
  this->HideCaretNested();
  CharRange saved;
  this->SaveSelection(saved);
  const std::string inserted = InsertionText(text, place);
  int at = 0;
  switch (place) {
    case kInsertAtStart:
      at = 0;
      break;
    case kInsertAtSelection:
      at = saved.cpMin;
      break;
    case kInsertAtUnit: {
      CTextRange unit(this);
      // When no unit is found at the selection's start, the text is appended instead.
      at = unit.SelectUnitAt(saved.cpMin) ? unit.GetStart() : this->GetTextLength();
      break;
    }
    default:
      at = this->GetTextLength();
      break;
  }
  this->SetSel(at, at);
  this->ReplaceSel(inserted, true);
  range.SetCtrl(this);
  range.SetRange(at, at + static_cast<int>(inserted.size()));
  this->RestoreSelection(saved);
  this->ShowCaretNested();
  return 1;
}

// Returns 1 when the text is in the view. A file that cannot be read throws CFileException to the
// caller, because reading happens before the try block; a failure after that returns 0.
template <class EditorView, Direction kDirection>
int CMainTranslationView<EditorView, kDirection>::LoadFile(const std::string& path) {
  this->ClearMarks();
  std::string bytes;
  {
    // Binary mode keeps the line ends as they are in the file, and the block closes the file
    // before the view's text is touched.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CFileException(path);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) throw CFileException(path);
  }
  CMainViewHost* host = Host();
  bool locked = false;
  try {
    this->LockUpdate();
    locked = true;
    if (IsRtfPath(path)) {
      // Its text is kept, its formatting is not.
      std::optional<std::string> text = RtfPlainText(bytes);
      if (!text) {
        this->UnlockUpdate();
        return 0;
      }
      this->SetWindowText(*text);
      this->ApplyColors();
      ApplyCharFormat();
    } else {
      this->SetWindowText(PlainFileText(std::move(bytes)));
    }
    std::string whole = this->GetWindowText();
    if (host && host->AutoVantel()) MarkSentences(whole);
    this->SetWindowText(whole);
    // Cleared before the call, so that an exception from UnlockUpdate does not make the handler
    // below unlock a second time.
    locked = false;
    this->UnlockUpdate();
    if (host && host->AutoTrans()) {
      this->SetSel(0, -1);
      this->Commands().Post(ID_TRANSLATE);
    } else {
      this->SetSel(0, 0);
    }
    return 1;
  } catch (...) {
    if (locked) this->UnlockUpdate();
    return 0;
  }
}

template <class EditorView, Direction kDirection>
int CMainTranslationView<EditorView, kDirection>::TranslateCommandText(std::string_view text) {
  if (text.empty()) return 1;
  std::string marked(text);
  MarkSentences(marked);
  CTextRange range(this);
  InsertText(marked, kInsertAtEnd, range);
  // InsertText has put the old selection back, so the new piece must be selected here before the
  // command is posted.
  this->SetSel(range.GetStart(), range.GetEnd());
  this->Commands().Post(ID_TRANSLATE);
  return 1;
}

// Hands the base view's result on unchanged. J-to-E tells busy, started and failed apart; E-to-J
// takes a positive result as started and beeps for the rest.
template <class EditorView, Direction kDirection>
int CMainTranslationView<EditorView, kDirection>::TranslateText(const std::string& text) {
  const int r = EditorView::TranslateText(text);
  if constexpr (kDirection == Direction::kJToE) {
    if (r == kTranslateBusy) {
      HideProgress();
      SetStatusText(
          main_view_detail::Text("翻訳エンジンは他からの要求を処理しています。しばらくお待ちください。"));
      return r;
    }
    if (r == kTranslateStarted) {
      SetStatusText(QString());
      ShowProgress(this->RunProgressPercent());
    } else {
      platform::ui::MessageBeep(main_view_detail::kPlainBeep);
    }
    return r;
  }
  if (r > 0)
    ShowProgress(this->RunProgressPercent());
  else
    platform::ui::MessageBeep(main_view_detail::kPlainBeep);
  return r;
}

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnMarkSentences() {
  // Checked again here, so that the command changes nothing if it arrives while marking is
  // unavailable.
  if (!CanMarkSentences()) return;
  CTextRange range = this->SelectionRange();
  range.SelectUnits();
  std::string text = range.GetText();
  MarkSentences(text);
  int growth = 0;
  range.Replace(text, growth);
}

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnAcceptCommandText() {
  CMainViewHost* host = Host();
  if (host) host->BringEditorToFront();
  QWidget* main = this->window();
  // A view that cannot accept text, or a disabled window, answers with a beep; an empty text is
  // passed over silently.
  if (CanAcceptText() && main && main->isEnabled()) {
    const std::string text = host ? host->PendingCommandText() : std::string();
    if (!text.empty()) TranslateCommandText(text);
  } else {
    platform::ui::MessageBeep(main_view_detail::kPlainBeep);
  }
}

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnDropFiles(const QStringList& paths) {
  using namespace platform::ui;
  // The checks run from cheapest to most intrusive: the user is asked about losing the text after
  // the drop is known to hold exactly one file.
  if (!this->IsIdle() || this->IsExtractMode()) {
    MessageBeep(MB_OK);
    return;
  }
  if (paths.size() > 1) {
    AfxMessageBox(main_view_detail::Text("複数ファイルのドロップはできません。"));
    return;
  }
  if (paths.isEmpty()) return;
  if (this->HasText()) {
    const int answer =
        MessageBox(this,
                   main_view_detail::Text(
                       "ファイルを読み込むと現在のテキストは失われます。\r\n読み込んでよろしいですか？"),
                   QString(), MB_YESNO | MB_ICONEXCLAMATION);
    if (answer != IDYES && answer != IDOK) return;
  }
  // The limit counts UTF-16 units before the conversion to UTF-8, so the resulting string can have
  // more than 260 bytes.
  const std::string path = paths.front().left(main_view_detail::kMaxDropPath).toStdString();
  try {
    LoadFile(path);
  } catch (const CFileException& e) {
    AfxMessageBox(QString::fromStdString(e.Path()) + main_view_detail::Text(" を読み込めませんでした。"),
                  MB_OK | MB_ICONEXCLAMATION);
  }
}

}  // namespace editor
