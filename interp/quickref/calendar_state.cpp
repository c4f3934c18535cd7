/*
 * Keeps the calendar's selection and makes the texts of its two year lists. A list index and a
 * year are related by the first list year, and 1970 stands for no year chosen. Selecting a year
 * decides whether months can be chosen and whether Build returns a filled grid.
 */
#include "interp/quickref/calendar_state.h"

#include "interp/quickref/full_width.h"

namespace quickref {
namespace {

std::string EraYear(const char* era, int year) {
  if (year == 1) return std::string(era) + " 元年";
  const std::string digits = FullWidthDigits(std::to_string(year));
  // A single digit gets two extra blanks before it, so 1990 reads "平成  ２年".
  return std::string(era) + (year < 10 ? "  " : "") + digits + "年";
}

}  // namespace

std::string WesternYearText(int index) {
  if (index < 0 || index >= kYearCount) return {};
  return FullWidthDigits(std::to_string(kFirstListYear + index)) + "年";
}

std::string JapaneseYearText(int index) {
  if (index < 0 || index >= kYearCount) return {};
  const int year = kFirstListYear + index;
  // The era year is the Western year less the year before the era began: 1971 gives 46, 1989 gives
  // 1, and 2019 gives 1 again.
  if (year <= 1988) return "昭和" + FullWidthDigits(std::to_string(year - 1925)) + "年";
  if (year <= 1999) return EraYear("平成", year - 1988);
  if (year <= 2018) return "（平成）" + FullWidthDigits(std::to_string(year - 1988)) + "年";
  return EraYear("令和", year - 2018);
}

void CalendarState::Initialise(const CivilDate& today) {
  today_ = today;
  // An out-of-range month falls back to January, so month_ can always index a twelve-entry table.
  month_ = today.month >= 0 && today.month <= 11 ? today.month : 0;
  country_ = Country::kJapan;
  const int index = today.year - kFirstListYear;
  SelectYearIndex(index >= 0 && index < kYearCount ? index : -1);
}

int CalendarState::YearIndex() const {
  const int index = year_ - kFirstListYear;
  // The 1970 marker gives -1 here, the same value that SelectYearIndex takes for no choice.
  return index >= 0 && index < kYearCount ? index : -1;
}

bool CalendarState::SelectYearIndex(int index) {
  year_ = index >= 0 && index < kYearCount ? kFirstListYear + index : 1970;
  return EnableMonthButtons();
}

bool CalendarState::ChooseMonth(int month) {
  if (year_ < kFirstListYear || month < 0 || month > 11) return false;
  month_ = month;
  return true;
}

MonthGrid CalendarState::Build() const {
  if (year_ < kFirstListYear) return {};
  return BuildCalendar(year_, month_, country_, today_);
}

}  // namespace quickref
