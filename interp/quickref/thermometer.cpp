/*
 * Paints the thermometer from a geometry computed afresh at each paint from the widget's size and
 * level, so resizing needs no stored layout. Outlines and scale come first, then the red and white
 * fills.
 */
#include "interp/quickref/thermometer.h"

#include <QPainter>

#include "interp/quickref/thermometer_geometry.h"

namespace quickref {
namespace {

// ThermoRect's right and bottom lie just outside the area, while QRect's corner constructor
// includes them. Edges 24 and 36 thus become pixels 24 to 35, 12 wide.
QRect ToRect(const ThermoRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

}  // namespace

CThermoMeter::CThermoMeter(QWidget* parent) : QWidget(parent) {}

void CThermoMeter::SetLevel(int level) {
  if (level < 0 || level > 100) return;
  level_ = level;
  repaint();
}

void CThermoMeter::paintEvent(QPaintEvent*) {
  const ThermometerGeometry g = ComputeThermometer(width(), height(), level_);
  QPainter p(this);
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(10);
  p.setFont(font);

  p.setPen(Qt::black);
  p.drawLine(g.tubeLeft.left, g.tubeLeft.bottom, g.tubeLeft.left, g.tubeLeft.top);
  // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock, so this is the
  // upper half.
  p.drawArc(ToRect(g.tubeCap), 0, 180 * 16);
  p.drawLine(g.tubeRight.left, g.tubeRight.top, g.tubeRight.left, g.tubeRight.bottom);
  p.drawEllipse(ToRect(g.bulb));

  for (const ThermoTick& tick : g.ticks) {
    p.drawLine(g.cx - g.d, tick.y, g.cx - g.d - tick.length, tick.y);
    p.drawLine(g.cx + g.d, tick.y, g.cx + g.d + tick.length, tick.y);
  }
  p.setPen(QColor(0, 0, 255));
  for (const ThermoLabel& label : g.labels)
    p.drawText(ToRect(label.rect), Qt::AlignCenter | Qt::TextDontClip, QString::fromStdString(label.text));

  // Without a pen the fills stay within their rectangles and leave the tube's lines visible.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 0, 0));
  p.drawEllipse(ToRect(g.bulbFill));
  p.drawRect(ToRect(g.column));
  p.setBrush(Qt::white);
  p.drawRect(ToRect(g.glass));
}

}  // namespace quickref
