/*
 * Checks the holiday rules, the month grid and the calendar state against expected values written
 * out in full. Whole years and single days go through IsHoliday directly, while the grid tests
 * turn a built month into text, so that a failure shows the whole month at once. Months count from
 * 1 for IsHoliday and DaysInMonth, but from 0 for BuildCalendar, CalendarState and the dates of
 * today handed to them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "interp/quickref/calendar_state.h"
#include "interp/quickref/civil_date.h"
#include "interp/quickref/holidays.h"
#include "interp/quickref/month_grid.h"

namespace quickref {
namespace {

// Every holiday of a year as "M/D name" lines.
std::vector<std::string> HolidaysOf(Country country, int year) {
  std::vector<std::string> out;
  // Every day is asked in date order, so the result can be compared with a list written in that
  // order.
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= DaysInMonth(year, m); ++d) {
      std::string name;
      if (IsHoliday(country, year, m, d, Weekday(year, m, d), &name))
        out.push_back(std::to_string(m) + "/" + std::to_string(d) + " " + name);
    }
  return out;
}

// A country and a year with everything HolidaysOf must return for them. The lists are compared
// whole, so a surplus holiday fails just as a missing one does.
struct YearCase {
  Country country;
  int year;
  std::vector<std::string> holidays;
};

// Whole years of known holidays (the equinoxes, Easter and the days holidays move to at a
// weekend are not covered).
TEST(Holidays, KnownYearsOfTheSixCountries) {
  // Between them the years show rules that start or change. 成人の日 is 15 January in 1990 and the
  // second Monday, the 10th, in 2005. In 2019 both 30 April and 2 May are holidays because each
  // lies between two others. Veterans Day is 27 October in 1975 and 11 November in 2000. A day
  // left out of a list must not be reported: 6 May 2008, the substitute for Sunday the 4th, is red
  // in the grid but is no holiday to IsHoliday.
  const YearCase cases[] = {
      {Country::kJapan,
       1972,
       {"1/1 元日", "1/15 成人の日", "2/11 建国記念の日", "4/29 天皇誕生日", "5/3 憲法記念日",
        "5/5 こどもの日", "9/15 敬老の日", "10/10 体育の日", "11/3 文化の日", "11/23 勤労感謝の日"}},
      {Country::kJapan,
       1988,
       {"1/1 元日", "1/15 成人の日", "2/11 建国記念の日", "4/29 天皇誕生日", "5/3 憲法記念日",
        "5/4 国民の休日", "5/5 こどもの日", "9/15 敬老の日", "10/10 体育の日", "11/3 文化の日",
        "11/23 勤労感謝の日"}},
      {Country::kJapan,
       1990,
       {"1/1 元日", "1/15 成人の日", "2/11 建国記念の日", "4/29 みどりの日", "5/3 憲法記念日",
        "5/4 国民の休日", "5/5 こどもの日", "9/15 敬老の日", "10/10 体育の日", "11/3 文化の日",
        "11/12 即位礼正殿の儀", "11/23 勤労感謝の日", "12/23 天皇誕生日"}},
      {Country::kJapan,
       2005,
       {"1/1 元日", "1/10 成人の日", "2/11 建国記念の日", "4/29 みどりの日", "5/3 憲法記念日",
        "5/4 国民の休日", "5/5 こどもの日", "7/18 海の日", "9/19 敬老の日", "10/10 体育の日", "11/3 文化の日",
        "11/23 勤労感謝の日", "12/23 天皇誕生日"}},
      {Country::kJapan,
       2008,
       {"1/1 元日", "1/14 成人の日", "2/11 建国記念の日", "4/29 昭和の日", "5/3 憲法記念日", "5/4 みどりの日",
        "5/5 こどもの日", "7/21 海の日", "9/15 敬老の日", "10/13 体育の日", "11/3 文化の日",
        "11/23 勤労感謝の日", "12/23 天皇誕生日"}},
      {Country::kJapan,
       2016,
       {"1/1 元日", "1/11 成人の日", "2/11 建国記念の日", "4/29 昭和の日", "5/3 憲法記念日", "5/4 みどりの日",
        "5/5 こどもの日", "7/18 海の日", "8/11 山の日", "9/19 敬老の日", "10/10 体育の日", "11/3 文化の日",
        "11/23 勤労感謝の日", "12/23 天皇誕生日"}},
      {Country::kJapan,
       2019,
       {"1/1 元日", "1/14 成人の日", "2/11 建国記念の日", "4/29 昭和の日", "4/30 国民の休日",
        "5/1 天皇の即位の日", "5/2 国民の休日", "5/3 憲法記念日", "5/4 みどりの日", "5/5 こどもの日",
        "7/15 海の日", "8/11 山の日", "9/16 敬老の日", "10/14 体育の日", "10/22 即位礼正殿の儀",
        "11/3 文化の日", "11/23 勤労感謝の日"}},
      {Country::kJapan,
       2020,
       {"1/1 元日", "1/13 成人の日", "2/11 建国記念の日", "2/23 天皇誕生日", "4/29 昭和の日",
        "5/3 憲法記念日", "5/4 みどりの日", "5/5 こどもの日", "7/23 海の日", "7/24 スポーツの日",
        "8/10 山の日", "9/21 敬老の日", "11/3 文化の日", "11/23 勤労感謝の日"}},
      {Country::kUsa,
       1975,
       {"1/1 New Year's Day", "2/17 Washington's Birthday", "5/26 Memorial Day", "7/4 Independence Day",
        "9/1 Labor Day", "10/13 Columbus Day", "10/27 Veterans Day", "11/27 Thanksgiving Day",
        "12/25 Christmas"}},
      {Country::kUsa,
       2000,
       {"1/1 New Year's Day", "1/17 Martin Luther King Jr.'s Birthday", "2/21 Washington's Birthday",
        "5/29 Memorial Day", "7/4 Independence Day", "9/4 Labor Day", "10/9 Columbus Day",
        "11/11 Veterans Day", "11/23 Thanksgiving Day", "12/25 Christmas"}},
      {Country::kUk,
       1977,
       {"1/1 New Year's Day", "3/17 St. Patrick's Day", "6/6 Spring Bank Holiday", "6/7 Silver Jubilee",
        "8/29 Summer Bank Holiday", "12/25 Christmas", "12/26 Boxing Day"}},
      {Country::kUk,
       1995,
       {"1/1 New Year's Day", "3/17 St. Patrick's Day", "5/8 May Day", "5/29 Spring Bank Holiday",
        "8/28 Summer Bank Holiday", "12/25 Christmas", "12/26 Boxing Day"}},
      {Country::kUk,
       1999,
       {"1/1 New Year's Day", "3/17 St. Patrick's Day", "5/3 May Day", "5/31 Spring Bank Holiday",
        "8/30 Summer Bank Holiday", "12/25 Christmas", "12/26 Boxing Day", "12/31 Millennium"}},
      {Country::kUk,
       2012,
       {"1/1 New Year's Day", "3/17 St. Patrick's Day", "5/7 May Day", "6/4 Spring Bank Holiday",
        "6/5 Diamond Jubilee", "8/27 Summer Bank Holiday", "12/25 Christmas", "12/26 Boxing Day"}},
      {Country::kAustralia,
       2000,
       {"1/1 New Year's Day", "1/26 Australia Day", "4/25 Anzac Day", "12/25 Christmas"}},
      {Country::kNewZealand,
       1972,
       {"1/1 New Year's Day", "4/25 Anzac Day", "6/5 Queen's Birthday", "10/23 Labour Day",
        "12/25 Christmas"}},
      {Country::kNewZealand,
       1975,
       {"1/1 New Year's Day", "2/6 New Zealand Day", "4/25 Anzac Day", "6/2 Queen's Birthday",
        "10/27 Labour Day", "12/25 Christmas"}},
      {Country::kNewZealand,
       2010,
       {"1/1 New Year's Day", "2/6 Waitangi Day", "4/25 Anzac Day", "6/7 Queen's Birthday",
        "10/25 Labour Day", "12/25 Christmas"}},
      {Country::kCanada,
       1980,
       {"1/1 New Year's Day", "7/1 Dominion Day", "9/1 Labour Day", "10/13 Thanksgiving Day",
        "11/11 Remembrance Day", "12/25 Christmas", "12/26 Boxing Day"}},
      {Country::kCanada,
       2010,
       {"1/1 New Year's Day", "7/1 Canada Day", "9/6 Labour Day", "10/11 Thanksgiving Day",
        "11/11 Remembrance Day", "12/25 Christmas", "12/26 Boxing Day"}},
  };
  // EXPECT rather than ASSERT, so one wrong year does not hide the years after it. The country
  // appears in the message as its enum number.
  for (const YearCase& c : cases)
    EXPECT_EQ(HolidaysOf(c.country, c.year), c.holidays)
        << "country " << static_cast<int>(c.country) << " " << c.year;
}

// Single days across the fifty years, where rules start, end or move.
TEST(Holidays, KnownDaysAndDaysThatAreNone) {
  // Pairs of neighbouring years pin down where a rule begins or ends: 20 July is nothing in 1995
  // and 海の日 in 1996, and 1 July is Dominion Day in 1982 and Canada Day in 1983. Others name the
  // usual day in a year when the holiday moved: 4 May 2020 is the first Monday, but May Day was
  // kept on the 8th, and 27 May 2002 is the last Monday, but the spring holiday went to June.
  const struct {
    Country country;
    int year, month, day;
    const char* name;  // nullptr: no holiday
  } cases[] = {
      {Country::kJapan, 1999, 5, 4, "国民の休日"},
      {Country::kJapan, 2000, 1, 10, "成人の日"},
      {Country::kJapan, 2000, 1, 15, nullptr},
      {Country::kJapan, 1985, 5, 4, nullptr},  // before days between two holidays were holidays
      {Country::kJapan, 1986, 5, 4, nullptr},  // a Sunday
      {Country::kJapan, 1992, 5, 4, nullptr},  // the substitute for Sunday 3 May, coloured by the grid
      {Country::kJapan, 1995, 7, 20, nullptr},
      {Country::kJapan, 1996, 7, 20, "海の日"},
      {Country::kJapan, 2002, 9, 15, "敬老の日"},
      {Country::kJapan, 2003, 9, 15, "敬老の日"},  // the third Monday
      {Country::kJapan, 2004, 9, 15, nullptr},
      {Country::kJapan, 2004, 9, 20, "敬老の日"},
      {Country::kJapan, 2003, 7, 21, "海の日"},
      {Country::kJapan, 1989, 2, 24, "昭和天皇の大喪の礼"},
      {Country::kJapan, 1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
      {Country::kJapan, 1988, 12, 23, nullptr},
      {Country::kJapan, 2018, 12, 23, "天皇誕生日"},
      {Country::kJapan, 2019, 12, 23, nullptr},
      {Country::kJapan, 2019, 2, 23, nullptr},
      {Country::kJapan, 2020, 10, 12, nullptr},  // 2020's sports day was moved to July
      {Country::kUsa, 1985, 1, 21, nullptr},     // the King holiday is kept since 1986
      {Country::kUsa, 1986, 1, 20, "Martin Luther King Jr.'s Birthday"},
      {Country::kUsa, 1975, 11, 11, nullptr},
      {Country::kUsa, 1978, 11, 11, "Veterans Day"},
      {Country::kUsa, 1998, 11, 26, "Thanksgiving Day"},
      {Country::kUsa, 1998, 2, 12, nullptr},   // Lincoln's Birthday is no federal holiday
      {Country::kUsa, 1998, 12, 26, nullptr},  // nor is Boxing Day
      {Country::kUsa, 2020, 5, 25, "Memorial Day"},
      {Country::kUk, 1998, 1, 4, nullptr},
      {Country::kUk, 1977, 5, 2, nullptr},  // no early May holiday before 1978
      {Country::kUk, 1978, 5, 1, "May Day"},
      {Country::kUk, 1981, 7, 29, "Royal Wedding"},
      {Country::kUk, 2011, 4, 29, "Royal Wedding"},
      {Country::kUk, 2020, 5, 4, nullptr},
      {Country::kUk, 2020, 5, 8, "May Day"},
      {Country::kUk, 2020, 5, 25, "Spring Bank Holiday"},
      {Country::kUk, 2002, 5, 27, nullptr},
      {Country::kUk, 2002, 6, 3, "Golden Jubilee"},
      {Country::kAustralia, 1971, 4, 25, "Anzac Day"},
      {Country::kCanada, 1982, 7, 1, "Dominion Day"},
      {Country::kCanada, 1983, 7, 1, "Canada Day"},
      {Country::kNewZealand, 1977, 2, 6, "Waitangi Day"},
  };
  for (const auto& c : cases) {
    // A marker text: for a day that is no holiday IsHoliday must leave the name as it was, not
    // clear it.
    std::string name = "unchanged";
    // IsHoliday takes the weekday as an argument of its own, so it is worked out from the same
    // date.
    const bool holiday = IsHoliday(c.country, c.year, c.month, c.day, Weekday(c.year, c.month, c.day), &name);
    const std::string where = std::to_string(static_cast<int>(c.country)) + " " + std::to_string(c.year) +
                              "/" + std::to_string(c.month) + "/" + std::to_string(c.day);
    if (c.name) {
      EXPECT_TRUE(holiday) << where;
      EXPECT_EQ(name, c.name) << where;
    } else {
      EXPECT_FALSE(holiday) << where;
      EXPECT_EQ(name, "unchanged") << where;
    }
  }
}

// A grid as text, one week a line: the day with its colour (k black, r red, b blue, g grey)
// and "*" for the today mark.
std::string GridText(const MonthGrid& grid) {
  std::ostringstream out;
  // The cells lie week by week in one array: row 2, column 1 is cell 2 * 7 + 1 = 15.
  for (int row = 0; row < kGridRows; ++row) {
    for (int c = 0; c < kGridColumns; ++c) {
      const DayCell& cell = grid.cells[row * kGridColumns + c];
      // A colour outside the four prints as "?", which no expected text contains, so it fails the
      // comparison.
      const char colour = cell.colour == kCellBlack  ? 'k'
                          : cell.colour == kCellRed  ? 'r'
                          : cell.colour == kCellBlue ? 'b'
                          : cell.colour == kCellGrey ? 'g'
                                                     : '?';
      // A black 7th that is today prints as "k7*". The blank goes before each cell but the first,
      // so no line ends in one.
      out << (c ? " " : "") << colour << cell.day << (cell.today ? "*" : "");
    }
    out << "\n";
  }
  return out.str();
}

// One line for each tip, in the grid's own order: position, size and name. In the expected texts x
// is 35 times the column and y is 35 times the row plus one. 3 May 2008, in column 6 of row 0, is
// therefore at 210,35.
std::string TipsText(const MonthGrid& grid) {
  std::ostringstream out;
  for (const DayTip& tip : grid.tips)
    out << tip.x << "," << tip.y << " " << tip.width << "x" << tip.height << " " << tip.name << "\n";
  return out.str();
}

TEST(MonthGrid, SubstituteHolidayMovesOverTheHolidaysAfterTheSunday) {
  // May 2008: Sunday the 4th is みどりの日, Monday the 5th こどもの日, so Tuesday the 6th is the
  // substitute: red, without a name. Today, the 7th, is a plain weekday and marked.
  const MonthGrid grid = BuildCalendar(2008, 4, Country::kJapan, {2008, 4, 7});
  // 1 May 2008 is a Thursday, so four days of April come first and seven of June last: 4 + 31 + 7
  // fills the 42 cells.
  EXPECT_EQ(GridText(grid),
            "g27 g28 g29 g30 k1 k2 r3\n"
            "r4 r5 r6 k7* k8 k9 b10\n"
            "r11 k12 k13 k14 k15 k16 b17\n"
            "r18 k19 k20 k21 k22 k23 b24\n"
            "r25 k26 k27 k28 k29 k30 b31\n"
            "g1 g2 g3 g4 g5 g6 g7\n");
  // 29 April, 昭和の日, also stands in this grid, but as a day of the month before it stays grey and
  // has no tip.
  EXPECT_EQ(TipsText(grid),
            "210,35 35x35 憲法記念日\n"
            "0,70 35x35 みどりの日\n"
            "35,70 35x35 こどもの日\n");
}

TEST(MonthGrid, SubstituteBefore2007IsTheMondayOnly) {
  // May 1987: Sunday the 3rd gives Monday the 4th; the 5th is its own holiday; the 6th is not.
  const MonthGrid grid = BuildCalendar(1987, 4, Country::kJapan, {1987, 4, 6});
  EXPECT_EQ(GridText(grid),
            "g26 g27 g28 g29 g30 k1 b2\n"
            "r3 r4 r5 k6* k7 k8 b9\n"
            "r10 k11 k12 k13 k14 k15 b16\n"
            "r17 k18 k19 k20 k21 k22 b23\n"
            "r24 k25 k26 k27 k28 k29 b30\n"
            "r31 g1 g2 g3 g4 g5 g6\n");
  // The 4th has no tip although it lies between two holidays: it is red as the substitute for the
  // Sunday, and substitutes carry no name.
  EXPECT_EQ(TipsText(grid), "0,70 35x35 憲法記念日\n70,70 35x35 こどもの日\n");
}

TEST(MonthGrid, FirstSubstituteHolidayAndAMonthStartingOnSunday) {
  // April 1973 starts on a Sunday (no grey in the first week); Sunday the 29th gave the first
  // substitute holiday, the 30th. Today falls on a Saturday: no mark.
  const MonthGrid april = BuildCalendar(1973, 3, Country::kJapan, {1973, 3, 7});
  // With no days of March in front, 30 days of April and 12 of May fill the grid. Today is
  // Saturday the 7th; a mark would show as "b7*".
  EXPECT_EQ(GridText(april),
            "r1 k2 k3 k4 k5 k6 b7\n"
            "r8 k9 k10 k11 k12 k13 b14\n"
            "r15 k16 k17 k18 k19 k20 b21\n"
            "r22 k23 k24 k25 k26 k27 b28\n"
            "r29 r30 g1 g2 g3 g4 g5\n"
            "g6 g7 g8 g9 g10 g11 g12\n");
  EXPECT_EQ(TipsText(april), "0,175 35x35 天皇誕生日\n");
  // Two months earlier the law did not yet give one: Monday 12 February stays black.
  const MonthGrid february = BuildCalendar(1973, 1, Country::kJapan, {1973, 3, 7});
  // 1 February 1973 is a Thursday, so four days of January come first and the 11th is cell 4 + 10
  // = 14, the Sunday of the third week. The next cell is the Monday that must stay black.
  EXPECT_EQ(february.cells[14].day, 11);
  EXPECT_EQ(february.cells[14].colour, kCellRed);
  EXPECT_EQ(february.cells[15].day, 12);
  EXPECT_EQ(february.cells[15].colour, kCellBlack);
}

TEST(MonthGrid, OtherCountriesHaveNoSubstituteAndTodayOnlyInItsMonth) {
  // July 2018 in Canada: Sunday the 1st is Canada Day; Monday the 2nd stays black.
  const MonthGrid grid = BuildCalendar(2018, 6, Country::kCanada, {2018, 6, 2});
  // 1 July 2018 is a Sunday, so no day of June comes first and a day's cell is its number less
  // one.
  EXPECT_EQ(grid.cells[0].day, 1);
  EXPECT_EQ(grid.cells[0].colour, kCellRed);
  EXPECT_EQ(grid.cells[1].colour, kCellBlack);
  EXPECT_TRUE(grid.cells[1].today);
  const MonthGrid august = BuildCalendar(2018, 7, Country::kCanada, {2018, 6, 2});
  // The August grid has a 2nd of its own, so this fails if the mark goes by the day number without
  // the month.
  for (const DayCell& cell : august.cells) EXPECT_FALSE(cell.today);
  // A holiday that is today keeps the mark, as the mark is taken before the holiday colour.
  const MonthGrid thanksgiving = BuildCalendar(1998, 10, Country::kUsa, {1998, 10, 26});
  // Stays false when no cell is marked, so a lost mark fails as surely as one on another day or in
  // another colour.
  bool marked = false;
  for (const DayCell& cell : thanksgiving.cells)
    if (cell.today) marked = cell.day == 26 && cell.colour == kCellRed;
  EXPECT_TRUE(marked);
}

TEST(CalendarState, YearListsAndOpening) {
  // The lists hold fifty years: the index is the year less 1971, from 0 for 1971 to 49 for 2020.
  EXPECT_EQ(WesternYearText(0), "１９７１年");
  EXPECT_EQ(WesternYearText(49), "２０２０年");
  // The era year follows from the index: 0 is 1971, year 46 of 昭和 (1971 - 1925), and 17 is 1988,
  // its year 63. Index 18 is 1989, which reads 平成 as a whole, with 元年 in place of a 1.
  EXPECT_EQ(JapaneseYearText(0), "昭和４６年");
  EXPECT_EQ(JapaneseYearText(17), "昭和６３年");
  EXPECT_EQ(JapaneseYearText(18), "平成 元年");
  EXPECT_EQ(JapaneseYearText(19), "平成  ２年");
  EXPECT_EQ(JapaneseYearText(26), "平成  ９年");
  EXPECT_EQ(JapaneseYearText(27), "平成１０年");
  EXPECT_EQ(JapaneseYearText(28), "平成１１年");
  // From 2000 the era stands in brackets, while 1999 above has none. 2019 has a single entry and
  // reads 令和 元年, although that era began in May.
  EXPECT_EQ(JapaneseYearText(2000 - 1971), "（平成）１２年");
  EXPECT_EQ(JapaneseYearText(2018 - 1971), "（平成）３０年");
  EXPECT_EQ(JapaneseYearText(2019 - 1971), "令和 元年");
  EXPECT_EQ(JapaneseYearText(49), "令和  ２年");
  // One past the last entry gives an empty text.
  EXPECT_EQ(JapaneseYearText(50), "");

  CalendarState state;
  // The month counts from 0, so this is 20 May 1999, and the year index is 1999 - 1971 = 28.
  state.Initialise({1999, 4, 20});
  EXPECT_EQ(state.YearIndex(), 28);
  EXPECT_EQ(state.Month(), 4);
  EXPECT_TRUE(state.EnableMonthButtons());
  EXPECT_EQ(state.SelectedCountry(), Country::kJapan);
  const MonthGrid may = state.Build();
  // Here the 4th does get a tip: the 3rd is a Monday, so no substitute is due, and the day between
  // two holidays is a holiday with a name.
  EXPECT_EQ(TipsText(may), "35,70 35x35 憲法記念日\n70,70 35x35 国民の休日\n105,70 35x35 こどもの日\n");

  EXPECT_TRUE(state.SelectYearIndex(0));
  EXPECT_TRUE(state.ChooseMonth(11));
  EXPECT_EQ(state.Year(), 1971);
  state.ChooseCountry(Country::kUk);
  // New Year's Day 1972 also falls in this grid, among the days after December, and must not add a
  // third tip.
  EXPECT_EQ(state.Build().tips.size(), 2u);  // Christmas, Boxing Day

  // A clock outside the lists: nothing chosen, month buttons off, no grid.
  CalendarState late;
  late.Initialise({2025, 6, 1});
  // 2025 would be index 54, beyond the last one, 49. The index is -1 instead, and Year() is still
  // 1971 plus the index, hence 1970; callers have to look at the index before they use the year.
  EXPECT_EQ(late.YearIndex(), -1);
  EXPECT_EQ(late.Year(), 1970);
  EXPECT_FALSE(late.EnableMonthButtons());
  // Refused while no year is chosen, and the month must stay as Initialise set it.
  EXPECT_FALSE(late.ChooseMonth(3));
  // A day of 0 marks a cell that was not filled.
  EXPECT_EQ(late.Build().cells[0].day, 0);
  // Choosing a year makes the state usable again: 1971 + 30 is 2001. The month is still 6, July,
  // from the clock and not the refused 3.
  EXPECT_TRUE(late.SelectYearIndex(30));
  EXPECT_EQ(late.Year(), 2001);
  EXPECT_EQ(late.Month(), 6);
}

}  // namespace
}  // namespace quickref
