// The sixteen cities of the world clock: their time against Tokyo's, their names, and where
// their buttons and flags are.
#pragma once

#include <array>
#include <cstdint>

namespace quickref {

struct WorldCity {
  std::int32_t seconds;  // local time minus Tokyo time, standard time
  const char* city;
  const char* country;
  int flagBitmap;  // picture shown beside the names when the city is chosen
  int buttonX;     // top-left corner of the city's button on the map, dialog units
  int buttonY;
  int tipString;  // string id of the button's tool tip
  const char* tip;
};

inline constexpr int kCityCount = 16;
inline constexpr int kTokyoRow = 7;
// Button ids are 5000 + row; the standard-city list has the rows in the same order.
inline constexpr int kFirstCityButton = 5000;

extern const std::array<WorldCity, kCityCount> kWorldCities;

inline bool IsCityRow(int row) { return row >= 0 && row < kCityCount; }

}  // namespace quickref
