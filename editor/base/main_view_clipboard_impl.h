// The main view's clipboard exchange: other programs get the text without the source and
// target labels, the editor gets it back as it was copied (included by the view's header).
#pragma once

#include <QByteArray>

#include "editor/base/clipboard_text.h"
#include "editor/base/main_translation_view.h"
#include "platform/desktop/services.h"

namespace editor {

namespace main_view_detail {

// Moves text between the main view and the clipboard in two forms, one cleaned by ExtractLines and
// one raw. Copy, cut and the line copies build both and hand them to WriteClipboard, which stores
// them side by side under separate formats. Paste reads both forms and lets PasteText settle which
// one goes in. The format names are derived from kStem, so writer and reader must use the same
// stem to find each other's data. Reading and writing go through ViewClipboard, which picks the
// host's clipboard or the view's own.
inline platform::desktop::ClipboardFormat RegisteredFormat(const std::string& name) {
  return platform::desktop::RegisterClipboardFormat(name);
}

}  // namespace main_view_detail

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::WireClipboardCommands() {
  platform::ui::CommandTable& t = this->Commands();
  using platform::ui::CommandUi;
  // Copy, cut and paste keep the base view's availability; only what they do is this view's.
  t.OnCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
  t.OnCommand(ID_EDIT_CUT, [this] { OnEditCut(); });
  t.OnCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });
  t.OnCommand(ID_COPY_SOURCE, [this] { OnCopyLines(kExtractSource); });
  t.OnUpdate(ID_COPY_SOURCE, [this](CommandUi& u) { u.Enable(CanCopySource()); });
  t.OnCommand(ID_COPY_TARGET, [this] { OnCopyLines(kExtractTarget); });
  t.OnUpdate(ID_COPY_TARGET, [this](CommandUi& u) { u.Enable(CanCopyTarget()); });
  // The kinds are crossed on purpose: clearing the source lines means keeping the target lines,
  // and the other way round below.
  t.OnCommand(ID_CLEAR_SOURCE, [this] { OnKeepLines(kExtractTarget); });
  t.OnUpdate(ID_CLEAR_SOURCE, [this](CommandUi& u) { u.Enable(CanClearSource()); });
  t.OnCommand(ID_CLEAR_TARGET, [this] { OnKeepLines(kExtractSource); });
  t.OnUpdate(ID_CLEAR_TARGET, [this](CommandUi& u) { u.Enable(CanClearTarget()); });
  t.OnCommand(ID_EDIT_CLEAR_ALL, [this] { OnClearAll(); });
  t.OnUpdate(ID_EDIT_CLEAR_ALL, [this](CommandUi& u) { u.Enable(CanClearAll()); });
}

// The host is asked at each call and its clipboard comes first. The view's own is opened at the
// first need and then kept in ownClipboard_, even though the method is const.
template <class EditorView, Direction kDirection>
platform::desktop::Clipboard& CMainTranslationView<EditorView, kDirection>::ViewClipboard() const {
  if (CMainViewHost* host = Host())
    if (platform::desktop::Clipboard* clipboard = host->MainClipboard()) return *clipboard;
  if (!ownClipboard_) ownClipboard_ = platform::desktop::OpenClipboard();
  return *ownClipboard_;
}

// Passes all blocks in one Write. A format that could not be registered is 0 and its block is left
// out, so the plain text still goes through. The two private blocks carry their own closing NUL: a
// raw text of 3 bytes becomes 4.
template <class EditorView, Direction kDirection>
bool CMainTranslationView<EditorView, kDirection>::WriteClipboard(const std::string& cleaned,
                                                                  const std::string& raw) {
  using namespace platform::desktop;
  std::vector<ClipboardBlock> blocks{{CF_TEXT, cleaned}};
  if (ClipboardFormat f = main_view_detail::RegisteredFormat(NoCleanupFormatName(kStem)))
    blocks.push_back({f, raw + '\0'});
  if (ClipboardFormat f = main_view_detail::RegisteredFormat(SelfMarkFormatName(kStem)))
    blocks.push_back({f, std::string(kStem) + '\0'});
  return ViewClipboard().Write(blocks);
}

// Looks for the same two formats that OnEditPaste reads; either one is enough.
template <class EditorView, Direction kDirection>
bool CMainTranslationView<EditorView, kDirection>::ClipboardHasText() const {
  using namespace platform::desktop;
  Clipboard& clipboard = ViewClipboard();
  if (clipboard.Has(CF_TEXT)) return true;
  const ClipboardFormat raw = main_view_detail::RegisteredFormat(NoCleanupFormatName(kStem));
  return raw && clipboard.Has(raw);
}

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnEditCopy() {
  const std::string raw = this->GetSelText();
  std::string cleaned;
  this->ExtractLines(raw, cleaned, 0, true);
  WriteClipboard(cleaned, raw);
}

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnEditCut() {
  // The text must be read before the selection is removed; the extraction further down works on
  // this copy.
  const std::string raw = this->GetSelText();
  // The selection goes even when the clipboard cannot be written.
  this->Text().UserReplaceSel("", platform::ui::WM_CUT);
  std::string cleaned;
  this->ExtractLines(raw, cleaned, 0, true);
  WriteClipboard(cleaned, raw);
}

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnEditPaste() {
  using namespace platform::desktop;
  Clipboard& clipboard = ViewClipboard();
  const ClipboardFormat rawFormat = main_view_detail::RegisteredFormat(NoCleanupFormatName(kStem));
  const std::optional<std::string> raw = rawFormat ? clipboard.Read(rawFormat) : std::nullopt;
  const std::optional<std::string> text = PasteText(raw, clipboard.Read(CF_TEXT));
  // With nothing to paste the selection stays, instead of being replaced by an empty text.
  if (text && !text->empty()) this->Text().UserReplaceSel(*text, platform::ui::WM_PASTE);
}

// Widens the selection to units first, then extracts one kind of line twice. The raw form
// therefore holds just that kind too, but with its labels.
template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnCopyLines(int kind) {
  CharRange selection;
  this->SaveSelection(selection);
  CTextRange range(this);
  range.SelectUnitsBetween(selection.cpMin, selection.cpMax);
  const std::string text = range.GetText();
  std::string cleaned, raw;
  this->ExtractLines(text, cleaned, kind, true);
  this->ExtractLines(text, raw, kind, false);
  WriteClipboard(cleaned, raw);
}

// Works on the whole text whatever is selected. The lines that stay keep their labels, and an
// unchanged text is not written back.
template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnKeepLines(int keep) {
  const std::string whole = this->GetWindowText();
  std::string kept;
  this->ExtractLines(whole, kept, keep, false);
  if (kept == whole) return;
  CTextRange range(this, 0, this->GetTextLength());
  int growth = 0;
  range.Replace(kept, growth);
}

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnClearAll() {
  this->SetSelection(0, -1);
  this->ReplaceSel("", true);
}

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::keyPressEvent(QKeyEvent* event) {
  // The keys of copy, cut and paste run the view's commands, as the menu's accelerators do.
  const int id = event == QKeySequence::Copy    ? ID_EDIT_COPY
                 : event == QKeySequence::Cut   ? ID_EDIT_CUT
                 : event == QKeySequence::Paste ? ID_EDIT_PASTE
                                                : 0;
  // The event is accepted whatever the command does, so these keys do not reach the base view's
  // own clipboard handling.
  if (id) {
    this->Commands().Execute(id);
    event->accept();
    return;
  }
  EditorView::keyPressEvent(event);
}

// Qt calls this for the data of a drag as well as for its own copy, so the self mark is added here
// too, with the same content as in WriteClipboard. The caller owns the result.
template <class EditorView, Direction kDirection>
QMimeData* CMainTranslationView<EditorView, kDirection>::createMimeDataFromSelection() const {
  QMimeData* data = EditorView::createMimeDataFromSelection();
  const std::string mark = std::string(kStem) + '\0';
  // The size is given explicitly because the closing NUL is part of the mark; a plain C string
  // conversion would drop it.
  data->setData(QString::fromStdString(platform::desktop::MimeTypeOfFormatName(SelfMarkFormatName(kStem))),
                QByteArray(mark.data(), static_cast<qsizetype>(mark.size())));
  return data;
}

}  // namespace editor
