// The number-only field of the currency page: typed characters other than digits and one
// decimal point are dropped, and after every change the text is set right (see
// NumberEditState). Getting the focus closes the input method.
#pragma once

#include <QLineEdit>
#include <string>

#include "interp/quickref/number_edit_state.h"

namespace quickref {

class CNumberEdit : public QLineEdit {
 public:
  explicit CNumberEdit(QWidget* parent = nullptr);

  void SetText(const QString& text) { setText(text); }
  void SetValue(double value);
  /// The text and true when it is a number; false otherwise, the text kept as it is.
  bool GetText(QString* out) const;
  bool GetValue(double* out) const { return state_.GetValue(out); }
  static bool IsNumber(const QString& text) { return NumberEditState::IsNumber(text.toStdString()); }
  static bool IsNumberPrefix(const char* text) { return NumberEditState::IsNumberPrefix(text); }

  const NumberEditState& State() const { return state_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void OnUpdate();

  NumberEditState state_;
  bool updating_ = false;
};

}  // namespace quickref
