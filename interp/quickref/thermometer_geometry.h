// Where the thermometer of the weights and measures page draws its tube, bulb, scale and
// column in a client area of a given size. All coordinates are whole pixels, truncated.
#pragma once

#include <array>
#include <string>

namespace quickref {

struct ThermoRect {
  int left, top, right, bottom;
};

struct ThermoTick {
  int value;  // scale value 0–100 (°C + 30)
  int y;
  int length;  // each side, outwards from the tube
};

struct ThermoLabel {
  std::string text;  // "%3d" of the temperature
  ThermoRect rect;   // the label is centred in it
};

struct ThermometerGeometry {
  int cx, bulbY, y0, yTop, r, d;
  ThermoRect tubeLeft;   // a vertical line: left == right
  ThermoRect tubeRight;  // likewise
  ThermoRect tubeCap;    // the half circle closing the tube, as its circle's box
  ThermoRect bulb;       // the bulb's outline, as its circle's box
  std::array<ThermoTick, 21> ticks;
  std::array<ThermoLabel, 11> labels;
  ThermoRect bulbFill;  // red
  ThermoRect column;    // red, from the level down to the bulb
  ThermoRect glass;     // white, from the top of the tube down to the level
};

/// The scale's y for a value 0–100.
int ThermoScaleY(int y0, int yTop, int value);

ThermometerGeometry ComputeThermometer(int width, int height, int level);

}  // namespace quickref
