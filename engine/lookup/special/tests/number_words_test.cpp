/*
 * Checks the word tests on tables of texts chosen at their limits: the smallest refused year,
 * separators at either end, endings that do not fit their digit. Each table row is a separate
 * case, and the text is printed on failure to identify it.
 */
#include "engine/lookup/special/number_words.h"

#include <gtest/gtest.h>

namespace ej {
namespace {

TEST(NumberWords, OrdinalsNeedTheirDigitAndAtLeastOneDigit) {
  struct Case {
    const char* text;
    const char* digits;  // null: not an ordinal
  } cases[] = {
      {"12th", "12"},  {"21st", "21"},   {"1,000th", "1,000"}, {"4TH", "4"},
      {"3rd", "3"},    {"22nd", "22"},   {"21rd", nullptr},    {"12s", nullptr},
      {"th", nullptr}, {"5st", nullptr}, {"fifth", nullptr},   {",th", nullptr},  // no digit
  };
  for (const Case& c : cases) {
    const auto got = IsOrdinalNumber(c.text);
    EXPECT_EQ(got.has_value(), c.digits != nullptr) << c.text;
    // Both sides are checked before use, so a wrong verdict is reported above without reading an
    // empty result.
    if (got && c.digits) {
      EXPECT_EQ(*got, c.digits) << c.text;
    }
  }
}

// Each text goes through both tests, since they share their character scan: 3.14 fails as a year
// for its period, 2201 for its value.
TEST(NumberWords, YearsAndDecimals) {
  struct Case {
    const char* text;
    bool year;
    bool decimal;
  } cases[] = {
      {"1998", true, true},
      {"1000", false, true},
      {"2201", false, true},
      {"1998-99", true, true},
      {"-1998", false, false},
      {"1998-", false, false},
      {"3.14", false, true},
      {"1,200", false, true},
      {"1999/2000", true, true},
      {"12a", false, false},
      {"", false, false},     // an empty text is no number
      {"...", false, false},  // nor one of periods or commas only
      {",", false, false},
      {"1998\x81\x40", true, true},  // a full-width space at the end
      {"\x81\x40"
       "1998",
       false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsYearNumber(c.text), c.year) << c.text;
    EXPECT_EQ(IsDecimalNumber(c.text), c.decimal) << c.text;
  }
}

// U.S needs the following period; A. is too short even with one.
TEST(NumberWords, InitialSequences) {
  EXPECT_TRUE(IsInitialSequence("U.S.", false));
  EXPECT_TRUE(IsInitialSequence("A.B.", false));
  EXPECT_TRUE(IsInitialSequence("U.S", true));
  EXPECT_FALSE(IsInitialSequence("U.S", false));
  EXPECT_FALSE(IsInitialSequence("AB.", true));
  EXPECT_FALSE(IsInitialSequence("A.", true));
  EXPECT_FALSE(IsInitialSequence("u.s.", false));
}

}  // namespace
}  // namespace ej
