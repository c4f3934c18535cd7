// Regions of long sentences: thresholds, brackets and dashes, the pattern segmentation and the
// chart flags.
#include "engine/analysis/boundaries/phrase_boundaries.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <utility>

#include "engine/analysis/chart/chart_cell.h"
#include "engine/analysis/sentence/sentence_context.h"

namespace ej {
namespace {

using Regions = std::set<std::pair<int, int>>;

// n filler words with the given words put at their positions.
std::vector<BoundaryWord> Sentence(int n, const std::vector<std::pair<int, std::string>>& put = {}) {
  // The filler has to be a plain word that no test places as a token of its own, so that each
  // region found comes from the words put in.
  std::vector<BoundaryWord> words(n, BoundaryWord{"w"});
  for (const auto& [at, text] : put) {
    // The text is split at spaces and laid out from its position on: {10, "( a b c )"} fills words
    // 10 to 14. A text that would run past word n - 1 makes `at` throw, so a badly placed case
    // can't pass quietly.
    std::istringstream in(text);
    int k = at;
    for (std::string word; in >> word;) words.at(k++).text = word;
  }
  return words;
}

// Runs the finder without a pattern argument, on its default table. Collecting into a set makes
// the comparison blind to the order of the reports and to repeats, so the expected regions may be
// written in any order.
Regions Find(const std::vector<BoundaryWord>& words) {
  Regions regions;
  PhraseBoundaryFinder finder(words, [&](int a, int b) { regions.emplace(a, b); });
  finder.Run();
  return regions;
}

// The same bracket pair is used on both sides of the threshold. In the longer sentence the
// brackets are words 10 and 14, and the region is what lies between them, 11 to 13.
TEST(PhraseBoundariesTest, FortyNineWordsAreLeftAloneFiftyAreNot) {
  EXPECT_EQ(Find(Sentence(49, {{10, "( a b c )"}})), Regions{});
  EXPECT_EQ(Find(Sentence(50, {{10, "( a b c )"}})), (Regions{{11, 13}}));
}

// Regions exclude the marks around them, and a pair around a single word gives none. In the dash
// case the marks are words 5, 9, 12 and 16: the first two and the last two pair up, so "d e" at 10
// and 11 lies between pairs and is no region. In the period case word 9 is left out as well as the
// closing quote at 10, which makes the region 6 to 8.
TEST(PhraseBoundariesTest, BracketsQuotesAndDashes) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> put;
    Regions want;
  } cases[] = {
      {"one word in parentheses", {{10, "( a )"}}, {}},
      {"two words in parentheses", {{10, "( a b )"}}, {{11, 12}}},
      {"square and curly", {{5, "[ a b c ]"}, {20, "{ a b c d }"}}, {{6, 8}, {21, 24}}},
      {"nested", {{5, "( a [ b c d ] e )"}}, {{8, 10}, {6, 12}}},
      {"mismatched closer is ignored", {{5, "( a b c ] d )"}}, {{6, 10}}},
      {"quotes", {{5, "zxjOPENQ a b c zxjCLOSEQ"}}, {{6, 8}}},
      {"period inside the closing quote", {{5, "zxjOPENQ a b c zxjPRDor0 zxjCLOSEQ"}}, {{6, 8}}},
      {"dashes pair up in turn",
       {{5, "zxjDASH a b c zxjDASH d e zxjDASH f g h zxjDASH"}},
       {{6, 8}, {13, 15}}},
      {"a dash inside parentheses does not close them",
       {{5, "( a zxjDASH b c d zxjDASH e )"}},
       {{8, 10}, {6, 12}}},
      {"closer alone", {{5, ") a b c"}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(Sentence(50, c.put)), c.want) << c.name;
}

TEST(PhraseBoundariesTest, NineOpenBracketsAtMostAndTenRecordedPairs) {
  // Ten openers: the tenth is ignored, so its closer closes the ninth.
  std::string nested;
  // Each round adds four words, so the openers stand at 0, 4 and so on up to 36, and the text
  // fills words 0 to 39.
  for (int k = 0; k < 10; ++k) nested += "( a a a ";
  std::vector<BoundaryWord> words = Sentence(80, {{0, nested}});
  // Word 40 is the first one after the nested text. The ninth opener is word 32, so closing it
  // gives 33 to 39; had the tenth counted, the region would be 37 to 39.
  words[40].text = ")";
  Regions regions = Find(words);
  EXPECT_EQ(regions, (Regions{{33, 39}}));
}

// The pattern at 30 and 31 cuts every case in the same place; just the end of the second region
// moves. It ends at 57 when the last word is "." or "?" and at 58 for the other final words.
TEST(PhraseBoundariesTest, TheFinalStopIsOutsideThePatternRangeAClosingQuoteIsNot) {
  struct Case {
    const char* finalWord;
    Regions want;
  } cases[] = {
      {".", {{0, 29}, {32, 57}}}, {"?", {{0, 29}, {32, 57}}},   {"zxjCLOSEQ", {{0, 29}, {32, 58}}},
      {")", {{0, 29}, {32, 58}}}, {"end", {{0, 29}, {32, 58}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(Sentence(60, {{30, "; and"}, {59, c.finalWord}})), c.want) << c.finalWord;
  }
}

// A cut can drop a different number of words: "; and" at 30 loses both, so the next region starts
// at 32, while ", he" at 45 loses the comma alone and the next starts at 46. The limit is counted
// on the segment being cut: 39 to 48 is ten words and stays whole, 38 to 48 is eleven and is cut.
// A cut is also passed over when the segment before it would end on a closing bracket, as with the
// closer at 24 and the comma at 25.
TEST(PhraseBoundariesTest, Segmentation) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> put;
    Regions want;
  } cases[] = {
      {"a segment of ten words or fewer is not cut", {{40, "; and"}, {45, ", he"}}, {{0, 39}, {42, 48}}},
      {"a longer one is", {{30, "; and"}, {45, ", he"}}, {{0, 29}, {32, 44}, {46, 48}}},
      {"a segment spanning ten words is not cut", {{37, "; and"}, {44, ", he"}}, {{0, 36}, {39, 48}}},
      {"one spanning eleven is", {{36, "; and"}, {44, ", he"}}, {{0, 35}, {38, 43}, {45, 48}}},
      {"a condition before the match rejects the row", {{20, "which , he"}}, {}},
      {"without it the row is taken", {{20, "thing , he"}}, {{0, 20}, {22, 48}}},
      {"an after condition rejects it", {{20, ", everyone x ,"}}, {}},
      {"a cut at the end of the range marks no final region", {{47, "; and"}}, {{0, 46}}},
      {"a boundary on a pair's end is passed over", {{20, "( a b c ) , he"}}, {{21, 23}}},
      {"one past it is taken", {{20, "( a b c ) x , he"}}, {{21, 23}, {0, 25}, {27, 48}}},
      {"a boundary inside a pair is passed over and the search goes on",
       {{20, "( a , he b c ) x , she"}},
       {{21, 25}, {0, 27}, {29, 48}}},
      {"right after the pair too", {{20, "( a , he b c ) , she"}}, {{21, 25}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(Sentence(50, c.put)), c.want) << c.name;
}

// The comma at 20 and "and" at 21 fall outside both regions, so the second starts at "those", word
// 22, whichever verb follows.
TEST(PhraseBoundariesTest, MendedRowsCutAfterTheConjunction) {
  for (const char* text : {", and those haven 't", ", and those shouldn 't", ", and those will"}) {
    EXPECT_EQ(Find(Sentence(50, {{20, text}})), (Regions{{0, 19}, {22, 48}})) << text;
  }
}

TEST(PhraseBoundariesTest, TheFirstMatchingRowOfTheTableWinsWhateverItsFirstToken) {
  // Rows are looked up by their first token; a wildcard row and a row of the word's own text
  // (in any case) still compete in table order.
  struct Case {
    const char* name;
    // The last number of a matching row sets where the second region starts, counted from the
    // first matched word: with "bar" at 20, 1 gives 21 and 2 gives 22. That is how a case shows
    // which row won. The row {"x", 2, 0} acts as a condition on the row above it and rejects it
    // when "x" stands before the match.
    std::vector<BoundaryPatternRow> rows;
    const char* text;
    Regions want;
  } cases[] = {
      {"wildcard row first", {{"* foo", 0, 1}, {"BAR foo", 0, 2}}, "bar foo", {{0, 19}, {21, 48}}},
      {"literal row first", {{"BAR foo", 0, 2}, {"* foo", 0, 1}}, "bar foo", {{0, 19}, {22, 48}}},
      {"literal row of another word", {{"baz foo", 0, 2}, {"* foo", 0, 1}}, "bar foo", {{0, 19}, {21, 48}}},
      {"rejected literal row gives way",
       {{"bar foo", 0, 2}, {"x", 2, 0}, {"* foo", 0, 1}},
       "x bar foo",
       {{0, 19}, {21, 48}}},
      {"no row", {{"baz foo", 0, 2}}, "bar foo", {}},
  };
  for (const Case& c : cases) {
    const std::vector<BoundaryPattern> patterns = CutBoundaryTable(c.rows);
    // The text with a leading "x" starts one word earlier, which keeps "bar" at word 20 in all
    // cases and the expected numbers comparable.
    const std::vector<BoundaryWord> words = Sentence(50, {{c.text[0] == 'x' ? 19 : 20, c.text}});
    Regions regions;
    PhraseBoundaryFinder finder(
        words, [&](int a, int b) { regions.emplace(a, b); }, patterns);
    finder.Run();
    EXPECT_EQ(regions, c.want) << c.name;
  }
}

TEST(PhraseBoundariesTest, MarksTheCurrentChartUnlessACrossingCellIsTaken) {
  SentenceContext context{DictionaryPreferenceWeights{}};
  std::vector<SentenceWord> words(50);
  for (SentenceWord& word : words) word.text = "w";
  // Brackets at 10 and 14 enclose words 11 to 13, which is extra length 2 and end word 13, hence
  // cell (2, 13). Cell (3, 13) would take in the opening bracket.
  words[10].text = "(";
  words[14].text = ")";
  context.AssignWords(words, {}, {}, false);
  context.AllocateChart();
  ApplyBoundaryPatterns();
  EXPECT_TRUE(context.Cell(2, 13).HasFlag(cell::kRegion));
  EXPECT_EQ(context.Cell(3, 13).flags, 0);

  // The mark of the first pass has to go, or the check below would see it instead of the result of
  // the second pass.
  context.Cell(2, 13).flags = 0;
  context.Cell(1, 14).flags = cell::kFixedPhrase;  // words 13-14 cross 11-13
  ApplyBoundaryPatterns();
  EXPECT_FALSE(context.Cell(2, 13).HasFlag(cell::kRegion));
  MakeSentenceCurrent(nullptr);
  ApplyBoundaryPatterns();  // no sentence: nothing to do
}

}  // namespace
}  // namespace ej
