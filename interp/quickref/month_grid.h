// One month of the calendar page as six weeks of seven days, Sunday first: each cell's day,
// colour and today mark, and the holiday names to show as tool tips over their cells.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "interp/quickref/holidays.h"

namespace quickref {

// Colours as the grid paints them, 0x00BBGGRR.
inline constexpr std::uint32_t kCellBlack = 0x000000;
inline constexpr std::uint32_t kCellRed = 0x0000FF;
inline constexpr std::uint32_t kCellBlue = 0xFF0000;
inline constexpr std::uint32_t kCellGrey = 0x808080;

inline constexpr int kGridRows = 6, kGridColumns = 7, kGridCells = kGridRows * kGridColumns;
inline constexpr int kCellSize = 35;  // pixels; the grid's first row is the weekday header

struct DayCell {
  std::uint32_t colour = kCellBlack;
  int day = 0;
  bool today = false;
};

struct DayTip {
  int x, y, width, height;  // in the grid's own coordinates
  std::string name;
};

struct MonthGrid {
  std::array<DayCell, kGridCells> cells{};
  std::vector<DayTip> tips;
};

struct CivilDate {
  int year = 0;
  int month = 0;  // 0–11
  int day = 0;
};

/// The grid of `month` (0–11) of `year` with `country`'s holidays; `today` is marked when it
/// falls in that month on a plain weekday. Days of the months before and after are grey.
MonthGrid BuildCalendar(int year, int month, Country country, const CivilDate& today);

}  // namespace quickref
