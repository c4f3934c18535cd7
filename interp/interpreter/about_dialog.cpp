/*
 * Shows the program's picture in two ways: as a dialog that a left click ends, and as a frameless
 * splash that closes itself after a timeout. The dialog leaves painting to a CDibStatic child,
 * while the splash loads and paints the picture itself. The static current_ pointer, set on
 * construction and cleared on destruction, limits the splash to one at a time.
 */
#include "interp/interpreter/about_dialog.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "interp/common/dib_palette.h"
#include "interp/common/dib_static.h"
#include "interp/interpreter/dialog_model.h"

namespace interp {

CAboutDlg::CAboutDlg(QWidget* parent) : Dialog(parent) {
  setWindowTitle(QString::fromUtf8("バージョン情報"));
  picture_ = new CDibStatic(this, kBitmapSplash);
  // The picture covers the whole dialog, so presses land on it first and are caught there.
  picture_->installEventFilter(this);
  const QSize size = picture_->sizeHint().isEmpty() ? QSize(360, 200) : picture_->sizeHint();
  picture_->setGeometry(QRect(QPoint(0, 0), size));
  setFixedSize(size);
}

void CAboutDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) EndDialog(platform::ui::IDOK);
}

bool CAboutDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture_ && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    EndDialog(platform::ui::IDOK);
    // Consumed here; otherwise the press would pass on to the dialog, whose mousePressEvent would
    // call EndDialog again.
    return true;
  }
  return Dialog::eventFilter(watched, event);
}

CSplashWnd::CSplashWnd(QWidget* owner) : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setCursor(Qt::ArrowCursor);
  current_ = this;
}

CSplashWnd::~CSplashWnd() {
  if (current_ == this) current_ = nullptr;
}

bool CSplashWnd::ShowSplashScreen(QWidget* owner) {
  if (current_) return true;
  auto* splash = new CSplashWnd(owner);
  LogicalPalette palette;
  if (!LoadDibWithPalette(PictureResource(kBitmapSplash), splash->picture_, palette)) {
    // The constructor has already set current_; the destructor resets it, so a later call can try
    // again.
    delete splash;
    return false;
  }
  splash->setFixedSize(splash->picture_.size());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    splash->move(area.center() - QPoint(splash->width() / 2, splash->height() / 2));
  }
  splash->show();
  // With the splash as context, the timer is dropped if the splash goes first. The owner is its
  // parent and destroys it too, so a non-null `owner` is still alive when this runs. Closing
  // deletes the splash through WA_DeleteOnClose.
  QTimer::singleShot(kTimeoutMs, splash, [splash, owner] {
    splash->close();
    if (owner) owner->update();
  });
  return true;
}

void CSplashWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

}  // namespace interp
