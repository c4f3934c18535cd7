/*
 * Puts the focus on the input before it opens or closes the input method, and sends the focus
 * notice ahead of Qt's own handling.
 */
#include "interp/interpreter/input_edit.h"

#include "interp/common/ime.h"

namespace interp {

CInputEdit::CInputEdit(QWidget* parent) : QLineEdit(parent) {}

void CInputEdit::SetImeMode(int mode) {
  setFocus(Qt::OtherFocusReason);
  if (mode == 1)
    ImeOpenNative(this);
  else
    ImeClose(this);
}

void CInputEdit::FocusInput() {
  setFocus(Qt::OtherFocusReason);
  // With no direction source set, the input method is closed.
  if (direction_ && direction_() == 1)
    ImeOpenNative(this);
  else
    ImeClose(this);
}

void CInputEdit::focusInEvent(QFocusEvent* event) {
  if (focusNotice_) focusNotice_();
  QLineEdit::focusInEvent(event);
}

}  // namespace interp
