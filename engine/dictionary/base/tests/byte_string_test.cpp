#include "engine/dictionary/base/byte_string.h"

#include <gtest/gtest.h>

#include <string>

namespace ej {
namespace {

TEST(ByteString, SuffixTests) {
  struct Case {
    const char* text;
    const char* suffix;
    bool ends, ends_no_case;
  };
  const Case cases[] = {
      {"walks", "s", true, true},
      {"walkS", "s", false, true},
      {"walks", "walkss", false, false},
      {"\x95\x5C", "\\", false, false},       // trail byte equal to the suffix: no boundary
      {"a\x95\x5C", "\x95\x5C", true, true},  // two-byte suffix: no boundary test
      {"x\x82\x73", "\x73", false, false},    // lower-case trail byte 's'
      {"abc", "", true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrEndsWith(c.text, c.suffix), c.ends) << c.text << "/" << c.suffix;
    EXPECT_EQ(StrEndsWithNoCase(c.text, c.suffix), c.ends_no_case) << c.text << "/" << c.suffix;
  }
  const char* text =
      "ab\x95\x5C"
      "c";
  EXPECT_EQ(SuffixPosition(text, "c"), text + 4);
  EXPECT_EQ(SuffixPosition(text, "\\c"), text + 3);  // two bytes: inside a character is allowed
  EXPECT_EQ(SuffixPosition("ab", "abc"), nullptr);
}

TEST(ByteString, ComparisonWithoutCase) {
  EXPECT_TRUE(StrEqualNoCase("Hello", "hELLO"));
  EXPECT_FALSE(StrEqualNoCase("Hello", "Hell"));
  EXPECT_FALSE(StrEqualNoCase("\xE0", "\xC0"));  // bytes from 0x80 have no case
  EXPECT_TRUE(SameTextNoCase("abc", "ABC"));
  EXPECT_FALSE(SameTextNoCase("abc", "ABCD"));
  EXPECT_TRUE(StrEqualNoCaseN("abcdef", "ABCxyz", 3));
  EXPECT_FALSE(StrEqualNoCaseN("abcdef", "ABCxyz", 4));
  EXPECT_TRUE(StrEqualNoCaseN("ab", "AB", 10));  // both end equal before n
  EXPECT_FALSE(StrEqualNoCaseN("ab", "ABC", 10));
  EXPECT_TRUE(StrEqualNoCaseN("x", "y", 0));
}

TEST(ByteString, TrimAndCase) {
  EXPECT_EQ(TrimLeft(" \t\r\nab c "), "ab c ");
  EXPECT_EQ(TrimRight(" ab c \v\f"), " ab c");
  EXPECT_EQ(TrimRight("\xA0"), "\xA0");  // never a byte from 0x80
  EXPECT_EQ(TrimLeft("   "), "");
  std::string lower = "AB\x82\x60Z";  // full-width A: trail byte 0x60; then a trail byte in A..Z
  std::string trail = "\x83\x41Q";    // katakana a: its trail byte is 'A'
  StringToLowerSjis(trail);
  EXPECT_EQ(trail, "\x83\x41q");
  StringToLowerSjis(lower);
  EXPECT_EQ(lower, "ab\x82\x60z");
  std::string upper = "a\x82\x61z";  // a two-byte character whose trail byte is 'a'
  StringToUpperAscii(upper);
  EXPECT_EQ(upper, "A\x82\x41Z");  // the trail byte changes too, as documented
  char raw[] = "\x83\x41QRs";
  StringToLowerSjis(raw);
  EXPECT_STREQ(raw, "\x83\x41qrs");
}

TEST(ByteString, StripMO2) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"{hashi}ru-MO2", "{hashi}ru"},
      {"a-MO2b-MO2c", "ab2c"},  // the second "-MO2" loses "-MO" and keeps its "2"
      {"ka-MOna", "kana"},
      {"xxfoo", ""},     // not romaji
      {"Kana", ""},      // capital at the start
      {"ka-Na", ""},     // capital after a hyphen
      {"kaNa", "kaNa"},  // N inside a word is romaji
      {"kaQta", "kaQta"},
      {"Qtara", "Qtara"},    // "Qta" is allowed even at the start
      {"kaBa", ""},          // a capital outside AIEONQ
      {"ka{Bz}", "ka{Bz}"},  // after "{" nothing is checked
      {"\x82\x60"
       "a",
       "\x82\x60"
       "a"},  // a trail byte that looks like a capital is stepped over
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StripMO2(c.in), c.out) << c.in;
}

TEST(ByteString, SplitWord) {
  const char* cursor = "  one\ttwo\x82\xA0  three ";
  EXPECT_EQ(SplitWord(&cursor), "one");
  EXPECT_EQ(SplitWord(&cursor), "two\x82\xA0");
  EXPECT_EQ(SplitWord(&cursor), "three");
  EXPECT_EQ(SplitWord(&cursor), "");
  EXPECT_EQ(*cursor, '\0');
}

}  // namespace
}  // namespace ej
