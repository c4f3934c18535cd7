// The about box (system menu 16) and the splash picture shown at the start: both show the
// program's picture; a click anywhere in the about box closes it.
#pragma once

#include <QWidget>

#include "platform/ui/dialog.h"

namespace interp {

class CDibStatic;

class CAboutDlg final : public platform::ui::Dialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CDibStatic* picture_ = nullptr;
};

/// The splash: a pop-up of the program's picture, centred, gone after 750 ms (one at a time).
class CSplashWnd final : public QWidget {
  Q_OBJECT

 public:
  /// Shows the splash over `owner` unless one is up; false when the picture cannot be had.
  static bool ShowSplashScreen(QWidget* owner);
  static CSplashWnd* Current() { return current_; }
  ~CSplashWnd() override;

  static constexpr int kTimeoutMs = 750;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit CSplashWnd(QWidget* owner);
  QImage picture_;
  static inline CSplashWnd* current_ = nullptr;
};

}  // namespace interp
