// Delimiter and abbreviation tables: limits, computed fields, linking, clearing, sorting.
#include <gtest/gtest.h>

#include <string>

#include "splitter/splitter_tables.h"

namespace splitter {
namespace {

const std::string kDigitDotDigit = "\x01.\x01";
const std::string kWideDigitDotWideDigit = "\x02.\x02";

TEST(DelimiterTable, LengthLimitsAndEmptyText) {
  DelimiterTable t;
  EXPECT_EQ(t.add("0123456789"), 0);  // exactly 10 bytes
  EXPECT_EQ(t.add("0123456789A"), kTooLong);
  EXPECT_EQ(t.add(""), kEmptyText);
  EXPECT_EQ(t.add(std::string("\0x", 2)), kEmptyText);  // a NUL ends the text
  EXPECT_EQ(t.count(), 1);
  EXPECT_EQ(t.add("."), 1);
}

TEST(DelimiterTable, EnableFlagsAndIndexRange) {
  DelimiterTable t;
  t.add(".");
  t.add("?");
  EXPECT_TRUE(t.isEnabled(1));
  EXPECT_TRUE(t.setEnabled(1, false));
  EXPECT_FALSE(t.isEnabled(1));
  EXPECT_FALSE(t.setEnabled(2, true));
  EXPECT_FALSE(t.setEnabled(-1, true));
  EXPECT_FALSE(t.isEnabled(2));
  t.clear();
  EXPECT_EQ(t.count(), 0);
  EXPECT_FALSE(t.isEnabled(0));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(t.add(std::to_string(i)), i);  // grows past its first room
}

struct WidthCase {
  const char* name;
  std::string pattern;
  bool wordCompare;
  int width;
  bool openStart, openEnd;
};

TEST(AbbrevTable, WidthAndOpenFlags) {
  const WidthCase cases[] = {
      {"title", "Mr.", true, 3, false, true},
      {"digit dot digit, no word compare", kDigitDotDigit, false, 3, false, false},
      {"digit dot digit, word compare", kDigitDotDigit, true, 3, false, false},
      {"wide digits", kWideDigitDotWideDigit, true, 5, true, true},
      {"ends with a letter", "e.g", true, 3, false, false},
      {"starts with punctuation", "(a", true, 2, true, false},
      // ア is 0x83 0x41: its trail byte is an ASCII letter, yet the pattern ends with a
      // double-byte character
      {"ends with double-byte", "x\x83\x41", true, 3, false, true},
      {"double-byte only", "\x81\x42", true, 2, true, true},
      {"one letter", "a", true, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AbbrevTable t;
    ASSERT_EQ(t.add(c.pattern, c.wordCompare), 0);
    const auto& e = t.entry(0);
    EXPECT_EQ(e.width, c.width);
    EXPECT_EQ(e.openStart, c.openStart);
    EXPECT_EQ(e.openEnd, c.openEnd);
    EXPECT_EQ(e.delimiter, -1);
    EXPECT_EQ(e.offset, -1);
    EXPECT_TRUE(e.enabled);
  }
}

TEST(AbbrevTable, LengthLimit) {
  AbbrevTable t;
  EXPECT_EQ(t.add(std::string(30, 'a'), true), 0);
  EXPECT_EQ(t.add(std::string(31, 'a'), true), kTooLong);
  EXPECT_EQ(t.count(), 1);
}

TEST(AbbrevTable, SyncLinksToTheEarliestEnabledDelimiterItContains) {
  DelimiterTable d;
  d.add("!");
  d.add("?");
  d.add("\r\n");
  d.add(".");  // index 3
  AbbrevTable a;
  a.add(kDigitDotDigit, false);
  a.add(kWideDigitDotWideDigit, true);
  a.add("a?b.", true);           // contains "?" (index 1) and "." (index 3)
  a.add("xyz", true);            // contains none
  EXPECT_FALSE(a.isEnabled(0));  // not linked before sync
  a.sync(d);
  EXPECT_EQ(a.entry(0).delimiter, 3);
  EXPECT_EQ(a.entry(0).offset, 1);
  EXPECT_EQ(a.entry(1).delimiter, 3);
  EXPECT_EQ(a.entry(1).offset, 2);
  EXPECT_EQ(a.entry(2).delimiter, 1);
  EXPECT_EQ(a.entry(2).offset, 1);
  EXPECT_TRUE(a.isEnabled(0));
  EXPECT_FALSE(a.isEnabled(3));
  // a disabled delimiter is passed over; a disabled abbreviation keeps its last link
  d.setEnabled(1, false);
  a.setEnabled(0, false);
  a.sync(d);
  EXPECT_EQ(a.entry(2).delimiter, 3);
  EXPECT_EQ(a.entry(2).offset, 3);
  EXPECT_EQ(a.entry(0).delimiter, 3);
  EXPECT_FALSE(a.isEnabled(0));
  // added after the last sync: unlinked until the next one
  a.add("Mr.", true);
  EXPECT_FALSE(a.isEnabled(4));
  a.sync(d);
  EXPECT_TRUE(a.isEnabled(4));
}

TEST(AbbrevTable, DelimiterIsNotFoundInsideADoubleByteCharacter) {
  // "\" (0x5C) is the trail byte of "ソ" (0x83 0x5C); the pattern's own "\" comes after it.
  DelimiterTable d;
  d.add("\\");
  AbbrevTable a;
  a.add(
      "\x83\x5C"
      "a\\",
      true);
  a.add(
      "\x83\x5C"
      "b",
      true);
  a.sync(d);
  EXPECT_EQ(a.entry(0).delimiter, 0);
  EXPECT_EQ(a.entry(0).offset, 3);
  EXPECT_EQ(a.entry(1).delimiter, -1);
}

TEST(AbbrevTable, ClearFindAndReuse) {
  AbbrevTable a;
  a.add("Mr.", true);
  a.add("Dr.", true);
  EXPECT_EQ(a.find("Dr."), 1);
  EXPECT_EQ(a.find("dr."), -1);  // case counts
  a.clear();
  EXPECT_EQ(a.count(), 0);
  EXPECT_EQ(a.find("Mr."), -1);
  EXPECT_EQ(a.add("St.", false), 0);  // the old entry's slot, cleared
  EXPECT_EQ(a.count(), 1);
  EXPECT_EQ(a.find("Dr."), -1);
  EXPECT_FALSE(a.entry(0).wordCompare);
  EXPECT_EQ(a.entry(0).delimiter, -1);
  for (int i = 1; i < 300; ++i) ASSERT_EQ(a.add("p" + std::to_string(i), true), i);
  EXPECT_EQ(a.find("p299"), 299);
}

TEST(AbbrevTable, SortIsWidestFirstAndKeepsLinks) {
  DelimiterTable d;
  d.add(".");
  AbbrevTable a;
  a.add("a.", true);
  a.add(kWideDigitDotWideDigit, false);
  a.add("Prof.", true);
  a.sync(d);
  a.sort();
  EXPECT_EQ(a.entry(0).pattern, kWideDigitDotWideDigit);
  EXPECT_EQ(a.entry(0).offset, 2);
  EXPECT_EQ(a.entry(1).pattern, "Prof.");
  EXPECT_EQ(a.entry(2).pattern, "a.");
  EXPECT_EQ(a.entry(2).delimiter, 0);
}

TEST(SplitterTables, ReleaseEmptiesBoth) {
  SplitterTables t;
  t.delimiters.add(".");
  t.abbrevs.add("Mr.", true);
  t.release();
  EXPECT_EQ(t.delimiters.count(), 0);
  EXPECT_EQ(t.abbrevs.count(), 0);
  EXPECT_EQ(t.abbrevs.add("x", true), 0);
}

}  // namespace
}  // namespace splitter
