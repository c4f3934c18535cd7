/*
 * Shows the run's progress or a message and passes on the stop click. The bar and the line occupy
 * the same place, so SetProgress and ShowMessageLine each hide one before showing the other. The
 * view knows nothing of the run: its owner registers the stop action through OnStop.
 */
#include "popup/halt/halt_view.h"

#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QToolButton>
#include <algorithm>

#include "platform/text/cp932.h"
#include "platform/ui/icons.h"

namespace popup {

HaltView::HaltView(QWidget* parent)
    : QWidget(parent),
      stopButton_(new QToolButton(this)),
      progress_(new QProgressBar(this)),
      message_(new QLineEdit(this)) {
  // The button face's colour behind everything.
  setAutoFillBackground(true);
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);

  stopButton_->setProperty("controlId", kStopButtonId);
  if (platform::ui::HasIcon(QStringLiteral("stop"))) {
    stopButton_->setIcon(platform::ui::Icon(QStringLiteral("stop")));
  } else {
    stopButton_->setText(QStringLiteral("×"));
  }
  stopButton_->setToolTip(QStringLiteral("中止"));
  connect(stopButton_, &QToolButton::clicked, this, [this] {
    // Calling an empty std::function throws, so a click before OnStop is ignored.
    if (stop_) stop_();
  });

  progress_->setProperty("controlId", kProgressId);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);

  message_->setProperty("controlId", kMessageLineId);
  message_->setReadOnly(true);
  message_->setAlignment(Qt::AlignCenter);
  message_->setFrame(false);
  message_->hide();
  Layout();
}

void HaltView::SetProgress(int position) {
  // Clamped, since QProgressBar ignores a value outside its range.
  progress_->setValue(std::clamp(position, 0, 100));
  message_->hide();
  progress_->show();
}

int HaltView::Progress() const { return progress_->value(); }

void HaltView::ShowMessageLine(const std::string& text) {
  message_->setText(QString::fromStdString(platform::text::Cp932ToUtf8(text)));
  progress_->hide();
  message_->show();
}

void HaltView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void HaltView::Layout() {
  const int w = width(), h = height();
  // At 300 by 50 the bar lies at (35, 20) and is 260 wide, leaving 5 pixels at the right. Below a
  // width of 40 the maximum with 0 prevents a negative width.
  stopButton_->setGeometry(0, 0, 30, h);
  stopButton_->setIconSize(QSize(std::min(24, h - 4), std::min(24, h - 4)));
  progress_->setGeometry(35, (h - 10) / 2, std::max(0, w - 40), 10);
  message_->setGeometry(35, (h - 15) / 2, std::max(0, w - 40), 15);
}

}  // namespace popup
