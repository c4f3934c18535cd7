/*
 * Prepares one file request in the constructor and reuses it for each showing, with the two check
 * boxes mirrored in public fields.
 */
#include "editor/base/open_dialog.h"

#include "platform/ui/message_boxes.h"

namespace editor {

namespace ui = platform::ui;

COpenDialog::COpenDialog() {
  request_.open = true;
  request_.title = QStringLiteral("どのファイルを読み込みますか？");
  request_.filter =
      QStringLiteral("テキストファイル (*.txt;*.rtf)|*.txt; *.rtf|すべてのファイル (*.*)|*.*||");
  request_.defaultExtension = QStringLiteral("txt");
  request_.flags = ui::OFN_HIDEREADONLY | ui::OFN_FILEMUSTEXIST;
  request_.checkGroup = QStringLiteral("読み込んだ後に");
  request_.checkTexts = {QStringLiteral("文末判定する"), QStringLiteral("翻訳する")};
}

int COpenDialog::DoModal(QWidget* owner) {
  request_.checks = {markSentences != 0, translate != 0};
  // Index 0 is the first of checkTexts. The handler holds `this`, so it is cleared once the dialog
  // returns.
  request_.onCheck = [this](int index, bool on) { (index == 0 ? markSentences : translate) = on ? 1 : 0; };
  const ui::FileDialogResult result = ui::CommonDialogs::Current().ChooseFile(owner, request_);
  request_.onCheck = nullptr;
  if (!result.ok || result.Path().isEmpty()) return ui::IDCANCEL;
  // A cancelled dialog does not get here and keeps the earlier path.
  path_ = result.Path();
  return ui::IDOK;
}

}  // namespace editor
