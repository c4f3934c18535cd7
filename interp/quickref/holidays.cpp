/*
 * Decides whether a date is a holiday in one of six countries, and under which name. IsHoliday
 * passes the date to the country's function, which tests fixed days, the n-th weekday of a month
 * and, for Japan and the United Kingdom, a table of single dates. The weekday comes from the
 * caller and is not checked against the date, so the two must agree. The first match wins, and the
 * name is written only on a match.
 */
#include "interp/quickref/holidays.h"

namespace quickref {

// The texts stand in the same order as the cases in IsHoliday.
const char* const kCountryListTexts[kCountryCount] = {
    "日本の祝祭日を表示",           "アメリカの祝祭日を表示",         "イギリスの祝祭日を表示",
    "オーストラリアの祝祭日を表示", "ニュージーランドの祝祭日を表示", "カナダの祝祭日を表示",
};

namespace {

// Weekdays count from Sunday as 0, and callers must pass them in this numbering.
constexpr int kSunday = 0, kMonday = 1, kThursday = 4;

// The weekday's ordinal in the month: the n-th Monday and so on.
constexpr int Ordinal(int day) { return (day + 6) / 7; }
// The last of its weekday in a month of 31 days (May, August).
constexpr bool LastOf31(int day) { return day >= 25; }

// Returns true so that a rule can name the day and report it in one return statement. A null name
// is allowed, for callers that only want the yes or no.
bool Named(std::string* name, const char* text) {
  if (name) *name = text;
  return true;
}

struct OneDay {
  int year, month, day;
  const char* name;
};

// Taking the array by reference brings its length N along, so a table can grow without a count to
// maintain.
template <std::size_t N>
bool OneOff(const OneDay (&days)[N], int year, int month, int day, std::string* name) {
  for (const OneDay& d : days)
    if (d.year == year && d.month == month && d.day == day) return Named(name, d.name);
  return false;
}

// Days made holidays by law for one year only.
constexpr OneDay kJapanOnce[] = {
    {1989, 2, 24, "昭和天皇の大喪の礼"},
    {1990, 11, 12, "即位礼正殿の儀"},
    {1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
    {2019, 4, 30, "国民の休日"},
    {2019, 5, 1, "天皇の即位の日"},
    {2019, 5, 2, "国民の休日"},
    {2019, 10, 22, "即位礼正殿の儀"},
    {2020, 7, 23, "海の日"},
    {2020, 7, 24, "スポーツの日"},
    {2020, 8, 10, "山の日"},
};

// Some rows stand in for a yearly rule that IsHolidayUK switches off: May Day in 1995 and 2020,
// the spring holiday in 1977, 2002 and 2012. A row of that kind and its excluded year must be
// changed together.
constexpr OneDay kUkOnce[] = {
    {1977, 6, 6, "Spring Bank Holiday"},
    {1977, 6, 7, "Silver Jubilee"},
    {1981, 7, 29, "Royal Wedding"},
    {1995, 5, 8, "May Day"},
    {1999, 12, 31, "Millennium"},
    {2002, 6, 3, "Golden Jubilee"},
    {2002, 6, 4, "Spring Bank Holiday"},
    {2011, 4, 29, "Royal Wedding"},
    {2012, 6, 4, "Spring Bank Holiday"},
    {2012, 6, 5, "Diamond Jubilee"},
    {2020, 5, 8, "May Day"},
};

}  // namespace

bool IsHolidayJapan(int year, int month, int day, int weekday, std::string* name) {
  // The 2020 rows replace the yearly dates in July and August, which is why the rules below leave
  // that year out.
  if (OneOff(kJapanOnce, year, month, day, name)) return true;
  const bool monday = weekday == kMonday;
  // Days 1 to 7 give 1 and days 8 to 14 give 2, so a Monday with n == 2 is the second Monday
  // whatever weekday the month began on.
  const int n = Ordinal(day);
  switch (month) {
    case 1:
      if (day == 1) return Named(name, "元日");
      // The fixed day turns into the second Monday from 2000: 10 January 2000 was a Monday and
      // gives n = 16 / 7 = 2.
      if (year <= 1999 ? day == 15 : monday && n == 2) return Named(name, "成人の日");
      break;
    case 2:
      if (day == 11) return Named(name, "建国記念の日");
      // This date starts in 2020 and the December one ends in 2018, so 2019 has no day of this
      // name.
      if (day == 23 && year >= 2020) return Named(name, "天皇誕生日");
      break;
    case 4:
      // The day is a holiday in every year; only its name depends on the year.
      if (day == 29)
        return Named(name, year <= 1988 ? "天皇誕生日" : year <= 2006 ? "みどりの日" : "昭和の日");
      break;
    case 5:
      if (day == 3) return Named(name, "憲法記念日");
      if (day == 4) {
        if (year >= 2007) return Named(name, "みどりの日");
        // A day between two holidays is one since 1986, unless it is a Sunday, or the
        // Monday that is already the substitute for a Sunday 3 May.
        if (year >= 1986 && weekday != kSunday && weekday != kMonday) return Named(name, "国民の休日");
      }
      if (day == 5) return Named(name, "こどもの日");
      break;
    case 7:
      // Fixed on 20 July through 2002, then the third Monday, which falls between the 15th and the
      // 21st.
      if (year >= 1996 && year <= 2002 && day == 20) return Named(name, "海の日");
      if (year >= 2003 && year != 2020 && monday && n == 3) return Named(name, "海の日");
      break;
    case 8:
      if (year >= 2016 && year != 2020 && day == 11) return Named(name, "山の日");
      break;
    case 9:
      if (year <= 2002 ? day == 15 : monday && n == 3) return Named(name, "敬老の日");
      break;
    case 10:
      if (year <= 1999 ? day == 10 : year <= 2019 && monday && n == 2) return Named(name, "体育の日");
      break;
    case 11:
      if (day == 3) return Named(name, "文化の日");
      if (day == 23) return Named(name, "勤労感謝の日");
      break;
    case 12:
      if (day == 23 && year >= 1989 && year <= 2018) return Named(name, "天皇誕生日");
      break;
  }
  return false;
}

bool IsHolidayUSA(int year, int month, int day, int weekday, std::string* name) {
  const bool monday = weekday == kMonday;
  const int n = Ordinal(day);
  switch (month) {
    case 1:
      if (day == 1) return Named(name, "New Year's Day");
      // Counted from 1986; in earlier years the third Monday of January is an ordinary day.
      if (year >= 1986 && monday && n == 3) return Named(name, "Martin Luther King Jr.'s Birthday");
      break;
    case 2:
      if (monday && n == 3) return Named(name, "Washington's Birthday");
      break;
    case 5:
      // A Monday from the 25th to the 31st has no later Monday in May.
      if (monday && LastOf31(day)) return Named(name, "Memorial Day");
      break;
    case 7:
      if (day == 4) return Named(name, "Independence Day");
      break;
    case 9:
      if (monday && n == 1) return Named(name, "Labor Day");
      break;
    case 10:
      if (monday && n == 2) return Named(name, "Columbus Day");
      // From 1971 to 1977 Veterans Day was the fourth Monday of October.
      if (year <= 1977 && monday && n == 4) return Named(name, "Veterans Day");
      break;
    case 11:
      // Takes over where the October rule ends, so Veterans Day is found once in 1977 and once in
      // 1978.
      if (year >= 1978 && day == 11) return Named(name, "Veterans Day");
      // The fourth Thursday is not always the last: 30 November 2023 gives n = 36 / 7 = 5 and is
      // passed over, while the 23rd gives 4.
      if (weekday == kThursday && n == 4) return Named(name, "Thanksgiving Day");
      break;
    case 12:
      if (day == 25) return Named(name, "Christmas");
      break;
  }
  return false;
}

bool IsHolidayUK(int year, int month, int day, int weekday, std::string* name) {
  // The table comes first, since it supplies the moved days for years excluded below. In 2002
  // Monday 27 May is no holiday, and 4 June carries the spring holiday's name.
  if (OneOff(kUkOnce, year, month, day, name)) return true;
  const bool monday = weekday == kMonday;
  switch (month) {
    case 1:
      if (day == 1) return Named(name, "New Year's Day");
      break;
    case 3:
      if (day == 17) return Named(name, "St. Patrick's Day");  // Northern Ireland's
      break;
    case 5:
      // The early May holiday exists since 1978; in 1995 and 2020 it moved to 8 May.
      if (year >= 1978 && year != 1995 && year != 2020 && monday && Ordinal(day) == 1)
        return Named(name, "May Day");
      if (year != 1977 && year != 2002 && year != 2012 && monday && LastOf31(day))
        return Named(name, "Spring Bank Holiday");
      break;
    case 8:
      if (monday && LastOf31(day)) return Named(name, "Summer Bank Holiday");
      break;
    case 12:
      if (day == 25) return Named(name, "Christmas");
      if (day == 26) return Named(name, "Boxing Day");
      break;
  }
  return false;
}

// These are all fixed dates, so the year and the weekday go unused; the parameters keep the
// signature in line with the other countries.
bool IsHolidayAustralia(int, int month, int day, int, std::string* name) {
  if (month == 1 && day == 1) return Named(name, "New Year's Day");
  if (month == 1 && day == 26) return Named(name, "Australia Day");
  if (month == 4 && day == 25) return Named(name, "Anzac Day");
  if (month == 12 && day == 25) return Named(name, "Christmas");
  return false;
}

bool IsHolidayNewZealand(int year, int month, int day, int weekday, std::string* name) {
  const bool monday = weekday == kMonday;
  if (month == 1 && day == 1) return Named(name, "New Year's Day");
  // A holiday of the whole country since 1974, called New Zealand Day until 1976.
  if (month == 2 && day == 6 && year >= 1974)
    return Named(name, year <= 1976 ? "New Zealand Day" : "Waitangi Day");
  if (month == 4 && day == 25) return Named(name, "Anzac Day");
  if (month == 6 && monday && Ordinal(day) == 1) return Named(name, "Queen's Birthday");
  // The fourth Monday lies between the 22nd and the 28th, so a fifth Monday on the 29th or later
  // does not count.
  if (month == 10 && monday && Ordinal(day) == 4) return Named(name, "Labour Day");
  if (month == 12 && day == 25) return Named(name, "Christmas");
  return false;
}

bool IsHolidayCanada(int year, int month, int day, int weekday, std::string* name) {
  const bool monday = weekday == kMonday;
  if (month == 1 && day == 1) return Named(name, "New Year's Day");
  // The old name applies through 1982 and the new one from 1983, on the same date.
  if (month == 7 && day == 1) return Named(name, year <= 1982 ? "Dominion Day" : "Canada Day");
  if (month == 9 && monday && Ordinal(day) == 1) return Named(name, "Labour Day");
  if (month == 10 && monday && Ordinal(day) == 2) return Named(name, "Thanksgiving Day");
  if (month == 11 && day == 11) return Named(name, "Remembrance Day");
  if (month == 12 && day == 25) return Named(name, "Christmas");
  if (month == 12 && day == 26) return Named(name, "Boxing Day");
  return false;
}

bool IsHoliday(Country country, int year, int month, int day, int weekday, std::string* name) {
  // With no default case, a compiler can warn when a Country is added without a rule. A value
  // outside the enumerators reaches the final return and has no holidays.
  switch (country) {
    case Country::kJapan:
      return IsHolidayJapan(year, month, day, weekday, name);
    case Country::kUsa:
      return IsHolidayUSA(year, month, day, weekday, name);
    case Country::kUk:
      return IsHolidayUK(year, month, day, weekday, name);
    case Country::kAustralia:
      return IsHolidayAustralia(year, month, day, weekday, name);
    case Country::kNewZealand:
      return IsHolidayNewZealand(year, month, day, weekday, name);
    case Country::kCanada:
      return IsHolidayCanada(year, month, day, weekday, name);
  }
  return false;
}

// The boundary falls inside a year: 11 April 1973 gives false, 12 April and 30 April 1973 give
// true.
bool JapanGivesSubstitute(int year, int month, int day) {
  return year > 1973 || (year == 1973 && (month > 4 || (month == 4 && day >= 12)));
}

// From the same year 4 May is a named holiday in its own right. If 3 May is then a Sunday, the 4th
// and 5th are holidays already, and skipping them leads to 6 May.
bool JapanSubstituteSkipsHolidays(int year) { return year >= 2007; }

}  // namespace quickref
