#include "engine/transfer/kana/sjis_text_tests.h"

#include <gtest/gtest.h>

#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

TEST(ToFullWidthNumberTest, WidensDigitsAndGuardsHyphens) {
  EXPECT_EQ(ToFullWidthNumber("12-3"), Sjis("１２") + "{-}" + Sjis("３"));
  EXPECT_EQ(ToFullWidthNumber("09"), Sjis("０９"));
  // The trail byte of ー (0x81 0x5B) and of ポ (0x83 0x7C) are not digits or hyphens.
  EXPECT_EQ(ToFullWidthNumber(Sjis("ー1")), Sjis("ー１"));
  EXPECT_EQ(ToFullWidthNumber("a"), "a");
}

TEST(ToFullWidthNumberTest, LongTextsAreCutOnACharacterBoundary) {
  const std::string hundred(100, '7');
  EXPECT_EQ(ToFullWidthNumber(hundred), hundred + "...");
  EXPECT_EQ(ToFullWidthNumber(std::string(99, '7')).size(), 198u);
  // 99 ASCII bytes then a two-byte character: byte 100 would split it.
  const std::string text = std::string(99, 'a') + Sjis("あ");
  EXPECT_EQ(ToFullWidthNumber(text), std::string(99, 'a') + "...");
}

TEST(LiteralGroupTest, StartOfText) {
  struct Case {
    const char* text;
    bool expected;
  };
  const Case cases[] = {{"{a}", true}, {"{-}x", true},  {"{}", false},    {"{ a}", false},
                        {"{a", false}, {"a{b}", false}, {"{zxj}", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(IsLiteralGroupStart(c.text), c.expected) << c.text;
  EXPECT_FALSE(IsLiteralGroupStart(Sjis("{あ}")));
  // The "}" inside 挿 (0x91 0x7D) closes no group.
  EXPECT_FALSE(IsLiteralGroupStart(Sjis("{a挿")));
  EXPECT_TRUE(IsLiteralGroupStart(Sjis("{a挿}")));
}

TEST(LiteralGroupTest, EndOfText) {
  struct Case {
    const char* text;
    bool expected;
  };
  const Case cases[] = {{"ab{cd}", true},    {"ab{cd}e", false}, {"ab}", false},
                        {"ab{zxjc}", false}, {"{a}{b}", true},   {"{a}", true},
                        {"}}", false},       {"ab{c }", false},  {"{zxj}{x}", true}};
  for (const Case& c : cases) EXPECT_EQ(EndsWithLiteralGroup(c.text), c.expected) << c.text;
  // A two-byte character whose trail byte looks like ASCII ("ポ" is 0x83 0x7C) is not single-byte.
  EXPECT_FALSE(EndsWithLiteralGroup("{" + Sjis("ポ") + "}"));
  EXPECT_TRUE(EndsWithLiteralGroup(Sjis("あ") + "{a}"));
  EXPECT_TRUE(EndsWithLiteralGroup(Sjis("{挿a}")));
}

TEST(StartOfLastCharacterTest, FindsTheLastCharacter) {
  const std::string ascii = "abc";
  EXPECT_EQ(StartOfLastCharacter(ascii.data(), 3), ascii.data() + 2);
  const std::string kana = Sjis("aあい");  // a, 0x82 0xA0, 0x82 0xA2
  EXPECT_EQ(StartOfLastCharacter(kana.data(), kana.size()), kana.data() + 3);
  EXPECT_EQ(StartOfLastCharacter(kana.data(), 3), kana.data() + 1);
  // A trail byte in a lead-byte range is taken as the second byte of a character.
  const std::string kanji = Sjis("a漢");  // 漢 is 0x8A 0xBF; 0xBF is not a lead byte
  EXPECT_EQ(StartOfLastCharacter(kanji.data(), kanji.size()), kanji.data() + 1);
  const std::string trail = Sjis("aア");  // ア is 0x83 0x41
  EXPECT_EQ(StartOfLastCharacter(trail.data(), trail.size()), trail.data() + 1);
}

TEST(StartOfLastCharacterTest, NeverStepsBeforeTheData) {
  const std::string lead = "\x82";
  EXPECT_EQ(StartOfLastCharacter(lead.data(), 1), lead.data());
  EXPECT_EQ(StartOfLastCharacter(lead.data(), 0), lead.data());
  const std::string leads = "\x82\x82\x82\x41";  // lead bytes all the way to the start
  EXPECT_EQ(StartOfLastCharacter(leads.data(), 4), leads.data() + 2);
}

}  // namespace
}  // namespace ej
