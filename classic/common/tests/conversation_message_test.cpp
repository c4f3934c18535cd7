/*
 * Pins down the message texts of the conversation without sending any: long texts are cut into
 * pieces and joined again, and requests and answers are built and parsed. A message begins with a
 * code byte, and a parser given another code or too few arguments yields nothing. Sizes are tried
 * on both sides of each limit, so a changed limit shows up here.
 */
#include "classic/common/conversation_message.h"

#include <gtest/gtest.h>

namespace {

using namespace classic;

// Up to 254 bytes stay in one piece. A longer text is cut at 250, not at 254, so 255 bytes give
// 250 + 5 and the longest translator text, 499, gives 250 + 249.
TEST(ConversationMessage, TextsSplitIntoAtomPieces) {
  const auto one = SplitTranslatorText(std::string(254, 'a'));
  ASSERT_TRUE(one);
  EXPECT_EQ(one->size(), 1u);
  const auto two = SplitTranslatorText(std::string(255, 'b'));
  ASSERT_TRUE(two);
  ASSERT_EQ(two->size(), 2u);
  EXPECT_EQ((*two)[0].size(), 250u);
  EXPECT_EQ((*two)[1].size(), 5u);
  EXPECT_EQ(JoinPieces(*two), std::string(255, 'b'));
  const auto longest = SplitTranslatorText(std::string(499, 'c'));
  ASSERT_TRUE(longest);
  EXPECT_EQ((*longest)[1].size(), 249u);
  // 500 bytes and more are refused, never sent cut.
  EXPECT_FALSE(SplitTranslatorText(std::string(500, 'c')));

  // Analyzer text has the same one-piece limit, but an overlong text is shortened instead of
  // refused.
  EXPECT_EQ(SplitAnalyzerText(std::string(254, 'a')).size(), 1u);
  const auto answer = SplitAnalyzerText(std::string(600, 'z'));
  ASSERT_EQ(answer.size(), 2u);
  EXPECT_EQ(JoinPieces(answer).size(), 500u);  // bytes beyond 500 are dropped
}

// The first piece keeps 254 of its 300 bytes, and the fourth piece is left out, since a message
// has room for three.
TEST(ConversationMessage, JoiningCutsEachPieceToItsBuffer) {
  EXPECT_EQ(JoinPieces({std::string(300, 'a'), "b", "c", "d"}), std::string(254, 'a') + "bc");
  EXPECT_EQ(JoinPieces({}), "");
}

// Stops 0 and 1 both mean that a tree was written, and a stop without a meaning of its own, such
// as 7, reads as an error. The English text comes back only with a fixed phrase.
TEST(ConversationMessage, AnalysisDoneAnswers) {
  const struct {
    int stop;
    AnalysisStatus status;
  } cases[] = {{0, AnalysisStatus::kTreeWritten}, {1, AnalysisStatus::kTreeWritten},
               {2, AnalysisStatus::kInterrupted}, {3, AnalysisStatus::kFixedPhrase},
               {255, AnalysisStatus::kError},     {7, AnalysisStatus::kError}};
  for (const auto& c : cases) {
    const auto parsed = ParseAnalysisDone(AnalysisDoneText(c.stop, "Thank you."));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->status, c.status);
    EXPECT_EQ(parsed->english, c.status == AnalysisStatus::kFixedPhrase ? "Thank you." : "");
  }
  // Refused in turn: an empty text, a code without a status, an unknown status and a wrong code.
  EXPECT_FALSE(ParseAnalysisDone(""));
  EXPECT_FALSE(ParseAnalysisDone("\x02"));
  EXPECT_FALSE(ParseAnalysisDone("\x02\x09"));
  EXPECT_FALSE(ParseAnalysisDone("\x03\x01"));
}

TEST(ConversationMessage, RequestArgumentsAreParsedDefensively) {
  // The literals are split because a hex escape takes in every hex digit after it: "\x0912" would
  // be a single escape.
  EXPECT_EQ(ParseAlternativeRequest("\x09"
                                    "12 "),
            12);
  EXPECT_EQ(ParseAlternativeRequest("\x09"
                                    "  7"),
            7);
  // Only three characters of the number are read, so 1234 gives 12 tens and 3, that is 123.
  EXPECT_EQ(ParseAlternativeRequest("\x09"
                                    "1234"),
            123);
  EXPECT_FALSE(ParseAlternativeRequest("\x09"));
  EXPECT_FALSE(
      ParseAlternativeRequest("\x09"
                              "ab"));
  EXPECT_FALSE(
      ParseAlternativeRequest("\x0b"
                              "12"));
  // The result is the second number minus the first: 15 - 10 = 5, negative when the length
  // shrinks.
  EXPECT_EQ(ParseLengthChange("\x0b"
                              "10  15 "),
            5);
  EXPECT_EQ(ParseLengthChange("\x0b"
                              "15  10"),
            -5);
  EXPECT_FALSE(
      ParseLengthChange("\x0b"
                        "10"));
  EXPECT_FALSE(
      ParseLengthChange("\x0b"
                        "10  xy"));

  const auto lookup = ParseLookup(LookupText(true, 11, "\x8c\xea"));
  ASSERT_TRUE(lookup);
  EXPECT_EQ(lookup->mode, 11);
  EXPECT_EQ(lookup->word, "\x8c\xea");
  EXPECT_FALSE(ParseLookup("\x15"));
}

TEST(ConversationMessage, AnswerFormats) {
  EXPECT_EQ(AlternativeAnswerText(3, 12, "alt"),
            "\x0a"
            "3   12  alt");
  // Numbers are padded to four characters but not cut: 1000 fills its field and 12345 runs over,
  // leaving no blank between them.
  EXPECT_EQ(AlternativeAnswerText(1000, 12345, ""),
            "\x0a"
            "100012345");
  EXPECT_EQ(ClipAnswerText(std::uint8_t{1}, "--- x ---"), "\x03\x01--- x ---");
  EXPECT_EQ(ClipAnswerText(std::nullopt, "I eat."), "\x03I eat.");
  EXPECT_EQ(WordPositionValue(0, 5, 2, 1), "0,5 2,1");
}

}  // namespace
