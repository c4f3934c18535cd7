// The calendar page without its window: the year and month shown, the country whose holidays
// are marked, the day the page was opened, and the texts of its year lists.
#pragma once

#include <string>

#include "interp/quickref/holidays.h"
#include "interp/quickref/month_grid.h"

namespace quickref {

inline constexpr int kFirstListYear = 1971, kLastListYear = 2020;
inline constexpr int kYearCount = kLastListYear - kFirstListYear + 1;

/// "１９７１年" … "２０２０年".
std::string WesternYearText(int index);
/// The same years by era: "昭和４６年" … "平成 元年", "平成  ２年" … "（平成）１２年" … "令和 元年", "令和
/// ２年".
std::string JapaneseYearText(int index);

class CalendarState {
 public:
  /// Opens on today's month with Japan's holidays. A today outside the lists leaves no year
  /// chosen (see SelectYearIndex).
  void Initialise(const CivilDate& today);

  /// The index both year lists show, -1 for none.
  int YearIndex() const;
  /// A year list's selection; -1 (nothing chosen) leaves the year at 1970, which disables the
  /// month buttons. True when the month buttons are enabled and the grid is to be rebuilt.
  bool SelectYearIndex(int index);
  bool EnableMonthButtons() const { return year_ > 1970; }
  /// A month button (0–11); true when a calendar is shown for it.
  bool ChooseMonth(int month);
  void ChooseCountry(Country country) { country_ = country; }

  /// The grid of the year and month shown; empty before 1971.
  MonthGrid Build() const;

  int Year() const { return year_; }
  int Month() const { return month_; }
  Country SelectedCountry() const { return country_; }
  const CivilDate& Today() const { return today_; }

 private:
  int year_ = 1970;
  int month_ = 0;
  CivilDate today_;
  Country country_ = Country::kJapan;
};

}  // namespace quickref
