// The editor's file-open dialog: which text or RTF file to read, and two choices for what
// happens after it is read ("文末判定する": mark the sentence ends; "翻訳する": translate it).
// The caller sets markSentences and translate before showing the dialog and reads them back
// after; a click on either box is kept at once, so they hold the user's last choice even when
// the dialog is cancelled.
#pragma once

#include <QString>

#include "platform/ui/common_dialogs.h"

class QWidget;

namespace editor {

class COpenDialog {
 public:
  static constexpr int kMarkSentences = 1004;
  static constexpr int kTranslate = 1005;

  COpenDialog();

  // IDOK with a file chosen, IDCANCEL otherwise.
  int DoModal(QWidget* owner = nullptr);
  // The chosen file (an operating-system path), empty until a file is chosen.
  QString GetPathName() const { return path_; }
  const platform::ui::FileDialogRequest& Request() const { return request_; }

  int markSentences = 0;
  int translate = 0;

 private:
  platform::ui::FileDialogRequest request_;
  QString path_;
};

}  // namespace editor
