/*
 * Moves text between a file and the view, and remembers the path it belongs to. The text and its
 * modified flag live in the view, so the document keeps no copy of either and without a view
 * counts as unmodified. Opening and saving both pass through Serialize, and they set the path and
 * clear the flag once the file work has succeeded.
 */
#include "editor/base/text_document.h"

#include "editor/base/pad_file.h"
#include "editor/base/sent_editor_view.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/text.h"

namespace editor {

namespace ui = platform::ui;

TextDocument::TextDocument() = default;
TextDocument::~TextDocument() = default;

std::string TextDocument::GetTitle() const {
  if (pathName_.empty()) return ui::ToCp932(QStringLiteral("無題"));
  const size_t slash = pathName_.find_last_of("\\/");
  return slash == std::string::npos ? pathName_ : pathName_.substr(slash + 1);
}

bool TextDocument::IsModified() const { return view_ && view_->Text().Modified(); }

void TextDocument::SetModifiedFlag(bool modified) {
  if (view_) view_->Text().SetModified(modified);
}

bool TextDocument::OnNewDocument() {
  pathName_.clear();
  if (view_) view_->SetWindowText({});
  SetModifiedFlag(false);
  return true;
}

bool TextDocument::OnOpenDocument(const std::string& path) {
  std::string bytes;
  if (ReadPadFile(path, bytes) != PadRead::kRead) {
    ui::AfxMessageBox(QStringLiteral("%1 を開けません。").arg(ui::FromCp932(path)), ui::MB_ICONEXCLAMATION);
    return false;
  }
  Serialize(false, bytes);
  pathName_ = path;
  // Cleared after the text is set, so that loading does not count as a change.
  SetModifiedFlag(false);
  return true;
}

bool TextDocument::OnSaveDocument(const std::string& path) {
  std::string bytes;
  Serialize(true, bytes);
  if (!WritePadFile(path, bytes)) {
    ui::AfxMessageBox(QStringLiteral("%1 に保存できません。").arg(ui::FromCp932(path)),
                      ui::MB_ICONEXCLAMATION);
    return false;
  }
  // Reached after a successful write, so a failed save keeps the old path and leaves the text
  // marked as changed.
  pathName_ = path;
  SetModifiedFlag(false);
  return true;
}

void TextDocument::OnCloseDocument() {}

// A failed save answers false and so stops the close, as cancel does; so does yes for a document
// without a file.
bool TextDocument::SaveModified() {
  if (!IsModified()) return true;
  const QString question = QStringLiteral("%1 への変更を保存しますか?").arg(ui::FromCp932(GetTitle()));
  switch (ui::AfxMessageBox(question, ui::MB_YESNOCANCEL | ui::MB_ICONEXCLAMATION)) {
    case ui::IDYES:
      return DoFileSave();
    case ui::IDNO:
      return true;
    default:
      return false;
  }
}

bool TextDocument::DoFileSave() { return !pathName_.empty() && OnSaveDocument(pathName_); }

void TextDocument::Serialize(bool storing, std::string& bytes) {
  if (!view_) return;
  if (storing)
    bytes = view_->GetWindowText();
  else
    view_->SetWindowText(bytes);
}

}  // namespace editor
