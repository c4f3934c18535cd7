#include "engine/dictionary/model/headword_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace ej {
namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

struct CompareCase {
  const char* a;
  const char* b;
  int sign;
};

// Shift-JIS: 0x82 0xA0 is あ, 0x82 0xA2 is い; 0x82 0x60 is the full-width A, 0x82 0x81 the
// full-width small a (the trail bytes 0x60/0x81 are not ASCII letters), and 0x83 0x41 is ア,
// whose trail byte is 'A'.
TEST(HeadwordCompare, OrdersTextsByFoldedBytes) {
  const CompareCase cases[] = {
      {"apple", "apple", 0},
      {"APPLE", "apple", 0},
      {"Apple", "aPPLE", 0},
      {"apple", "apples", -1},  // a text before a longer text that begins with it
      {"apples", "apple", 1},
      {"", "", 0},
      {"", "a", -1},
      {"a", "", 1},
      {"abc", "abd", -1},
      {"ABD", "abc", 1},
      {"[", "a", -1},  // '[' (0x5B) is below 'a' (0x61), not above 'Z'
      {"\x82\xA0", "\x82\xA2", -1},
      {"\x82\xA0", "\x82\xA0", 0},
      // A trail byte equal to 'A' is compared exactly: not folded to 'a'.
      {"\x83\x41", "\x83\x61", -1},
      {"\x83\x41", "\x83\x41", 0},
      // After a double-byte character folding applies again.
      {"\x82\xA0X", "\x82\xA0x", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(HeadwordCompare(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
  }
}

TEST(HeadwordCompare, ResultIsTheDifferenceOfTheFirstUnequalBytes) {
  EXPECT_EQ(HeadwordCompare("abc", "abe"), 'c' - 'e');
  EXPECT_EQ(HeadwordCompare("ab", "abz"), -'z');
  EXPECT_EQ(HeadwordCompare("ab\xE0", "ab\x20"), 0xE0 - 0x20);  // unsigned bytes
}

TEST(HeadwordCompare, LeadByteAtTheEndDoesNotReadPastTheText) {
  // A lead byte that is the last byte: the terminator follows and ends the comparison.
  EXPECT_LT(HeadwordCompare("ab\x82", "ab\x82z"), 0);
  EXPECT_EQ(HeadwordCompare("ab\x82", "ab\x82"), 0);
}

TEST(HeadwordCompareN, ComparesOnlyTheFirstNBytes) {
  EXPECT_EQ(HeadwordCompareN("abcdef", "ABCxyz", 3), 0);
  EXPECT_LT(HeadwordCompareN("abcdef", "ABCxyz", 4), 0);
  EXPECT_EQ(HeadwordCompareN("abc", "xyz", 0), 0);
  EXPECT_LT(HeadwordCompareN("ab", "abc", 5), 0);  // a ends within n
  EXPECT_EQ(HeadwordCompareN("ab", "ab", 5), 0);
  // The trail byte of a is exact even within the first n bytes.
  EXPECT_NE(HeadwordCompareN("\x83\x41", "\x83\x61", 2), 0);
  EXPECT_EQ(HeadwordCompareN("\x83\x41", "\x83\x61", 1), 0);
}

TEST(HeadwordCompareRange, ReportsWhichRangeRunsOutFirst) {
  const std::string a = "abc";
  const std::string b = "ABCD";
  EXPECT_EQ(HeadwordCompareRange(a.data(), a.data() + 3, b.data(), b.data() + 4), -1);
  EXPECT_EQ(HeadwordCompareRange(b.data(), b.data() + 4, a.data(), a.data() + 3), 1);
  EXPECT_EQ(HeadwordCompareRange(a.data(), a.data() + 3, b.data(), b.data() + 3), 0);
  EXPECT_LT(HeadwordCompareRange(a.data(), a.data() + 2, b.data() + 1, b.data() + 3), 0);
  // Ranges need no terminator and may hold NUL bytes.
  const char withNul[] = {'a', '\0', 'b'};
  const char other[] = {'a', '\0', 'c'};
  EXPECT_LT(HeadwordCompareRange(withNul, withNul + 3, other, other + 3), 0);
}

TEST(HeadwordCompareString, ComparesAStringWithAText) {
  EXPECT_EQ(HeadwordCompareString("Tokyo", "tokyo"), 0);
  EXPECT_EQ(HeadwordCompareString("tok", "tokyo"), -1);
  EXPECT_EQ(HeadwordCompareString("tokyo", "tok"), 1);
}

struct LowerFormCase {
  const char* a;
  const char* b;
  bool equal;
};

TEST(SjisEqualsLowerForm, AcceptsOnlyCapitalsOfTheFirstTextFolded) {
  const LowerFormCase cases[] = {
      {"Apple", "apple", true},
      {"APPLE", "apple", true},
      {"apple", "apple", true},
      {"apple", "Apple", false},   // only a's capitals fold
      {"Apple", "apples", false},  // lengths differ
      {"", "", true},
      {"\x83\x41", "\x83\x41", true},
      {"\x83\x41", "\x83\x61", false},  // the trail byte 'A' is not a capital here
      {"\x82\xA0Z", "\x82\xA0z", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SjisEqualsLowerForm(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    EXPECT_EQ(SjisEqualsLowerFormStr(c.a, c.b), c.equal) << c.a << " vs " << c.b;
  }
  EXPECT_FALSE(SjisEqualsLowerFormStr("ab", std::string("a\0", 2)));
}

}  // namespace
}  // namespace ej
