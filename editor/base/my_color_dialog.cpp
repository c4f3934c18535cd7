/*
 * Shows the platform's colour chooser on the current colour and keeps the pick only when the user
 * confirms.
 */
#include "editor/base/my_color_dialog.h"

#include <QColor>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_boxes.h"

namespace editor {

CMyColorDlg::CMyColorDlg(platform::ui::COLORREF initial, QString title, QWidget* owner)
    : color_(initial), title_(std::move(title)), owner_(owner) {}

int CMyColorDlg::DoModal() {
  // Red is the lowest byte: 0x00FF8040 opens as red 0x40, green 0x80, blue 0xFF. Cancelling leaves
  // color_ alone.
  QColor color(static_cast<int>(color_ & 0xFF), static_cast<int>((color_ >> 8) & 0xFF),
               static_cast<int>((color_ >> 16) & 0xFF));
  if (!platform::ui::CommonDialogs::Current().ChooseColor(owner_, title_, &color))
    return platform::ui::IDCANCEL;
  color_ = platform::ui::RGB(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                             static_cast<uint8_t>(color.blue()));
  return platform::ui::IDOK;
}

}  // namespace editor
