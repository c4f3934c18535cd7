/*
 * Checks the thermometer's layout as plain numbers, without a window or painting. The cases use a
 * 60 by 200 area, where the scale runs from y 160 up to y 20, so one scale unit is 1.4 pixels.
 */
#include <gtest/gtest.h>

#include "interp/quickref/thermometer_geometry.h"

namespace quickref {
namespace {

TEST(ThermometerGeometry, ProportionsOfTheClientArea) {
  const ThermometerGeometry g = ComputeThermometer(60, 200, 50);
  EXPECT_EQ(g.cx, 30);
  EXPECT_EQ(g.bulbY, 170);
  EXPECT_EQ(g.y0, 160);
  EXPECT_EQ(g.yTop, 20);
  EXPECT_EQ(g.r, 6);
  EXPECT_EQ(g.d, 2);  // 2.1 truncated
  EXPECT_EQ(g.tubeLeft.left, 28);
  EXPECT_EQ(g.tubeLeft.top, 19);
  EXPECT_EQ(g.tubeRight.left, 32);
  EXPECT_EQ(g.tubeRight.top, 20);
  EXPECT_EQ(g.bulb.left, 24);
  EXPECT_EQ(g.bulb.bottom, 176);
}

// Tick lengths are multiples of d, which is 2 here: 1 for odd fives, 2 for tens, 4 for the ends
// and 7 for value 30. Value 35 lies 49 pixels above 160, at y 111.
TEST(ThermometerGeometry, ScaleTicksAndLabels) {
  const ThermometerGeometry g = ComputeThermometer(60, 200, 50);
  const struct {
    int value, y, length;
  } ticks[] = {{0, 160, 8}, {5, 153, 2}, {10, 146, 4}, {30, 118, 14}, {35, 111, 2}, {100, 20, 8}};
  for (const auto& t : ticks) {
    // Ticks stand 5 units apart, so value 30 is at index 6.
    const ThermoTick& tick = g.ticks[t.value / 5];
    EXPECT_EQ(tick.value, t.value);
    EXPECT_EQ(tick.y, t.y) << t.value;
    EXPECT_EQ(tick.length, t.length) << t.value;
  }
  int longest = 0;
  for (const ThermoTick& tick : g.ticks)
    if (tick.length > g.ticks[longest].length) longest = tick.value / 5;
  // The strict comparison keeps the first of equal lengths, and 14 at value 30 beats the 8 at the
  // ends.
  EXPECT_EQ(g.ticks[longest].value, 30);
  EXPECT_EQ(g.labels[3].text, "  0");  // the 0 °C label stands at the longest tick
  EXPECT_EQ(g.labels[0].text, "-30");
  EXPECT_EQ(g.labels[10].text, " 70");
  // Labels start at 1.2 × (cx + 5d) and are 15 wide, from y − 5 to y + 10.
  EXPECT_EQ(g.labels[3].rect.left, 48);
  EXPECT_EQ(g.labels[3].rect.right, 63);
  EXPECT_EQ(g.labels[3].rect.top, 113);
  EXPECT_EQ(g.labels[3].rect.bottom, 128);
}

TEST(ThermometerGeometry, ColumnFollowsTheLevel) {
  const struct { int level, top; } cases[] = {{0, 160}, {50, 90}, {100, 20}};
  for (const auto& c : cases) {
    // Level 50 is 70 pixels above 160, so red begins at y 90, exactly where the white glass ends.
    const ThermometerGeometry g = ComputeThermometer(60, 200, c.level);
    EXPECT_EQ(g.column.top, c.top) << c.level;
    EXPECT_EQ(g.column.bottom, g.bulbY);
    EXPECT_EQ(g.column.left, 29);
    EXPECT_EQ(g.column.right, 32);
    EXPECT_EQ(g.glass.top, g.yTop);
    EXPECT_EQ(g.glass.bottom, c.top);
    EXPECT_EQ(g.bulbFill.right - g.bulbFill.left, 2 * (g.r - 1));
  }
  // Level 0: the tube above the bulb's scale is all glass; level 100: no glass left.
  EXPECT_EQ(ComputeThermometer(60, 200, 0).glass.bottom, 160);
  const ThermometerGeometry full = ComputeThermometer(60, 200, 100);
  EXPECT_EQ(full.glass.bottom - full.glass.top, 0);
}

}  // namespace
}  // namespace quickref
