/*
 * Pins down the predicates on token kinds and the English word tests at their borders, with many
 * kinds written as plain numbers so that a renumbering shows up as a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/pipeline/tokens/english_word_tests.h"
#include "engine/pipeline/tokens/token_kind.h"
#include "engine/pipeline/tokens/token_kind_predicates.h"

namespace ej {
namespace {

TEST(TokenKindPredicates, SentenceTextKinds) {
  // Kinds 42 and 43 mark one border: a DBCSWord is sentence text, the part-of-speech brackets that
  // start at 43 are not.
  for (int k : {0, 2, 3, 26, 31, 32, 35, 36, 37, 38, 39, 40, 41, 43, 68, 69, 72, 254})
    EXPECT_FALSE(IsSentenceTextKind(k)) << k;
  for (int k : {1, 4, 5, 19, 22, 23, 24, 25, 27, 30, 33, 34, 42}) EXPECT_TRUE(IsSentenceTextKind(k)) << k;
}

TEST(TokenKindPredicates, PunctuationKinds) {
  for (int k : {tk::Minus, tk::Plus, tk::Number, tk::Separator, tk::Newline, tk::Word})
    EXPECT_FALSE(IsPunctuationKind(k)) << k;
  for (int k : {6, 7, 8, 13, 19, 21, 25, 30}) EXPECT_TRUE(IsPunctuationKind(k)) << k;
}

TEST(TokenKindPredicates, POSBracketsAndCodes) {
  struct Case {
    int start;
    std::uint16_t code;
  };
  // Start kinds are odd and each end kind is the next number, so 43 is closed by 44; both carry
  // the same code.
  for (Case c : {Case{43, 1}, {45, 2}, {53, 6}, {55, 0x81}, {57, 0x41}, {63, 0x8000}, {67, 0x45}}) {
    EXPECT_TRUE(IsPOSStartKind(c.start));
    EXPECT_TRUE(IsPOSEndKind(c.start + 1));
    EXPECT_EQ(POSBracketCode(c.start), c.code);
    EXPECT_EQ(POSBracketCode(c.start + 1), c.code);
  }
  // 42 and 69 lie just outside the bracket range of 43 to 68.
  EXPECT_FALSE(IsPOSBracketKind(42));
  EXPECT_FALSE(IsPOSBracketKind(69));
  EXPECT_FALSE(IsPOSStartKind(44));
  // A kind that is no bracket has a code too.
  EXPECT_EQ(POSBracketCode(tk::Word), 0x82);
}

TEST(EnglishWordTests, DayAndMonthNamesAreExact) {
  EXPECT_TRUE(IsDayOrMonthName("Monday"));
  EXPECT_TRUE(IsDayOrMonthName("December"));
  for (const char* w : {"monday", "Mon", "Mondays", "", "MAY"}) EXPECT_FALSE(IsDayOrMonthName(w)) << w;
}

TEST(EnglishWordTests, UpperCaseAsciiWords) {
  EXPECT_TRUE(IsUpperCaseAsciiWord(""));
  EXPECT_TRUE(IsUpperCaseAsciiWord("NASA"));
  for (const char* w : {"A1", "U.S", "Nasa", "\x82\x60"}) EXPECT_FALSE(IsUpperCaseAsciiWord(w)) << w;
}

TEST(EnglishWordTests, CommonWordsIgnoreCaseButNotLength) {
  for (const char* w : {"THE", "The", "Oughtn", "anyplace", "I", "mr"})
    EXPECT_TRUE(IsCommonEnglishWord(w)) << w;
  // "thee" and "th" are one letter longer and shorter than "the"; "ought" is not listed although
  // "oughtn" is.
  for (const char* w : {"the.", "the ", "n't", "", "thee", "th", "ought"})
    EXPECT_FALSE(IsCommonEnglishWord(w)) << w;
  // Bytes from 0x80 up are compared as they are, never folded.
  EXPECT_FALSE(IsCommonEnglishWord(std::string("th\xC5")));
}

}  // namespace
}  // namespace ej
