/*
 * Turns a client size and a level into the pixel positions the widget paints. The main proportions
 * come first, and everything else is derived from those truncated values.
 */
#include "interp/quickref/thermometer_geometry.h"

#include <cstdio>

namespace quickref {

// y grows downwards, so value 0 gives y0 and 100 gives yTop. Truncation comes after the
// subtraction.
int ThermoScaleY(int y0, int yTop, int value) { return static_cast<int>(y0 - value * (y0 - yTop) * 0.01); }

ThermometerGeometry ComputeThermometer(int width, int height, int level) {
  ThermometerGeometry g{};
  g.cx = static_cast<int>(width * 0.5);
  g.bulbY = static_cast<int>(height * 0.85);
  g.y0 = static_cast<int>(height * 0.8);
  g.yTop = static_cast<int>(height * 0.1);
  g.r = static_cast<int>(g.cx * 0.2);
  g.d = static_cast<int>(g.cx * 0.07);
  const int cx = g.cx, d = g.d, r = g.r;

  g.tubeLeft = {cx - d, g.yTop - 1, cx - d, g.bulbY};
  g.tubeRight = {cx + d, g.yTop, cx + d, g.bulbY};
  g.tubeCap = {cx - d, g.yTop - d, cx + d, g.yTop + d};
  g.bulb = {cx - r, g.bulbY - r, cx + r, g.bulbY + r};

  const int labelLeft = static_cast<int>(1.2 * (cx + 5 * d));
  for (int i = 0; i <= 20; ++i) {
    const int v = i * 5;
    // Later tests override earlier ones: 30 is also a multiple of ten, but ends up with 7d.
    int length = d;
    if (v % 10 == 0) length = 2 * d;
    if (v == 0 || v == 100) length = 4 * d;
    if (v == 30) length = 7 * d;  // 0 °C
    const int y = ThermoScaleY(g.y0, g.yTop, v);
    g.ticks[i] = {v, y, length};
    if (v % 10 == 0) {
      char text[16];
      std::snprintf(text, sizeof text, "%3d", v - 30);
      g.labels[v / 10] = {text, {labelLeft, y - 5, labelLeft + 15, y + 10}};
    }
  }

  // The level is not clamped here; callers must keep it within 0 to 100.
  const int levelY = ThermoScaleY(g.y0, g.yTop, level);
  g.bulbFill = {cx - (r - 1), g.bulbY - (r - 1), cx + (r - 1), g.bulbY + (r - 1)};
  // Starting one pixel right of the left line, with an exclusive right edge, keeps the fill
  // between both tube lines.
  g.column = {cx - d + 1, levelY, cx + d, g.bulbY};
  g.glass = {cx - d + 1, g.yTop, cx + d, levelY};
  return g;
}

}  // namespace quickref
