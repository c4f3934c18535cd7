// Cutting sentences, with the tables every client sets up: the delimiters ".", "。" and CR LF,
// the abbreviation "Mr." and the digit-period-digit pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "splitter/sentence_source.h"

namespace splitter {
namespace {

// An abbreviation stays unlinked until a sync finds a delimiter inside it, so sync comes after
// both tables are filled.
SplitterTables clientTables(bool lineBreakEnds = true) {
  SplitterTables t;
  t.delimiters.add(".");
  t.delimiters.add("\x81\x42");  // 。
  if (lineBreakEnds) t.delimiters.add("\r\n");
  t.abbrevs.add("Mr.", true);
  // Word compare is off so that digits may go on past the pattern: in "3.14" it covers "3.1" and a
  // 4 follows.
  t.abbrevs.add("\x01.\x01", false);
  t.abbrevs.sync(t.delimiters);
  return t;
}

// Every sentence the single-text splitter gives, empty ones included.
std::vector<std::string> allSentences(const SplitterTables& t, const std::string& text) {
  // Each view is copied into a string, so the result holds its own bytes after s is gone.
  SingleTextSplitter s;
  s.start(text);
  std::vector<std::string> out;
  std::string_view sentence;
  while (s.next(t, sentence)) out.emplace_back(sentence);
  return out;
}

using Sentences = std::vector<std::string>;

// In "3.14" the period stands between digits and is passed over; in "3. Then" a blank follows it,
// so it ends the sentence. "HMr." is cut because the H puts the match inside a word. A blank run
// folds to one blank, and goes altogether before a period or between two double-byte characters.
TEST(SentenceCutting, ClientTableCases) {
  const auto t = clientTables();
  const struct {
    const char* name;
    std::string text;
    Sentences want;
  } cases[] = {
      {"title", "Mr. Smith went home. He slept.", {"Mr. Smith went home.", "He slept."}},
      {"decimal point", "Pi is 3.14 exactly.", {"Pi is 3.14 exactly."}},
      {"number then period", "He paid 3. Then left.", {"He paid 3.", "Then left."}},
      {"title before initial", "Ask Mr. X.", {"Ask Mr. X."}},
      {"title inside a word", "HMr. Smith.", {"HMr.", "Smith."}},
      {"blank between double-byte",
       "\x93\xFA\x96\x7B \x8C\xEA\x81\x42",
       {"\x93\xFA\x96\x7B\x8C\xEA\x81\x42"}},
      {"blanks folded", "Hello   world .", {"Hello world."}},
      {"no delimiter keeps trailing blank", "no end ", {"no end "}},
      {"line break ends", "one\r\ntwo.", {"one\r\n", "two."}},
      {"blanks only", "   ", {""}},
      {"leading blanks dropped", "  \t A.  B.", {"A.", "B."}},
      {"tab and line feed fold", "a\t\tb\nc.", {"a b c."}},
      {"blank after double-byte kept before ascii", "\x93\xFA a.", {"\x93\xFA a."}},
      {"delimiter not inside a double-byte character", "\x83\x42.", {"\x83\x42."}},
      {"empty text", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(allSentences(t, c.text), c.want);
  }
}

// Carriage return and line feed are blanks here and fold into one, where the CR LF entry would
// give two sentences.
TEST(SentenceCutting, LineBreakFoldsWhenNotADelimiter) {
  EXPECT_EQ(allSentences(clientTables(false), "one\r\ntwo."), Sentences{"one two."});
}

// Table order decides, not length. With "." first, the three periods of "Wait..." end three
// pieces, two of them a bare period. A longer delimiter must therefore be added before a shorter
// one that begins it.
TEST(SentenceCutting, FirstDelimiterInTableOrderWins) {
  SplitterTables t;
  t.delimiters.add(".");
  t.delimiters.add("...");
  EXPECT_EQ(allSentences(t, "Wait... now."), (Sentences{"Wait.", ".", ".", "now."}));
  SplitterTables longFirst;
  longFirst.delimiters.add("...");
  longFirst.delimiters.add(".");
  EXPECT_EQ(allSentences(longFirst, "Wait... now."), (Sentences{"Wait...", "now."}));
}

// A wide letter in place of the first wide digit breaks the match, so ． ends the sentence. In
// "xU.S." the x before the U makes word compare refuse the initials, and both periods cut.
TEST(SentenceCutting, ClassCodesMatchTheirCharacters) {
  SplitterTables t;
  t.delimiters.add(".");
  t.delimiters.add("\x81\x44");             // ．
  t.abbrevs.add("\x02\x81\x44\x02", true);  // wide digit ． wide digit
  t.abbrevs.add("\x03.\x03.", true);        // letter . letter .
  t.abbrevs.add("\x05\x05.\x06", false);    // two letters-or-digits . wide letter-or-digit
  t.abbrevs.sync(t.delimiters);
  const struct {
    const char* name;
    std::string text;
    Sentences want;
  } cases[] = {
      {"wide decimal", "\x82\x52\x81\x44\x82\x50\x82\x54", {"\x82\x52\x81\x44\x82\x50\x82\x54"}},
      {"wide period after a wide letter ends", "\x82\x60\x81\x44\x82\x50", {"\x82\x60\x81\x44", "\x82\x50"}},
      {"initials", "the U.S. army.", {"the U.S. army."}},
      {"initials inside a word end", "xU.S. army.", {"xU.", "S.", "army."}},
      {"letters-or-digits before a wide letter", "a1.\x82\x60x.", {"a1.\x82\x60x."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(allSentences(t, c.text), c.want);
  }
}

// In the first text the pattern covers the x and nothing is cut. In the second, 0x5C belongs to
// the character begun by 0x83, so the pattern does not match and the delimiter x cuts.
TEST(SentenceCutting, PatternNeverBeginsOnATrailByte) {
  // "\\" is the trail byte of ソ (0x83 0x5C): the pattern "\\x" must not begin there.
  SplitterTables t;
  t.delimiters.add("x");
  t.abbrevs.add("\\x", false);
  t.abbrevs.sync(t.delimiters);
  EXPECT_EQ(allSentences(t, "a\\xb"), Sentences{"a\\xb"});
  EXPECT_EQ(allSentences(t, "\x83\x5Cxb"), (Sentences{"\x83\x5Cx", "b"}));
}

TEST(SentenceCutting, RunsLongerThanTheOldTraceAreCutSafely) {
  const auto t = clientTables();
  // 40,000 bytes before the abbreviation: the trace must grow, and the pattern still matches.
  const std::string run(40000, 'a');
  const auto got = allSentences(t, run + " Mr. X. Next.");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], run + " Mr. X.");
  const std::string kanji = "\x8A\xBF";
  std::string wide;
  for (int i = 0; i < 20000; ++i) wide += kanji;
  EXPECT_EQ(allSentences(t, wide + "\x81\x42"), Sentences{wide + "\x81\x42"});
}

// The first sentence has 20 bytes but its piece 21, since the blank after the period counts with
// it. The next offset is 0 + 21, and 21 + 9 reaches the 30 bytes of the text.
TEST(SentenceSource, OffsetsLengthsAndPercent) {
  const auto t = clientTables();
  SentenceSource src;
  const std::string text = "Mr. Smith went home. He slept.";
  src.setText(text);
  SentenceSource::Piece p;
  ASSERT_TRUE(src.next(t, p));
  EXPECT_EQ(p.sentence, "Mr. Smith went home.");
  EXPECT_EQ(p.offset, 0u);
  EXPECT_EQ(p.length, 21u);
  EXPECT_EQ(p.percent, 70);  // 21 of 30
  ASSERT_TRUE(src.next(t, p));
  EXPECT_EQ(p.sentence, "He slept.");
  EXPECT_EQ(p.offset, 21u);
  EXPECT_EQ(p.length, 9u);
  EXPECT_EQ(p.percent, 100);
  EXPECT_FALSE(src.next(t, p));
  EXPECT_EQ(p.percent, 100);
  EXPECT_FALSE(src.next(t, p));
}

TEST(SentenceSource, EmptyPiecesArePassedOver) {
  SplitterTables t;
  t.delimiters.add(".");
  SentenceSource src;
  src.setText("   ");
  SentenceSource::Piece p;
  EXPECT_FALSE(src.next(t, p));
  EXPECT_EQ(p.percent, 100);
  // "..": the first piece is "." itself, so nothing is empty; ". ." likewise
  src.setText("  A. . B.");
  std::vector<std::string> got;
  std::vector<size_t> offsets;
  while (src.next(t, p)) {
    got.emplace_back(p.sentence);
    offsets.push_back(p.offset);
  }
  EXPECT_EQ(got, (Sentences{"A.", ".", "B."}));
  // Leading blanks belong to the first piece, so it starts at 0 although the A is at 2. The blanks
  // at 4 and 6 go with the piece before them, which puts the next starts at 5 and 7.
  EXPECT_EQ(offsets, (std::vector<size_t>{0, 5, 7}));
}

TEST(SentenceSource, NoTextMeansNoSentence) {
  SentenceSource src;
  SentenceSource::Piece p;
  EXPECT_FALSE(src.next(clientTables(), p));
}

TEST(SingleTextSplitter, NeedsAStartAndEndsWithNone) {
  const auto t = clientTables();
  SingleTextSplitter s;
  std::string_view sentence;
  EXPECT_FALSE(s.next(t, sentence));
  s.start("   ");
  ASSERT_TRUE(s.next(t, sentence));
  EXPECT_EQ(sentence, "");
  EXPECT_FALSE(s.next(t, sentence));
  EXPECT_FALSE(s.next(t, sentence));
  s.start("A. B.");  // a second start replaces the text
  ASSERT_TRUE(s.next(t, sentence));
  EXPECT_EQ(sentence, "A.");
  // "B." is still to come when close is called, and close drops it.
  s.close();
  EXPECT_FALSE(s.started());
  EXPECT_FALSE(s.next(t, sentence));
}

}  // namespace
}  // namespace splitter
