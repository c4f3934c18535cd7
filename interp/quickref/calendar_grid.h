// The month grid of the calendar page: a weekday header and six weeks of seven days in 35-pixel
// cells, each day in its colour, today filled grey; holiday names show as tool tips over their
// cells.
#pragma once

#include <QWidget>
#include <vector>

#include "interp/quickref/month_grid.h"

namespace quickref {

class CCalendarGrid : public QWidget {
 public:
  explicit CCalendarGrid(QWidget* parent = nullptr);

  /// Shows a month and repaints at once.
  void SetMonth(const MonthGrid& grid);
  const MonthGrid& Month() const { return grid_; }

  /// The day tool tips, in the grid's coordinates; ids run from 5000.
  void ClearDayTips() { tips_.clear(); }
  void AddDayTip(const QRect& rect, const QString& name);
  int DayTipCount() const { return static_cast<int>(tips_.size()); }
  /// The name over a point of the grid, or an empty text.
  QString DayTipAt(const QPoint& point) const;

  QSize sizeHint() const override {
    return QSize(kCellSize * kGridColumns + 2, kCellSize * (kGridRows + 1) + 2);
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Tip {
    int id;
    QRect rect;
    QString name;
  };
  MonthGrid grid_;
  std::vector<Tip> tips_;
};

/// A COLORREF (0x00BBGGRR) as a colour.
QColor CellColour(std::uint32_t colour);

}  // namespace quickref
