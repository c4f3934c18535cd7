#include "interp/quickref/number_edit.h"

#include <QKeyEvent>

#include "interp/common/ime.h"
#include "interp/quickref/decimal_text.h"

namespace quickref {

CNumberEdit::CNumberEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight);
  connect(this, &QLineEdit::textChanged, this, [this] { OnUpdate(); });
}

void CNumberEdit::SetValue(double value) { setText(QString::fromStdString(WriteDecimal(value))); }

bool CNumberEdit::GetText(QString* out) const {
  std::string text;
  if (!state_.GetText(&text)) return false;
  if (out) *out = QString::fromStdString(text);
  return true;
}

void CNumberEdit::keyPressEvent(QKeyEvent* event) {
  // Only what would be typed as a character is judged; keys without text (arrows, shortcuts
  // such as the paste key) go on, and what they bring in is set right afterwards.
  const QList<uint> typed = event->text().toUcs4();
  if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && typed.size() == 1 &&
      !state_.AcceptsTyped(typed[0])) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CNumberEdit::focusInEvent(QFocusEvent* event) {
  interp::ImeClose(this);
  QLineEdit::focusInEvent(event);
}

void CNumberEdit::OnUpdate() {
  if (updating_) return;
  std::string text = this->text().toStdString();
  int caret = cursorPosition();
  if (!state_.Changed(text, caret)) return;
  updating_ = true;
  setText(QString::fromStdString(text));
  setCursorPosition(caret);
  updating_ = false;
}

}  // namespace quickref
