/*
 * Paints one month as a table and answers tool tip requests for its holidays. The owner supplies
 * the cells through SetMonth and the tip rectangles separately, both in this widget's coordinates.
 * Painting reads only the stored month, while hovering reads only the tip list, so the owner must
 * refresh both when the month changes.
 */
#include "interp/quickref/calendar_grid.h"

#include <qdrawutil.h>

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace quickref {

QColor CellColour(std::uint32_t colour) {
  // Red sits in the lowest byte: 0x000000FF gives QColor(255, 0, 0).
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

CCalendarGrid::CCalendarGrid(QWidget* parent) : QWidget(parent) {}

void CCalendarGrid::SetMonth(const MonthGrid& grid) {
  grid_ = grid;
  repaint();
}

void CCalendarGrid::AddDayTip(const QRect& rect, const QString& name) {
  if (name.isEmpty()) return;
  // Ids follow the current count, 5000 for the first and 5001 for the next, and start again once
  // the list is cleared.
  tips_.push_back({5000 + DayTipCount(), rect, name});
}

QString CCalendarGrid::DayTipAt(const QPoint& point) const {
  // Where rectangles overlap, the tip added first wins.
  for (const Tip& tip : tips_)
    if (tip.rect.contains(point)) return tip.name;
  return {};
}

bool CCalendarGrid::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString name = DayTipAt(help->pos());
    if (name.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), name, this);
    // Reported as handled even without a name, so the base class does not process the tool tip
    // event as well.
    return true;
  }
  return QWidget::event(event);
}

void CCalendarGrid::paintEvent(QPaintEvent*) {
  static const char* const kHeader[kGridColumns] = {"（日）", "（月）", "（火）", "（水）",
                                                    "（木）", "（金）", "（土）"};
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  qDrawShadePanel(&p, rect(), palette(), false, 1);
  QFont font(QStringLiteral("Times New Roman"));
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(16);
  font.setBold(true);
  p.setFont(font);

  // One length serves both directions: seven columns wide, and one header row plus six weeks high,
  // 7 × 35 = 245 pixels.
  const int side = kCellSize * kGridColumns;
  p.setPen(QPen(Qt::black, 2));
  for (int i = 0; i <= kGridColumns; ++i) {
    p.drawLine(0, kCellSize * i, side, kCellSize * i);
    p.drawLine(kCellSize * i, 0, kCellSize * i, side);
  }
  auto textRect = [](int row, int c) {
    // Leaves 29 by 17 pixels of the cell for centring; drawing with TextDontClip lets wider text
    // run past that.
    return QRect(kCellSize * c, kCellSize * row, kCellSize, kCellSize).adjusted(3, 9, -3, -9);
  };
  // The full-width brackets of the weekday names are mostly blank: a little smaller and closer
  // together, the three characters fit their cell.
  QFont header = font;
  header.setPixelSize(14);
  header.setLetterSpacing(QFont::AbsoluteSpacing, -2);
  p.setFont(header);
  for (int c = 0; c < kGridColumns; ++c) {
    p.setPen(c == 0 ? CellColour(kCellRed) : c == 6 ? CellColour(kCellBlue) : Qt::black);
    p.drawText(textRect(0, c), Qt::AlignCenter | Qt::TextDontClip, QString::fromUtf8(kHeader[c]));
  }
  p.setFont(font);
  for (int row = 0; row < kGridRows; ++row)
    for (int c = 0; c < kGridColumns; ++c) {
      const DayCell& cell = grid_.cells[row * kGridColumns + c];
      if (cell.day == 0) continue;  // no month shown
      if (cell.today) {
        // Starting one pixel in and two pixels smaller keeps the fill off the grid lines already
        // drawn.
        p.fillRect(QRect(kCellSize * c + 1, kCellSize * (row + 1) + 1, kCellSize - 2, kCellSize - 2),
                   QColor(0x80, 0x80, 0x80));
        // White replaces the cell's own colour, so today does not show a holiday or weekend
        // colour.
        p.setPen(Qt::white);
      } else {
        p.setPen(CellColour(cell.colour));
      }
      // Row 0 holds the weekday names, so week rows are drawn one lower than their index.
      p.drawText(textRect(row + 1, c), Qt::AlignCenter | Qt::TextDontClip, QString::number(cell.day));
    }
}

}  // namespace quickref
