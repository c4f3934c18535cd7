/*
 * Tests the text steps of sentence matching on plain strings, with no archive on disk. Normalising
 * and punctuation changes are compared with small tables, while SlotMatch and Similar report to a
 * QMVMatchCollector whose scores and spans are checked. The matcher works on text of one- and
 * two-byte characters, so Sj converts the UTF-8 literals first. Several tests use characters whose
 * second byte equals an ASCII sign, which a bytewise scan would misread.
 */
#include "engine/dictionary/memory/sentence_matching.h"

#include <gtest/gtest.h>

#include "engine/dictionary/memory/sentence_text.h"
#include "tm_test_support.h"

using namespace ej;
using namespace ej::tm;
using tmtest::Sj;

namespace {

TEST(Normalise, CollapsesSpacesAndUpperCasesOneByteLetters) {
  // The literals are split after \x80 because a hex escape takes in every hex digit that follows:
  // joined to the next letter, "a" or "b" would become part of the number.
  struct Case {
    std::string in;
    bool upper;
    std::string out;
  } cases[] = {
      {"  It  is\t\tfine.  ", false, "It is fine."},
      {"  It  is\t\tfine.  ", true, "IT IS FINE."},
      {Sj("\xE3\x80\x80"
          "a\xE3\x80\x80\xE3\x80\x80"
          "b\xE3\x80\x80"),
       true, "A B"},  // full-width spaces
      {"", true, ""},
      {"   ", true, ""},
      // A two-byte character whose trail byte is a lower-case letter stays as it is.
      {Sj("ア") + "x", true, Sj("ア") + "X"},
  };
  for (const Case& c : cases) {
    std::string t = c.in;
    Normalise(t, c.upper);
    EXPECT_EQ(t, c.out) << c.in;
  }
  // 0x83 0x61 is a two-byte character whose trail byte reads as "a": never upper-cased.
  std::string t = "\x83\x61";
  Normalise(t, true);
  EXPECT_EQ(t, "\x83\x61");
}

TEST(PunctuationVariant, StripsOrAddsQuotation) {
  // lead and trail count the bytes cut from each end, outer spaces excepted. Text that opens with
  // punctuation is stripped and upper-cased; other text keeps its case and gains quotes. In "--
  // Stop --" each side loses two dashes and a space, hence 3 and 3. Two bare quotes are both cut
  // from the front, hence 2 and 0.
  struct Case {
    std::string in;
    std::string out;
    int lead;
    int trail;
  } cases[] = {
      {"\"Hello.\"", "HELLO.", 1, 1},    // case A: quotes go, the final period stays
      {"Hello.", "\"Hello.\"", 0, 0},    // case B: quoted
      {"  (Yes!) ", "YES!", 1, 1},       // leading spaces are not counted
      {"Hello...", "\"Hello.\"", 0, 2},  // only the period after a letter stays
      {"-- Stop --", "STOP", 3, 3},     {"", "", 0, 0}, {"\"\"", "", 2, 0},
  };
  for (const Case& c : cases) {
    std::string t = c.in;
    // Starting from -1 proves that both counters are set even when nothing is cut.
    int lead = -1, trail = -1;
    PunctuationVariant(t, lead, trail);
    EXPECT_EQ(t, c.out) << c.in;
    EXPECT_EQ(lead, c.lead) << c.in;
    EXPECT_EQ(trail, c.trail) << c.in;
  }
}

TEST(PunctuationVariant, NeverTreatsATrailByteAsPunctuation) {
  // 0x83 0x5B (the long vowel mark) ends in the byte of "[".
  std::string t = "Hello \x83\x5B";
  int lead = 0, trail = 0;
  PunctuationVariant(t, lead, trail);
  EXPECT_EQ(t, "\"Hello \x83\x5B\"");
  EXPECT_EQ(trail, 0);
}

TEST(ShiftSpans, KeepsAStartOfZeroWhenShiftedBack) {
  // Each span holds a start and an end offset. A shift of -1 turns 6 to 9 into 5 to 8, but a start
  // of 0 cannot go lower, so 0 to 5 becomes 0 to 4.
  std::vector<MatchSpan> spans{MakeSpan(0, 5), MakeSpan(6, 9)};
  ShiftSpans(spans, -1);
  EXPECT_EQ(spans[0], MakeSpan(0, 4));
  EXPECT_EQ(spans[1], MakeSpan(5, 8));
  ShiftSpans(spans, 2);
  EXPECT_EQ(spans[0], MakeSpan(2, 6));
}

struct SlotCase {
  // Becomes part of the test's name, so googletest wants only letters and digits here, and no name
  // twice.
  const char* name;
  std::string query;
  std::string stored;
  std::string translation;  // UTF-8
  bool matches;
  std::string expected;  // UTF-8
};

class SlotMatchTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotMatchTest, AdaptsTheStoredTranslation) {
  const SlotCase& c = GetParam();
  QMVMatchRecord record = tmtest::Pair(c.stored, Sj(c.translation.c_str()));
  // Non-zero nodes, so that the check for 0 below proves that SlotMatch cleared them.
  record.forwardNode = 100;
  record.backwardNode = 120;
  QMVMatchCollector collector;
  const bool ok = SlotMatch(Normalised(c.query, true), record, kKindDearu, collector);
  EXPECT_EQ(ok, c.matches);
  if (!c.matches) return;
  EXPECT_EQ(record.translation[0], Sj(c.expected.c_str()));
  EXPECT_EQ(record.forwardNode, 0u);  // an adapted pair is no stored record
  EXPECT_EQ(record.backwardNode, 0u);
  ASSERT_EQ(collector.Results().size(), 1u);
  EXPECT_EQ(collector.BestScore(), 100);
}

// The sentences must agree word for word except at a number, time, month or weekday, and at least
// one such slot is needed: NoSlotWord fails although both texts are equal. In Number, 120 against
// 150 rewrites the digits of the translation. PlainDigits shows that one-byte digits are found too
// and that the result is full-width either way.
INSTANTIATE_TEST_SUITE_P(
    Slots, SlotMatchTest,
    ::testing::Values(
        SlotCase{"Number", "It costs $150.", "It costs $120.", "１２０ドルかかる。", true,
                 "１５０ドルかかる。"},
        SlotCase{"PlainDigits", "It costs $150.", "It costs $120.", "120ドルかかる。", true,
                 "１５０ドルかかる。"},
        SlotCase{"Time", "See you at 10:30", "See you at 9:15", "９時１５分に会いましょう", true,
                 "１０時３０分に会いましょう"},
        SlotCase{"TimeWithColon", "See you at 10:30", "See you at 9:15", "９：１５に会いましょう", true,
                 "１０：３０に会いましょう"},
        SlotCase{"Weekday", "It is Monday", "It is Friday", "金曜日です", true, "月曜日です"},
        SlotCase{"WeekdayWithPeriod", "It is Monday.", "It is Friday.", "金曜日です。", true, "月曜日です。"},
        SlotCase{"Month", "Born in May", "Born in June", "６月生まれ", true, "５月生まれ"},
        SlotCase{"MonthAbbreviation", "Born in Sept.", "Born in June", "6月生まれ", true, "９月生まれ"},
        SlotCase{"NoSlotWord", "It is fine", "It is fine", "元気です", false, ""},
        SlotCase{"ExtraWord", "It costs $150 now", "It costs $120", "１２０ドル", false, ""},
        SlotCase{"DifferentWord", "It costs $150", "It takes $120", "１２０ドル", false, ""},
        // Whole words only: a word that merely begins like a month or weekday is no slot.
        SlotCase{"MayorIsNoMonth", "The Mayor said 5", "The May said 3", "５月は３と言った", false, ""},
        SlotCase{"SundaysIsNoWeekday", "Open on Sundays at 9", "Open on Friday at 8", "金曜日８時", false,
                 ""},
        SlotCase{"PrefixOfSourceWordIsNoMatch", "Is it 5", "Isn't it 4", "４", false, ""},
        // A dash alone holds no digit: no number slot.
        SlotCase{"DashIsNoNumber", "A - B", "A / B", "AかB", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlotMatch, ReplacesWholeNumbersOnly) {
  // The short key "1" must not be written into the "10" of the translation.
  QMVMatchRecord record = tmtest::Pair("I have 1 apple and 10 pears", Sj("りんご1個と梨10個"));
  QMVMatchCollector collector;
  ASSERT_TRUE(SlotMatch(Normalised("I have 2 apple and 10 pears", true), record, kKindDearu, collector));
  // Both numbers are slots, 1 to 2 and 10 to 10, so even the unchanged 10 comes out in full-width
  // digits. The next pair guards the 2 inside 120 in the same way.
  EXPECT_EQ(record.translation[0], Sj("りんご２個と梨１０個"));

  QMVMatchRecord wide = tmtest::Pair("Take 2 of 120", Sj("１２０のうち２"));
  ASSERT_TRUE(SlotMatch(Normalised("Take 3 of 120", true), wide, kKindDearu, collector));
  EXPECT_EQ(wide.translation[0], Sj("１２０のうち３"));
}

TEST(SlotMatch, UsesTheTranslationOfTheCurrentKindAndEmptiesTheOthers) {
  QMVMatchRecord record = tmtest::Pair("It is Friday", Sj("金曜日である"), Sj("金曜日です"), Sj("金曜日だ"));
  QMVMatchCollector collector;
  ASSERT_TRUE(SlotMatch(Normalised("It is Monday", true), record, kKindDesu, collector));
  EXPECT_EQ(record.translation[1], Sj("月曜日です"));
  EXPECT_TRUE(record.translation[0].empty());
  EXPECT_TRUE(record.translation[2].empty());

  // Only the third translation is filled, and kKindDearu reads the first. There is no fallback to
  // another kind, so nothing can be adapted.
  QMVMatchRecord onlyDa = tmtest::Pair("It is Friday", "", "", Sj("金曜日だ"));
  EXPECT_FALSE(SlotMatch(Normalised("It is Monday", true), onlyDa, kKindDearu, collector));
}

TEST(SubstituteAt, CopiesOneCharacterWhenNothingApplies) {
  const SubstitutionList subs{{"12", "X"}};
  std::string out;
  const std::string text = Sj("日") + "12";
  // The result counts bytes read from text, not bytes written: the two-byte character gives 2, and
  // "12" below also gives 2 though only X is appended.
  EXPECT_EQ(SubstituteAt(text, 0, out, subs), 2u);
  EXPECT_EQ(out, Sj("日"));
  EXPECT_EQ(SubstituteAt(text, 2, out, subs), 2u);
  EXPECT_EQ(out, Sj("日") + "X");
}

TEST(Similar, ScoresCommonWordsInOrder) {
  QMVMatchCollector collector;
  // 5 and 6 words with 5 in common: 25 * 100 / 30 = 83.
  EXPECT_TRUE(Similar("A B C D E", "A B X C D E", 60, collector));
  EXPECT_EQ(collector.BestScore(), 83);
  ASSERT_EQ(collector.Results().size(), 1u);
  // Offsets refer to the first text: C starts at 4 there, but at 6 in the second.
  EXPECT_EQ(collector.Results()[0], (std::vector<MatchSpan>{MakeSpan(0, 1), MakeSpan(2, 3), MakeSpan(4, 5),
                                                            MakeSpan(6, 7), MakeSpan(8, 9)}));
  EXPECT_FALSE(Similar("A B C D E", "A B X C D E", 84, collector));
}

TEST(Similar, LengthFilterRejectsWhateverTheWordsShare) {
  QMVMatchCollector collector;
  // All five words are shared, yet 25 * 100 / 50 gives just 50. Text without words, whether empty
  // or mere periods, fails even with a threshold of 0.
  EXPECT_FALSE(Similar("A B C D E", "A B C D E F G H I J", 60, collector));  // 50 < 60
  EXPECT_TRUE(Similar("A B C D E", "A B C D E F G H I J", 25, collector));
  EXPECT_FALSE(Similar("", "A", 0, collector));
  EXPECT_FALSE(Similar("...", "A", 0, collector));
}

TEST(SplitWords, NeverSplitsATwoByteCharacter) {
  // 0x83 0x2C and 0x83 0x40: trail bytes equal to "," and "@", both delimiters.
  const std::string text = "AB \x83\x2C\x83\x40,CD";
  // Offsets and lengths are in bytes: the words start at 0, 3 and 8. Taking 0x2C for a comma would
  // cut the middle word after its first byte.
  const std::vector<WordRef> words = SplitWords(text);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(text.substr(words[1].offset, words[1].length), "\x83\x2C\x83\x40");
  EXPECT_EQ(text.substr(words[2].offset, words[2].length), "CD");
}

}  // namespace
