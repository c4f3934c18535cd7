#include "classic/common/kanji_code.h"

#include <gtest/gtest.h>

#include "platform/text/testing/sjis_literal.h"

namespace {

using namespace classic;

std::string Euc(std::string_view utf8) { return SjisToEucKeepSingle(Sjis(utf8)); }

TEST(KanjiCode, PublishedMappingBothWays) {
  // あ 82A0 = JIS 2422; 漢 8ABF = JIS 3441; 熙 FB?? lies outside JIS X 0208 and is not tested.
  EXPECT_EQ(SjisToEuc(0x82A0), 0xA4A2);
  EXPECT_EQ(SjisToEuc(0x8ABF), 0xB4C1);
  EXPECT_EQ(JisToSjis(0xA4A2), 0x82A0);
  EXPECT_EQ(JisToSjis(0x2422), 0x82A0);
  for (std::uint16_t sjis : {0x8140, 0x817E, 0x8180, 0x829F, 0x889F, 0x9FFC, 0xE040, 0xEAA4}) {
    EXPECT_EQ(JisToSjis(SjisToEuc(sjis)), sjis) << std::hex << sjis;
  }
}

TEST(KanjiCode, ByteClassification) {
  const struct {
    std::string text;
    SjisKind kind;
    std::size_t used;
  } cases[] = {
      {"\x82\xa0", SjisKind::kDoubleByte, 2}, {"A", SjisKind::kWidened, 1},
      {"\xb1", SjisKind::kWidened, 1},        {"\xa0", SjisKind::kWidened, 1},
      {"\xde", SjisKind::kVoicedMark, 1},     {"\xdf", SjisKind::kSemiVoicedMark, 1},
      {"\x01", SjisKind::kOther, 1},          {"\x7f", SjisKind::kOther, 1},
      {"\x80", SjisKind::kOther, 1},          {"\xf0\x40", SjisKind::kOther, 1},
      {"\x82\x20", SjisKind::kOther, 1},      {"\x82", SjisKind::kOther, 1},
  };
  for (const auto& c : cases) {
    const SjisClass got = ClassifySjis(c.text, 0);
    EXPECT_EQ(got.kind, c.kind) << c.text;
    EXPECT_EQ(got.used, c.used) << c.text;
  }
}

TEST(KanjiCode, WideningMakesEveryAsciiByteFullWidthAndNarrowingTakesItBack) {
  for (int b = 0x20; b <= 0x7E; ++b) {
    std::string text(1, static_cast<char>(b));
    ASSERT_TRUE(SjisToEucFullwidth(text));
    ASSERT_EQ(text.size(), 2u);
    EXPECT_GE(static_cast<unsigned char>(text[0]), 0xA1);
    EXPECT_GE(static_cast<unsigned char>(text[1]), 0xA1);
    if (b == '~') {
      EXPECT_EQ(text, Euc("〜"));  // the wave dash has no narrow form
      continue;
    }
    EXPECT_EQ(NarrowEuc(text), std::string(1, static_cast<char>(b))) << static_cast<char>(b);
  }
  std::string text = "A1" + std::string("\x07") + "\x82\xa0";
  ASSERT_TRUE(SjisToEucFullwidth(text));
  EXPECT_EQ(text, Euc("Ａ１あ"));  // the control byte is dropped
}

TEST(KanjiCode, HalfWidthKanaWidenAndTakeTheirVoicedMarks) {
  const struct {
    const char* half;
    const char* full;
  } cases[] = {
      {"\xb6\xde\xbd", "ガス"},  // ｶﾞｽ
      {"\xca\xdf\xdd", "パン"},  // ﾊﾟﾝ
      {"\xb1\xde", "ア"},        // ｱ takes no voiced mark: the mark is dropped
      {"\xde", ""},              // a lone mark is dropped
      {"\xa1\xa2\xa3\xa4\xa5", "。「」、・"},
      {"\xa6\xa7\xb0\xdd", "ヲァーン"},
      {"\xb3\xde", "ヴ"},
  };
  for (const auto& c : cases) {
    std::string text = c.half;
    ASSERT_TRUE(SjisToEucFullwidth(text));
    EXPECT_EQ(text, Euc(c.full)) << c.full;
  }
}

TEST(KanjiCode, WideningIsBoundedWhileItWrites) {
  std::string fits(250, 'a');
  ASSERT_TRUE(SjisToEucFullwidth(fits));
  EXPECT_EQ(fits.size(), 500u);
  std::string tooLong(251, 'a');
  const std::string before = tooLong;
  EXPECT_FALSE(SjisToEucFullwidth(tooLong));
  EXPECT_EQ(tooLong, before);
  std::string kana(300, '\xb1');
  EXPECT_FALSE(SjisToEucFullwidth(kana));
  std::string mixed = std::string(100, 'a') + std::string(150, '\x01');  // control bytes take no room
  ASSERT_TRUE(SjisToEucFullwidth(mixed));
  EXPECT_EQ(mixed.size(), 200u);
}

TEST(KanjiCode, NarrowingTurnsFullWidthAsciiToBytesAndKeepsKanji) {
  EXPECT_EQ(NarrowEuc(Euc("（ＡＢｃ１２）漢字、。")), std::string("(ABc12)") + Euc("漢字、。"));
  EXPECT_EQ(NarrowEuc(Euc("－―‐")), "---");
  EXPECT_EQ(NarrowEuc(Euc("“”’′")), "\"\"''");
  EXPECT_EQ(NarrowEuc("ab\xa4"), "ab\xa4");  // a lone high byte at the end is copied
}

TEST(KanjiCode, ConversionsThatKeepSingleBytes) {
  // A control byte before a single-byte character keeps that character.
  EXPECT_EQ(SjisToEucKeepSingle(std::string("\x01") + "A\x82\xa0"), "A" + Euc("あ"));
  std::string text = Euc("あ") + "b/";
  ASSERT_TRUE(WidenAsciiToEuc(text));
  EXPECT_EQ(text, Euc("あｂ／"));
  EXPECT_EQ(EucToSjis(Euc("漢字") + "ab"), Sjis("漢字") + "ab");
  EXPECT_EQ(EucToSjis("a\xb4"), "a");  // a cut character is dropped, not read past the end
}

TEST(KanjiCode, DictionaryMarks) {
  EXPECT_EQ(DictionaryMark("MED"), "MED ");
  EXPECT_EQ(DictionaryMark("COMPUTER"), "COMP");
  EXPECT_EQ(DictionaryMark(""), "    ");
  EXPECT_EQ(DictionaryMark("A" + Euc("医学")), "A" + Euc("医") + " ");
}

TEST(KanjiCode, TechnicalAlternativesExpandWithTheirMarks) {
  const std::string value = "1@@@@@" + Euc("ｃｅｌｌ") + "@2@@@@@" + Euc("ｂａｔｔｅｒｙ");
  EXPECT_EQ(ExpandTechnicalAlternatives(value, "BIO", "ELE"), "<BIO >cell\x01<ELE >battery");
  EXPECT_EQ(ExpandTechnicalAlternatives("", "BIO", "ELE"), "");
  int errors = 0;
  EXPECT_EQ(
      ExpandTechnicalAlternatives("7@@@@@" + Euc("ｘ"), "BIO", "ELE", [&](const std::string&) { ++errors; }),
      ">x");
  EXPECT_EQ(errors, 1);
  // An item during which the text grows beyond 150 bytes is cut off whole.
  const std::string longItem = "1@@@@@" + std::string(100, 'a') + "@2@@@@@" + std::string(100, 'b');
  EXPECT_EQ(ExpandTechnicalAlternatives(longItem, "BIO", "ELE"), "<BIO >" + std::string(100, 'a') + "\x01");
  // A cut item never reads past the value.
  EXPECT_EQ(ExpandTechnicalAlternatives("1@@", "BIO", "ELE"), "<BIO >");
}

}  // namespace
