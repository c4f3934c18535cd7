/*
 * Draws the strip of adverb positions as a grid of twelve columns and lets a click in a column
 * choose its radio button. The button group holds the choice, and its ids are the column indexes,
 * so painting and hit testing work from the same number. A change of the choice or of the window's
 * activation only requests a repaint; the paint handler then works out afresh which column to
 * frame.
 */
#include "classic/analyzer/editor/windows/adverb_position_strip.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>

#include "platform/ui/dialog.h"

namespace classic {

namespace {

// The index here is the column, the button's id in the group and the offset of both control ids,
// so reordering the names changes what a stored choice means.
constexpr const char* kNames[AdverbPositionStrip::kPositions] = {
    "頻度", "その他", "手段", "様態", "場所の終点", "方向", "場所", "期間", "程度", "時", "時の終点", "観点"};
// Room around a column for its frame.
constexpr int kFrameMargin = 2;

}  // namespace

AdverbPositionStrip::AdverbPositionStrip(QWidget* parent)
    : QWidget(parent), buttons_(new QButtonGroup(this)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  // Two neighbouring frames reach 2 pixels each into the gap, so 6 pixels leave 2 between them.
  grid->setHorizontalSpacing(2 * kFrameMargin + 2);
  grid->addWidget(
      new QLabel(QString::fromUtf8("●←頻－そ－●－手－様－場－方－場－期－程－時－時－観→●"), this), 0, 0, 1,
      kPositions);
  for (int i = 0; i < kPositions; ++i) {
    QString vertical;
    // A line break after each character sets the name vertically; the last break is cut off below.
    for (QChar c : QString::fromUtf8(kNames[i])) vertical += QString(c) + "\n";
    vertical.chop(1);
    names_[i] = new QLabel(vertical, this);
    platform::ui::SetControlId(names_[i], 1511 + i);
    names_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    radios_[i] = new QRadioButton(this);
    platform::ui::SetControlId(radios_[i], 1207 + i);
    buttons_->addButton(radios_[i], i);
    grid->addWidget(radios_[i], 1, i, Qt::AlignHCenter);
    grid->addWidget(names_[i], 2, i);
  }
  // idToggled also fires when code checks a button, so the frame follows choices that no click
  // made.
  connect(buttons_, &QButtonGroup::idToggled, this, [this] { update(); });
}

// checkedId() is itself -1 when no button is checked, so both reasons for drawing no frame give
// the same value.
int AdverbPositionStrip::FramedColumn() const {
  const QWidget* top = window();
  return top && top->isActiveWindow() ? buttons_->checkedId() : -1;
}

QRect AdverbPositionStrip::ColumnRect(int column) const {
  const QRect r = radios_[column]->geometry().united(names_[column]->geometry());
  // The column is as wide as its widest part, and reaches from its button to the strip's foot.
  return QRect(r.left(), r.top(), r.width(), rect().bottom() - r.top() + 1)
      .adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, 0);
}

int AdverbPositionStrip::ColumnAt(const QPoint& point) const {
  for (int i = 0; i < kPositions; ++i)
    if (ColumnRect(i).contains(point)) return i;
  return -1;
}

void AdverbPositionStrip::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  const int framed = FramedColumn();
  if (framed < 0) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, so it is
  // shrunk to keep them inside the column.
  painter.drawRect(ColumnRect(framed).adjusted(0, 0, -1, -1));
}

void AdverbPositionStrip::mousePressEvent(QMouseEvent* event) {
  // The names let their clicks through to the strip; the buttons take their own.
  const int column = ColumnAt(event->position().toPoint());
  if (column >= 0 && event->button() == Qt::LeftButton) {
    // click() sends the button's clicked signals as a real press would, which setChecked() would
    // not.
    radios_[column]->click();
    radios_[column]->setFocus(Qt::MouseFocusReason);
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void AdverbPositionStrip::changeEvent(QEvent* event) {
  // The frame shows only while the dialog is the active window.
  if (event->type() == QEvent::ActivationChange) update();
  QWidget::changeEvent(event);
}

}  // namespace classic
