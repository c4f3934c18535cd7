/*
 * Fills the 42 cells in one pass, carrying a running day number across the previous, current and
 * next months. Two flags travel with it: one turns the cells grey after the month's end, the other
 * holds a Japanese substitute holiday still to be coloured. A month outside 0 to 11 gives the
 * default grid without tips.
 */
#include "interp/quickref/month_grid.h"

#include "interp/quickref/civil_date.h"

namespace quickref {

MonthGrid BuildCalendar(int year, int month, Country country, const CivilDate& today) {
  MonthGrid grid;
  if (month < 0 || month > 11) return grid;
  const int w = Weekday(year, month + 1, 1);
  const int prevDays = month == 0 ? DaysInMonth(year - 1, 12) : DaysInMonth(year, month);
  const int thisDays = DaysInMonth(year, month + 1);
  const bool currentMonth = today.year == year && today.month == month;

  // If the 1st is a Wednesday (w = 3) after a 31-day month, the row starts at 29 and wraps to 1 in
  // column 3.
  int day = w == 0 ? 1 : prevDays - w + 1;
  bool otherMonth = false;
  bool substitute = false;
  for (int row = 0; row < kGridRows; ++row) {
    for (int c = 0; c < kGridColumns; ++c) {
      DayCell& cell = grid.cells[row * kGridColumns + c];
      std::uint32_t colour = substitute ? kCellRed : kCellBlack;
      if (c == 0) colour = kCellRed;
      if (c == 6) colour = kCellBlue;
      const bool grey = (row == 0 && c < w) || otherMonth;
      if (grey) colour = kCellGrey;
      cell.today = currentMonth && day == today.day && colour == kCellBlack;

      if (!grey) {
        std::string name;
        const bool holiday = IsHoliday(country, year, month + 1, day, c, &name);
        // The flag set on a Sunday colours a later cell. Under the skipping rule, with Sunday the
        // 3rd to Tuesday the 5th all holidays, it survives both weekdays, reddens Wednesday the
        // 6th and is cleared there.
        if (country == Country::kJapan && holiday && c == 0 && JapanGivesSubstitute(year, month + 1, day))
          substitute = true;
        else if (!(holiday && substitute && JapanSubstituteSkipsHolidays(year)))
          substitute = false;
        if (holiday) {
          colour = kCellRed;
          if (!name.empty())
            grid.tips.push_back({kCellSize * c, kCellSize * (row + 1), kCellSize, kCellSize, name});
        }
      }
      cell.colour = colour;
      cell.day = day;

      ++day;
      if ((row == 0 && day > prevDays) || (row > 0 && day > thisDays)) {
        day = 1;
        if (row > 0) otherMonth = true;
      }
    }
  }
  return grid;
}

}  // namespace quickref
