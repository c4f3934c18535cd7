/*
 * Pins down how a code page 932 word is split into a dictionary form, a form number and a leftover
 * tail, and how such a number and tail are put onto another word's romanised stem. Literals are
 * written in UTF-8, pass through Sjis on the way in and mostly come back through Cp932ToUtf8 for
 * comparison. Romaji built by InflectToForm goes on to KanaOfRomaji, which collects the kana in
 * the calling thread's output buffer. The later tests cover finding, comparing and replacing
 * endings by whole characters, and measuring romanised text.
 */
#include "engine/transfer/conjugation/inflection.h"

#include <gtest/gtest.h>

#include "engine/transfer/conjugation/generation_diagnostics.h"
#include "engine/transfer/kana/romaji_kana.h"
#include "platform/text/cp932.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

// The class code and the feature bits share one 16-bit field, so a feature must lie above the
// class code's bits: 150 with 0x4000 gives 0x4096.
WordInfo Info(int classCode, std::size_t stemLength, std::uint16_t features = 0) {
  WordInfo info;
  info.targetPartOfSpeech = static_cast<std::uint16_t>(classCode | features);
  info.dictionaryWordLength = static_cast<std::uint16_t>(stemLength);
  return info;
}

TEST(RecognizeInflectionTest, Cases) {
  struct Case {
    const char* name;
    const char* word;  // UTF-8
    int wordClass;
    int classCode;
    // A kanji keeps its two bytes when romanised: 書きました becomes 書kimasita, and a length of 3
    // covers 書k. Form 12 then accounts for "ima", which leaves the tail "sita".
    std::size_t stemLength;  // bytes of the romanised stem
    std::uint16_t features;
    int form;
    const char* base;  // UTF-8
    const char* tail;  // UTF-8
  };
  const Case cases[] = {
      {"prefix ending with a tail", "書きました", 2, 34, 3, 0, 12, "書く", "sita"},
      {"plain form", "書く", 2, 34, 3, 0, 0, "書く", ""},
      {"past of a Q class", "待った", 2, 39, 3, 0, 1, "待つ", ""},
      {"Gerund only with nothing after it", "書き", 2, 34, 3, 0, 3, "書く", ""},
      // Class 40: a glide goes back before the vowel; the kana stem is one character shorter.
      {"glide of class 40", "買う", 2, 40, 3, 0, 0, "買う", ""},
      {"glide of kana", "かう", 2, 40, 3, 0, 0, "かう", ""},
      {"glide, negative", "買わない", 2, 40, 3, 0, 6, "買う", "i"},
      // Class 37: a stem in "a" is an irregular Neg whatever follows.
      {"irregular Neg of class 37", "くださいませ", 2, 37, 6, 0, 6, "くださる", "imase"},
      // Adjectival: Attributive asks for the feature 0x4000.
      {"adjectival without the feature", "書く", 3, 150, 3, 0, 1, "書く", ""},
      {"adjectival with the feature", "書く", 3, 150, 3, 0x4000, 0, "書く", ""},
      {"family 4 present", "書いている", 3, 126, 3, 0, 1, "書いている", ""},
      {"class 101", "高かった", 3, 101, 2, 0, 4, "高い", ""},
      // Tails whose kana do not survive romaji come back as written.
      {"tail with a small yo", "書くでしょう", 2, 34, 3, 0, 0, "書く", "{でしょう}"},
      {"tail in katakana", "書くデス", 2, 34, 3, 0, 0, "書く", "{デス}"},
  };
  for (const Case& c : cases) {
    const RecognizedInflection r =
        RecognizeInflection(Sjis(c.word), Info(c.classCode, c.stemLength, c.features), c.wordClass);
    EXPECT_EQ(r.form, c.form) << c.name;
    EXPECT_EQ(platform::text::Cp932ToUtf8(r.baseForm), c.base) << c.name;
    EXPECT_EQ(platform::text::Cp932ToUtf8(r.tail), c.tail) << c.name;
  }
}

TEST(RecognizeInflectionTest, UnknownClassesAndStemsLeaveTheWordUnchanged) {
  const std::string word = Sjis("書きました");
  // In turn: a code without a class, the marker for a missing length, a length of 40 where
  // 書kimasita has only 10 bytes, and class code 0.
  const WordInfo cases[] = {Info(99, 3), Info(34, kNoDictionaryWordLength), Info(34, 40), Info(0, 3)};
  for (const WordInfo& info : cases) {
    const RecognizedInflection r = RecognizeInflection(word, info, 2);
    // Form -1 means that nothing was recognised; the base form is then the input itself, still in
    // code page 932, so it is compared without conversion.
    EXPECT_EQ(r.form, -1);
    EXPECT_EQ(r.baseForm, word);
    EXPECT_TRUE(r.tail.empty());
  }
  EXPECT_EQ(RecognizeInflection(word, Info(34, 3), 4).form, -1);
  // Class 34 is no adjectival class.
  EXPECT_EQ(RecognizeInflection(word, Info(34, 3), 3).form, -1);
}

TEST(InflectToFormTest, PutsDictionaryTextsIntoForms) {
  struct Case {
    const char* text;
    int classCode;
    int form;
    const char* tail;
    const char* romaji;  // UTF-8
    const char* kana;    // UTF-8
  };
  // The hyphen parts stem from ending and yields no kana. An ending may change the stem's last
  // consonant: with form 1, {書}k- becomes {書}i-ta and yom- becomes yoN-da, while {食}be- keeps its
  // stem and gains a second hyphen.
  const Case cases[] = {
      {"{食}be-", 42, 1, "", "{食}be--ta", "食べた"},
      {"{書}k-", 34, 1, "", "{書}i-ta", "書いた"},
      {"{書}k-", 34, 12, "sita", "{書}k-imasita", "書きました"},
      {"{読}m-", 35, 0, "{でしょう}", "{読}m-u{でしょう}", "読むでしょう"},
      {"{買}w-", 40, 6, "i", "{買}w-anai", "買わない"},
      {"yom-", 35, 1, "", "yoN-da", "よんだ"},
  };
  const ConjugationTable& verbs = VerbConjugationTable();
  for (const Case& c : cases) {
    const std::string x =
        InflectToForm(Sjis(c.text), verbs, verbs.FindClass(c.classCode), c.form, Sjis(c.tail));
    EXPECT_EQ(platform::text::Cp932ToUtf8(x), c.romaji) << c.text;
    EXPECT_EQ(platform::text::Cp932ToUtf8(KanaOfRomaji(x)), c.kana) << c.text;
  }
}

TEST(InflectToFormTest, ChosenInflectionOfARecognisedWord) {
  // Replacing 書くでしょう by 読む keeps the tail as written.
  const RecognizedInflection r = RecognizeInflection(Sjis("書くでしょう"), Info(34, 3), 2);
  const ConjugationTable& verbs = VerbConjugationTable();
  // The form number comes from a class 34 word and is used with class 35; form 0 is the plain form
  // in both. The braces around the tail carry it through KanaOfRomaji unconverted.
  const std::string x = InflectToForm(Sjis("{読}m-"), verbs, verbs.FindClass(35), r.form, r.tail);
  EXPECT_EQ(platform::text::Cp932ToUtf8(KanaOfRomaji(x)), "読むでしょう");
}

TEST(FindEndingPositionTest, CountsCharactersAndStaysOnCharacterBoundaries) {
  const std::string word = Sjis("書k");
  EndingPosition at = FindEndingPosition(word, "k");
  EXPECT_EQ(at.position, 2u);
  EXPECT_EQ(at.skipCharacters, 0u);
  // Without a match the position is the end of the word, and skipCharacters is the full length of
  // the ending in characters.
  at = FindEndingPosition(word, "abc");
  EXPECT_EQ(at.position, word.size());
  EXPECT_EQ(at.skipCharacters, 3u);
  // A double-byte ending counts its characters, not its bytes.
  at = FindEndingPosition(Sjis("食べるが"), Sjis("るが"));
  EXPECT_EQ(at.position, 4u);
  at = FindEndingPosition(word, Sjis("あいう"));
  EXPECT_EQ(at.skipCharacters, 3u);
  // A mismatch is recorded and gives the end.
  at = FindEndingPosition("yom", "k");
  EXPECT_EQ(at.position, 3u);
  EXPECT_EQ(at.skipCharacters, 1u);
  // The record belongs to the mismatch just above, so these checks must follow that call directly.
  EXPECT_EQ(LastGenerationProblem().first, "In synthesis, word yom should end with k but ends with m");
  EXPECT_EQ(LastGenerationProblem().second, "yom, k, m");
}

TEST(FindEndingPositionTest, ReplacingALongerDoubleByteEndingNeverCutsACharacter) {
  struct Case {
    const char* word;
    const char* oldEnding;
    const char* newEnding;
    const char* result;
  };
  const Case cases[] = {
      {"本ではあるが", "ではあるが", "ではありますが", "本ではありますが"},
      {"ab", "ではあるが", "ではありますが", "abすが"},
      {"するが", "するが", "しますが", "しますが"},
      {"a", "xyz", "abcd", "ad"},
  };
  for (const Case& c : cases) {
    // An ending that is not found still uses up its length in the new one: for "ab", the five
    // characters of ではあるが drop ではありま from ではありますが, and すが is appended. Counting bytes instead
    // could split a character when the two endings mix widths.
    const std::string out = ReplaceEnding(Sjis(c.word), Sjis(c.oldEnding), Sjis(c.newEnding));
    EXPECT_EQ(platform::text::Cp932ToUtf8(out), c.result) << c.word;
  }
}

TEST(EndsWithCharactersTest, ComparesWholeCharacters) {
  EXPECT_TRUE(EndsWithCharacters(Sjis("書く"), Sjis("く")));
  EXPECT_TRUE(EndsWithCharacters("abc", ""));
  EXPECT_FALSE(EndsWithCharacters("ab", "abc"));
  // ア is 0x83 0x41: its trail byte is no "A".
  EXPECT_FALSE(EndsWithCharacters(Sjis("ア"), "A"));
  EXPECT_TRUE(EndsWithCharacters(Sjis("xア"), Sjis("ア")));
  EXPECT_TRUE(EndsWithCharacters(Sjis("アA"), "A"));
  // A lead byte at the very end stands as a character of its own.
  EXPECT_TRUE(EndsWithCharacters("x\x83", "\x83"));
  // Two lead bytes in a row pair up as one character, so the single byte would match only half of
  // it.
  EXPECT_FALSE(EndsWithCharacters("\x83\x83", "\x83"));
  const std::string longText(300, 'a');
  EXPECT_TRUE(EndsWithCharacters(longText, std::string(120, 'a')));
}

TEST(ParaphraseOutputLengthTest, MeasuresTheRomanisedText) {
  const WordListSentence sentence = WordListSentence::FromTexts({"Smith"});
  ParseNode node;
  // Braces and hyphen are not counted: 書 gives two bytes and k one.
  EXPECT_EQ(ParaphraseOutputLength(node, Sjis("{書}k-"), sentence), 3u);
  EXPECT_EQ(ParaphraseOutputLength(node, Sjis("tabe-ru"), sentence), 6u);
  EXPECT_EQ(ParaphraseOutputLength(node, "zxqUSE_SURFACE_FORM-saN", sentence), 9u);
}

}  // namespace
}  // namespace ej
