#include "platform/text/cp932.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace platform::text {
namespace {

struct Pair {
  std::string cp932;
  std::u16string utf16;
};

// Characters where code page 932 differs from plain Shift-JIS, plus ordinary ones.
TEST(Cp932, WindowsMappingBothWays) {
  const std::vector<Pair> cases = {
      {"\x81\x60", u"\uFF5E"},  // wave dash is the full-width tilde
      {"\\", u"\\"},            // 0x5C stays the backslash, not the yen sign
      {"~", u"~"},              // 0x7E stays the tilde, not the overline
      {"\x81\x5F", u"\uFF3C"},  // full-width reverse solidus
      {"\x81\x61", u"\u2225"},  // parallel to
      {"\x81\x7C", u"\uFF0D"},  // full-width hyphen-minus
      {"\x81\x91", u"\uFFE0"},  // cent sign
      {"\x87\x40", u"\u2460"},  // NEC circled digit one
      {"\x82\xA0", u"\u3042"},  // hiragana a
      {"\x95\x5C", u"\u8868"},  // a kanji whose trail byte is the backslash byte
      {"\xB1", u"\uFF71"},      // half-width katakana a
      {"\x93\xFA\x96\x7B\x8C\xEA", u"\u65E5\u672C\u8A9E"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // NUL is an ordinary character
      {"", u""},
  };
  for (const auto& c : cases) {
    std::size_t replaced = 99;
    EXPECT_EQ(Cp932ToUtf16(c.cp932, &replaced), c.utf16) << "decoding case " << c.cp932;
    EXPECT_EQ(replaced, 0u);
    EXPECT_EQ(Utf16ToCp932(c.utf16, &replaced), c.cp932) << "encoding case " << c.cp932;
    EXPECT_EQ(replaced, 0u);
  }
}

// All-ASCII text skips the converter; it must give what the converter gives beside a non-ASCII unit.
TEST(Cp932, AsciiAloneMatchesAsciiBesideOtherUnits) {
  const std::string kanji = Utf16ToCp932(u"\u65E5");
  for (char16_t u = 0; u < 0x80; ++u) {
    const std::u16string alone(1, u);
    std::size_t replaced = 7;
    EXPECT_EQ(kanji + Utf16ToCp932(alone, &replaced), Utf16ToCp932(u"\u65E5" + alone)) << static_cast<int>(u);
    EXPECT_EQ(replaced, 0u);
  }
}

TEST(Cp932, DamagedInputHasOneDocumentedResult) {
  struct Case {
    std::string in;
    std::u16string out;
    std::size_t replaced;
  };
  const std::vector<Case> cases = {
      {"ab\x82", u"ab\uFFFD", 1},  // lone lead byte at the end
      {"\x82 x", u"\uFFFD x", 1},  // a bad trail byte is decoded on its own
      {"\x82\x0A"
       "z",
       u"\uFFFD\nz", 1},  // a newline after a lead byte survives
      {std::string("\x82\0z", 3), std::u16string(u"\uFFFD\0z", 3), 1},  // so does a NUL
      {"\x85\x40"
       "z",
       u"\uFFFD"
       "z",
       1},  // unmapped well-formed pair: one for both bytes
      {"\x82"
       "A",
       u"\uFFFD", 1},  // 0x82 0x41 is such a pair: the 'A' goes with it
      {"\xFD"
       "a\xFF\x80\xA0",
       u"\uFFFD"
       "a\uFFFD\uFFFD\uFFFD",
       4},  // bytes that start no character
  };
  for (const auto& c : cases) {
    std::size_t replaced = 0;
    EXPECT_EQ(Cp932ToUtf16(c.in, &replaced), c.out) << "case " << c.in;
    EXPECT_EQ(replaced, c.replaced) << "case " << c.in;
  }
}

TEST(Cp932, UnmappableUnitsBecomeQuestionMarks) {
  struct Case {
    std::u16string in;
    std::string out;
    std::size_t replaced;
  };
  const std::vector<Case> cases = {
      {u"a\u00E9b", "a?b", 1},                                // e acute has no form
      {u"\U0001F600x", "?x", 1},                              // a surrogate pair gives one "?"
      {std::u16string(1, char16_t(0xD800)) + u"x", "?x", 1},  // unpaired high surrogate
      {u"x" + std::u16string(1, char16_t(0xDC00)), "x?", 1},  // unpaired low surrogate
      {u"y" + std::u16string(1, char16_t(0xD83D)), "y?", 1},  // cut pair at the end
  };
  for (const auto& c : cases) {
    std::size_t replaced = 0;
    EXPECT_EQ(Utf16ToCp932(c.in, &replaced), c.out);
    EXPECT_EQ(replaced, c.replaced);
  }
}

TEST(Cp932, SomeUnitsEncodeOneWay) {
  // Text written with the Shift-JIS wave dash or minus still reaches the code page's character,
  // which decodes to the Windows code point.
  EXPECT_EQ(Utf16ToCp932(u"\u301C"), "\x81\x60");
  EXPECT_EQ(Cp932ToUtf16("\x81\x60"), u"\uFF5E");
}

TEST(Cp932, LeadAndTrailBytes) {
  struct Case {
    unsigned char b;
    bool lead, trail;
  };
  const std::vector<Case> cases = {
      {0x00, false, false}, {0x3F, false, false}, {0x40, false, true}, {0x7E, false, true},
      {0x7F, false, false}, {0x80, false, true},  {0x81, true, true},  {0x9F, true, true},
      {0xA0, false, true},  {0xDF, false, true},  {0xE0, true, true},  {0xFC, true, true},
      {0xFD, false, false}, {0xFF, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsCp932LeadByte(c.b), c.lead) << int(c.b);
    EXPECT_EQ(IsCp932TrailByte(c.b), c.trail) << int(c.b);
  }
}

TEST(Cp932, Utf8BridgeForOperatingSystemText) {
  EXPECT_EQ(Cp932ToUtf8("\x93\xFA\x96\x7B/a\\b"), "\xE6\x97\xA5\xE6\x9C\xAC/a\\b");
  EXPECT_EQ(Utf8ToCp932("\xE6\x97\xA5\xE6\x9C\xAC"), "\x93\xFA\x96\x7B");
  std::size_t replaced = 0;
  EXPECT_EQ(Utf8ToCp932("a\xFF"
                        "b\xC3\xA9",
                        &replaced),
            "a?b?");  // invalid byte, unmapped char
  EXPECT_EQ(replaced, 2u);
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(Cp932, LongTextAndThreadsAgree) {
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text +=
        "\x82\xA0"
        "a\x81\x60";
  std::u16string expect;
  for (int i = 0; i < 20000; ++i) expect += u"\u3042a\uFF5E";
  std::vector<std::thread> threads;
  std::vector<int> ok(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] { ok[t] = Cp932ToUtf16(text) == expect && Utf16ToCp932(expect) == text; });
  for (auto& th : threads) th.join();
  for (int v : ok) EXPECT_TRUE(v);
}

}  // namespace
}  // namespace platform::text
