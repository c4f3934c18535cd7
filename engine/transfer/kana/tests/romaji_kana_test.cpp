/*
 * Checks the conversion from kana to romaji with its offset map, the way back, and the lookup of
 * single syllables. The two ways are not exact inverses: small hiragana ya, yu and yo lose their
 * y, so only plain syllables are tested for a round trip. Some tests also read the calling
 * thread's output buffer, because the conversions change its state.
 */
#include "engine/transfer/kana/romaji_kana.h"

#include <gtest/gtest.h>

#include "engine/transfer/kana/output_buffer.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

TEST(RomanizeKanaTest, SmallKanaRomaniseAsTheirVowelOrUpperCasePair) {
  const RomanizedKana hira = RomanizeKana(Sjis("きゃ"));
  EXPECT_EQ(hira.romaji, "kia");
  EXPECT_EQ(hira.offsets.at(0), 0);
  EXPECT_EQ(hira.offsets.at(1), 0);
  // き fills romaji bytes 0 and 1, so the "a" of ゃ starts at 2 and maps to input byte 2.
  EXPECT_EQ(hira.offsets.at(2), 2);
  EXPECT_EQ(RomanizeKana(Sjis("キャ")).romaji, "kiYA");
}

TEST(RomanizeKanaTest, RowsFollowTheTables) {
  struct Case {
    const char* kana;
    const char* romaji;
  };
  const Case cases[] = {
      {"しちつふじぢづ", "sitituhuzididu"},
      {"がっこう", "gaQkou"},
      {"ぁぃぇぉ", "AIEO"},
      {"をん", "woN"},  // the shadowed wi/wu/we rows never win
      {"ゃゅょ", "auo"},
      {"ヴフウ", "vuhuu"},
      {"ヵヶヮゥ", "KAKEWAWU"},
      {"ラーメン", "ra:meN"},
      {"ゎゐゑぅ", "ゎゐゑぅ"},  // kana in no row stay as they are
      {"ヲヰヱ", "ヲヰヱ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RomanizeKana(Sjis(c.kana)).romaji, Sjis(c.romaji)) << c.romaji;
  }
}

TEST(RomanizeKanaTest, OtherCharactersAreCopiedWithTheirOffsets) {
  // 書 (kanji), ｶ (half-width katakana), "a", then く.
  const std::string text = Sjis("書ｶaく");
  const RomanizedKana r = RomanizeKana(text);
  EXPECT_EQ(r.romaji, Sjis("書ｶa") + "ku");
  EXPECT_EQ(r.offsets.at(0), 0);
  EXPECT_EQ(r.offsets.at(2), 2);
  EXPECT_EQ(r.offsets.at(3), 3);
  EXPECT_EQ(r.offsets.at(4), 4);
  // Slot 5 is the "u" of "ku"; only the first byte of a piece is mapped, so it keeps the initial
  // 0.
  EXPECT_EQ(r.offsets.at(5), 0);
  ASSERT_GE(r.offsets.size(), 2 * text.size() + 2);
}

TEST(RomanizeKanaTest, CutAndDamagedCharactersAreCopied) {
  EXPECT_EQ(RomanizeKana("\x82").romaji, "\x82");                       // a lead byte at the end
  // The explicit length 4 carries the NUL into the string; the "b" after it must not appear.
  EXPECT_EQ(RomanizeKana(std::string("a\x82\0b", 4)).romaji, "a\x82");  // stops at NUL
  EXPECT_EQ(RomanizeKana("").romaji, "");
}

TEST(RomanizeKanaTest, ClearsTheSkipLeadingBlanksOption) {
  ResetOutputBuffer(true);
  RomanizeKana(Sjis("か"));
  AppendRomaji(" ");
  // The blank survives on an empty text only because RomanizeKana switched off the skipping that
  // the reset had turned on.
  OutputBufferOfThread().AppendJapanese(" x");
  EXPECT_EQ(OutputBufferText(), " x");
}

TEST(KanaOfRomajiTest, ResetsTheBufferAndLeavesTrailingLettersPending) {
  ResetOutputBuffer(true);
  AppendRomaji("sa");
  EXPECT_EQ(KanaOfRomaji("kan"), Sjis("か"));
  // The n could still begin a syllable such as "na", so it waits in the buffer and is not in the
  // returned text.
  EXPECT_EQ(PendingSyllable(), "n");
  // The next conversion resets the buffer, so the pending n does not run into "toukyou".
  EXPECT_EQ(KanaOfString("toukyou"), Sjis("とうきょう"));
  EXPECT_EQ(KanaOfString("gaQkou"), Sjis("がっこう"));
}

TEST(KanaOfRomajiTest, RomanizedKanaComesBackForPlainSyllables) {
  const std::string kana =
      Sjis("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもらりるれろがっこう");
  EXPECT_EQ(KanaOfRomaji(RomanizeKana(kana).romaji), kana);
}

TEST(KanaOfSyllableTest, TableHasNoRowForOtherRomanisations) {
  EXPECT_EQ(KanaOfSyllable("U"), nullptr);  // no small u
  EXPECT_EQ(KanaOfSyllable("chi"), nullptr);
  EXPECT_EQ(KanaOfSyllable("fu"), nullptr);
  EXPECT_EQ(KanaOfSyllable(""), nullptr);
  EXPECT_EQ(KanaOfSyllable("Ka"), nullptr);  // case sensitive
  ASSERT_NE(KanaOfSyllable("dya"), nullptr);
  EXPECT_EQ(std::string(KanaOfSyllable("dya")), Sjis("ぢゃ"));
}

}  // namespace
}  // namespace ej
