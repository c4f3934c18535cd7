/*
 * Checks word splitting, troff stripping and sentence cutting on short literal texts, so a failure
 * here points to a rule of the text code and not to the files of the machine.
 */
#include "engine/lookup/corpus/english_prose.h"

#include <gtest/gtest.h>

namespace ej::prose {
namespace {

using S = std::vector<std::string>;

TEST(EnglishProse, RunningWordsSplitPunctuationAndCliticsAndKeepInnerPeriods) {
  EXPECT_EQ(
      RunningWords("The user's files (see U.S. law), don't copy -- \"quoted\" e.g. 3.14 caf\xc3\xa9."),
      (S{"The", "user", "'s", "files", "see", "U.S.", "law", "do", "n't", "copy", "quoted", "e.g.", "3.14"}));
  // An address stays whole; other slashes separate.
  EXPECT_EQ(RunningWords("see <https://www.gnu.org/licenses/> or /usr/share/doc."),
            (S{"see", "https://www.gnu.org/licenses", "or", "usr", "share", "doc"}));
}

// Two blanks follow "contents": one replaces \(em, the other is the blank that stood after it.
TEST(EnglishProse, TroffRequestsAndEscapesAreStripped) {
  EXPECT_EQ(StripTroff(".TH LS 1\n.SH NAME\nls \\- list \\fBdirectory\\fR contents\\(em fast\n.\\\" comment\n"
                       ".B bold words\n"),
            "NAME\nls - list directory contents  fast\nbold words\n");
}

// "Nine." has one word, below the minimum of 3, and the newline after "six" counts as a blank.
TEST(EnglishProse, SentencesEndAtFinalPunctuation) {
  EXPECT_EQ(ProseSentences("One two three four. Five six\nseven eight! Nine.", 3),
            (S{"One two three four.", "Five six seven eight!"}));
}

}  // namespace
}  // namespace ej::prose
