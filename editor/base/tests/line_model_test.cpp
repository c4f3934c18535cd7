/*
 * Checks how lines of Shift-JIS text are classified for a translation direction: whether they end
 * a sentence in the target language, and whether a label marks them as source or target. Each
 * table row carries its direction, builds a LineModel from it and converts its line before asking.
 * Both parts depend on finding character boundaries correctly, which the last test checks directly
 * through LastCharStart.
 */
#include "editor/base/line_model.h"

#include <gtest/gtest.h>

#include "platform/text/testing/sjis_literal.h"

namespace editor {
namespace {

struct SentenceEndCase {
  Direction direction;
  const char* line;  // UTF-8, as the test reads it
  bool lacks;
};

class SentenceEnd : public testing::TestWithParam<SentenceEndCase> {};

TEST_P(SentenceEnd, OfLine) {
  const SentenceEndCase& c = GetParam();
  const LineModel model(c.direction);
  const std::string line = Sjis(c.line);
  EXPECT_EQ(model.LacksSentenceEnd(line), c.lacks) << c.line;
  // A blank line lacks nothing and yet is no sentence: "   \r\n" gives false for both questions,
  // which is why the expected value also asks IsBlankLine.
  EXPECT_EQ(model.IsSentenceLine(line), !c.lacks && !LineModel::IsBlankLine(line)) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SentenceEnd,
    testing::Values(
        // E-to-J: an English source lacks the Japanese mark, a translation has it.
        SentenceEndCase{Direction::kEToJ, "This is a pen.", true},
        SentenceEndCase{Direction::kEToJ, "これはペンです。", false},
        SentenceEndCase{Direction::kEToJ, "これはペンです。  \t\r\n", false},
        SentenceEndCase{Direction::kEToJ, "本当？", false},
        SentenceEndCase{Direction::kEToJ, "本当！", false}, SentenceEndCase{Direction::kEToJ, "abc。", false},
        SentenceEndCase{Direction::kEToJ, "。", false}, SentenceEndCase{Direction::kEToJ, "", false},
        SentenceEndCase{Direction::kEToJ, "   \r\n", false}, SentenceEndCase{Direction::kEToJ, "word", true},
        SentenceEndCase{Direction::kEToJ, "B", true},
        // 堰 is 89 81: with "B", "H" or "I" after it the last two bytes read 81 42 ("。"), 81 48
        // ("？") or 81 49 ("！"), but the last character is the ASCII letter.
        SentenceEndCase{Direction::kEToJ, "堰B", true}, SentenceEndCase{Direction::kEToJ, "堰H", true},
        SentenceEndCase{Direction::kEToJ, "その堰I\r\n", true},
        SentenceEndCase{Direction::kEToJ, "堰。", false},
        // J-to-E: a Japanese source lacks the English mark.
        SentenceEndCase{Direction::kJToE, "This is a pen.", false},
        SentenceEndCase{Direction::kJToE, "Really?", false},
        SentenceEndCase{Direction::kJToE, "Yes!  ", false},
        SentenceEndCase{Direction::kJToE, "これはペンです。", true},
        SentenceEndCase{Direction::kJToE, "見出し", true}, SentenceEndCase{Direction::kJToE, "", false},
        SentenceEndCase{Direction::kJToE, "\t", false}));

// The labels swap roles with the direction: "英文：" marks a source line under kEToJ and a target
// line under kJToE. The label counts only at the very start of the line and with its colon, so "
// 英文：x" is neither.
struct PrefixCase {
  Direction direction;
  const char* line;
  bool source, target;
  const char* stripped;  // after removing the matching prefix
};

class Prefixes : public testing::TestWithParam<PrefixCase> {};

TEST_P(Prefixes, OfLine) {
  const PrefixCase& c = GetParam();
  const LineModel model(c.direction);
  const std::string line = Sjis(c.line);
  EXPECT_EQ(model.IsSourceLine(line), c.source) << c.line;
  EXPECT_EQ(model.IsTargetLine(line), c.target) << c.line;
  EXPECT_EQ(model.IsPairLine(line), c.source || c.target) << c.line;
  // Both strips run on each line, so the one that does not match has to leave the text alone, and
  // an unlabelled line must come through unchanged.
  std::string stripped = line;
  model.StripSourcePrefix(stripped);
  model.StripTargetPrefix(stripped);
  EXPECT_EQ(stripped, Sjis(c.stripped)) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Prefixes,
    testing::Values(PrefixCase{Direction::kEToJ, "英文：This is a pen.", true, false, "This is a pen."},
                    PrefixCase{Direction::kEToJ, "和文：これはペンです。", false, true, "これはペンです。"},
                    PrefixCase{Direction::kEToJ, "英文：", true, false, ""},
                    PrefixCase{Direction::kEToJ, "英文 no colon", false, false, "英文 no colon"},
                    PrefixCase{Direction::kEToJ, " 英文：x", false, false, " 英文：x"},
                    PrefixCase{Direction::kEToJ, "", false, false, ""},
                    PrefixCase{Direction::kJToE, "和文：これはペンです。", true, false, "これはペンです。"},
                    PrefixCase{Direction::kJToE, "英文：This is a pen.", false, true, "This is a pen."}));

// A byte such as 81 can open a character or close one, so the boundary cannot be read off the end
// of the string. "堰B" is 89 81 42: walking from the start takes 89 81 as one character and puts
// "B" at 2. An empty string has no last character and gives -1.
TEST(LineModel, LastCharacterIsFoundFromTheStart) {
  EXPECT_EQ(LastCharStart(""), -1);
  EXPECT_EQ(LastCharStart("a"), 0);
  EXPECT_EQ(LastCharStart(Sjis("堰B")), 2);
  EXPECT_EQ(LastCharStart(Sjis("a堰")), 1);
  EXPECT_EQ(LastCharStart("a\x89"), 1);  // a lead byte with nothing after it stands alone
}

}  // namespace
}  // namespace editor
