// The interpreter's one-line input area. It switches the input method with the direction of
// the conversation: open in native full-width mode for Japanese, closed for English.
#pragma once

#include <QLineEdit>
#include <functional>

namespace interp {

class CInputEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit CInputEdit(QWidget* parent = nullptr);

  /// Asks the dialog its direction: 1 when J-to-E, 0 when E-to-J.
  void SetDirectionSource(std::function<int()> direction) { direction_ = std::move(direction); }
  /// Called whenever the input takes the focus.
  void SetFocusNotice(std::function<void()> notice) { focusNotice_ = std::move(notice); }

  /// Focus to the input; the input method opened for mode 1, closed otherwise.
  virtual void SetImeMode(int mode);
  /// Focus to the input; the input method follows the dialog's direction.
  virtual void FocusInput();

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  std::function<int()> direction_;
  std::function<void()> focusNotice_;
};

}  // namespace interp
