/*
 * Moves text between the view, the pad buffers in memory and the pads' files. Starting a document
 * loads the files into the buffers and shows the current one; closing it takes the view's text
 * into the current buffer and writes them all. Between these, switching pads passes through the
 * same store and show steps. With a pad count of 0 these steps do nothing and the base class's
 * behaviour is left.
 */
#include "editor/base/sent_editor_doc.h"

#include "editor/base/pad_file.h"
#include "editor/base/sent_editor_view.h"
#include "platform/ui/message_boxes.h"

namespace editor {

namespace ui = platform::ui;

CSentEditorDoc::CSentEditorDoc() = default;
CSentEditorDoc::~CSentEditorDoc() = default;

void CSentEditorDoc::SaveAllPads(bool storeCurrent) {
  if (padCount_ <= 0) return;
  if (storeCurrent) StoreCurrentPad();
  for (int i = 0; i < padCount_; ++i) {
    if (!SavePadFile(i, PadFilePath(i))) {
      ui::AfxMessageBox(QStringLiteral("自動保存ファイルに書き込めません。"), ui::MB_OK);
      return;
    }
  }
}

void CSentEditorDoc::LoadAllPads(bool show) {
  if (padCount_ <= 0) return;
  // The buffers must exist before the loop: ValidPad tests their number, and LoadPadFile would
  // fail for each pad without them.
  pads_.assign(static_cast<size_t>(padCount_), std::string());
  for (int i = 0; i < padCount_; ++i) {
    if (!LoadPadFile(i, PadFilePath(i))) {
      ui::AfxMessageBox(
          QStringLiteral("自動保存ファイルに異常が検出されました。パッド%1は初期化されます。").arg(i + 1),
          ui::MB_ICONINFORMATION);
    }
  }
  if (show) ShowCurrentPad();
}

std::string CSentEditorDoc::PadFilePath(int index) const {
  return PadFileName(UserDataFolder(), ProgramBaseName(), index + 1);
}

bool CSentEditorDoc::SavePadFile(int index, const std::string& path) {
  if (!ValidPad(index)) return false;
  return WritePadFile(path, pads_[static_cast<size_t>(index)]);
}

bool CSentEditorDoc::LoadPadFile(int index, const std::string& path) {
  if (!ValidPad(index)) return false;
  return ReadPadFile(path, pads_[static_cast<size_t>(index)]) != PadRead::kDamaged;
}

void CSentEditorDoc::SelectPad(int index) {
  if (index < 0 || index >= padCount_) return;
  // Stored while currentPad_ still names the old pad; afterwards the view's text would overwrite
  // the buffer of the new one.
  StoreCurrentPad();
  currentPad_ = index;
  ShowCurrentPad();
}

void CSentEditorDoc::StoreCurrentPad() {
  if (ValidPad(currentPad_) && GetView())
    pads_[static_cast<size_t>(currentPad_)] = GetView()->GetWindowText();
}

void CSentEditorDoc::ShowCurrentPad() {
  CSentEditorView* view = GetView();
  if (!ValidPad(currentPad_) || !view) return;
  // One drawing for the whole change.
  view->LockUpdate();
  view->SetWindowText(pads_[static_cast<size_t>(currentPad_)]);
  view->UnlockUpdate();
}

bool CSentEditorDoc::OnNewDocument() {
  const bool made = TextDocument::OnNewDocument();
  if (padCount_ > 0) LoadAllPads(true);
  return made;
}

void CSentEditorDoc::OnCloseDocument() {
  if (CSentEditorView* view = GetView()) view->CloseAnyFindDialog();
  // Storing reads the view's text, so it comes before the base class closes the document.
  if (padCount_ > 0) SaveAllPads(true);
  TextDocument::OnCloseDocument();
}

bool CSentEditorDoc::SaveModified() {
  // The pads keep the text: nothing to ask.
  if (padCount_ > 0) SetModifiedFlag(false);
  return TextDocument::SaveModified();
}

}  // namespace editor
