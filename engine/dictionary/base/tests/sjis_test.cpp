#include "engine/dictionary/base/sjis.h"

#include <gtest/gtest.h>

#include <string>

namespace ej {
namespace {

// "あ" is 0x82 0xA0, "表" 0x95 0x5C (trail byte is the backslash), "Ａ" 0x82 0x60.

TEST(Sjis, CharsToBytesAndCount) {
  EXPECT_EQ(SjisCharsToBytes("\x82\xA0"
                             "ab",
                             2),
            3u);
  EXPECT_EQ(SjisCharsToBytes("ab", 5), 2u);     // stops at the NUL
  EXPECT_EQ(SjisCharsToBytes("a\x82", 2), 2u);  // a lead byte before the NUL is one byte
  struct Case {
    std::string text;
    std::size_t bytes;
    bool ok;
    std::size_t chars;
  };
  const Case cases[] = {
      {"\x82\xA0"
       "ab",
       4, true, 3},
      {"\x82\xA0"
       "ab",
       1, false, 0},                          // character cut at the end
      {std::string("a\0b", 3), 3, false, 1},  // NUL first
      {"\x95\x5C", 2, true, 1},
      {"", 0, true, 0},
  };
  for (const auto& c : cases) {
    std::size_t count = 99;
    EXPECT_EQ(SjisCountChars(c.text.c_str(), c.bytes, &count), c.ok) << c.text;
    EXPECT_EQ(count, c.chars) << c.text;
  }
}

TEST(Sjis, ValidityAndFirstInvalid) {
  struct Case {
    std::string text;
    std::size_t first_invalid;  // npos: none
  };
  const Case cases[] = {
      {"ab\x82\xA0", std::string::npos},
      {"a\x82 b", 1},               // lead byte with a space after it
      {"\x82\xA0\x82", 2},          // lead byte cut by the end
      {std::string("a\0b", 3), 1},  // NUL is never valid
      {"\x95\x5C"
       "c",
       std::string::npos},
      {"\x82\x7F", 0},  // 0x7F is no trail byte
  };
  for (const auto& c : cases) {
    const char* start = c.text.data();
    const char* end = start + c.text.size();
    const char* at = SjisFirstInvalidChar(start, end);
    EXPECT_EQ(at == end ? std::string::npos : std::size_t(at - start), c.first_invalid) << c.text;
  }
}

TEST(Sjis, RepairKeepsTheByteCount) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {std::string("a\0b", 3), "a#b"},
      {"\x82 x", "\x81\xA1x"},       // white square over both bytes
      {"ok\x82\xA0", "ok\x82\xA0"},  // valid text untouched
      {"z\x82", "z#"},               // a lead byte at the end: never past the end
      {std::string("\x82\0", 2), "\x81\xA1"},
      {"\x82\x7F\x95\x5C", "\x81\xA1\x95\x5C"},
  };
  for (const auto& c : cases) {
    std::string buffer = c.in;
    RepairSjisText(buffer.data(), buffer.data() + buffer.size());
    EXPECT_EQ(buffer, c.out);
  }
}

TEST(Sjis, FullWidthHelpers) {
  EXPECT_TRUE(IsFullWidthDigit("\x82\x4F"));
  EXPECT_TRUE(IsFullWidthDigit("\x82\x58x"));
  EXPECT_FALSE(IsFullWidthDigit("\x82\x59"));
  EXPECT_FALSE(IsFullWidthDigit("9"));
  EXPECT_FALSE(IsFullWidthDigit(""));
  EXPECT_EQ(FullWidthCharString('7'), "\x82\x56");
  EXPECT_EQ(FullWidthCharString('A'), "\x82\x60");
  EXPECT_EQ(FullWidthToAscii("\x82\x56"), '7');
  EXPECT_EQ(FullWidthToAscii(FullWidthCharString('Z').c_str()), 'Z');
}

TEST(Sjis, BlankText) {
  EXPECT_TRUE(IsBlankText(""));
  EXPECT_TRUE(IsBlankText("\x81\x40\t\x81\x40 \r\n"));
  EXPECT_FALSE(IsBlankText("\x81\x40x"));
  EXPECT_FALSE(IsBlankText("\x81"));  // half of a full-width space
  EXPECT_FALSE(IsBlankText("\xA0"));  // bytes from 0x80 are never white space
}

TEST(Sjis, FindAtCharacterBoundaries) {
  const char* text = "\x95\x5C\\x";               // 表 then a real backslash then x
  EXPECT_EQ(SjisFindChar(text, '\\'), text + 2);  // not the trail byte of 表
  EXPECT_EQ(SjisFindText(text, "\\x"), text + 2);
  EXPECT_EQ(SjisFindText(text, ""), text + 4);
  EXPECT_EQ(SjisFindText(text, "y"), nullptr);
  EXPECT_EQ(SjisFindText("\x82\xA0\x82\xA2", "\xA0\x82"), nullptr);  // spans two characters
  EXPECT_EQ(SjisFindChar(text, '\0'), text + 4);
  EXPECT_EQ(SjisFindFirstChar(text,
                              "\x95\x5C"
                              "zz"),
            text);  // only the key's first character
  EXPECT_EQ(SjisFindFirstChar(text, "x"), text + 3);
  EXPECT_EQ(SjisFindFirstChar(text, ""), nullptr);
  EXPECT_EQ(SjisFindFirstChar("a\x82\xA0", "\x82\xA2"), nullptr);
}

}  // namespace
}  // namespace ej
