// The editor's colour dialog: any solid colour, opened on the current one, with the caption
// the caller names (the dialog's own when that is empty).
#pragma once

#include <QString>

#include "platform/ui/rich_text.h"

class QWidget;

namespace editor {

class CMyColorDlg {
 public:
  CMyColorDlg(platform::ui::COLORREF initial, QString title, QWidget* owner = nullptr);
  // IDOK with the chosen colour, IDCANCEL with the initial one kept.
  int DoModal();
  platform::ui::COLORREF GetColor() const { return color_; }

 private:
  platform::ui::COLORREF color_;
  QString title_;
  QWidget* owner_;
};

}  // namespace editor
