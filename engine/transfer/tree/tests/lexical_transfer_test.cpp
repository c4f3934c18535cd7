#include "engine/transfer/tree/lexical_transfer.h"

#include <gtest/gtest.h>

#include "engine/transfer/tree/testing/transfer_fixtures.h"
#include "engine/transfer/tree/transfer_settings.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

using testing::Code;
using testing::EdgeOf;
using testing::TestChart;
using testing::TestReadings;

// ShowArts is process-wide, so TearDown sets it back to 0, its initial value; otherwise a test
// that turned it on would change the ones run after it.
class LexicalTransferTest : public ::testing::Test {
 protected:
  void TearDown() override { SetShowArtsSetting(0); }
  ParseNodePool pool;
  TestReadings readings;

  // The node lives outside the pool and must not be released to it. Its text and jpPos stay at
  // their defaults, ready for the function under test to fill.
  ParseNode Lexical(const std::string& symbol, const NodeReading& reading, std::uint16_t before = 0,
                    std::uint16_t end = 0) {
    ParseNode node;
    node.grammarCode = Code(symbol);
    node.flags = node_flag::kHasReading;
    node.reading = reading;
    node.spanBefore = before;
    node.spanEnd = end;
    return node;
  }
};

TEST_F(LexicalTransferTest, UntranslatedWordTexts) {
  struct Case {
    const char* symbol;
    const char* text;
    int jpPos;
  };
  // Code 22 (N) is tested before the verb test; a verb gets "su-", an adverb "-ni", an
  // adjective no suffix; any other symbol keeps its jpPos.
  const Case cases[] = {{"N", "{ walk }", 134},       {"VT01", "{ walk }su-", 194},
                        {"VI01", "{ walk }su-", 194}, {"ADV", "{ walk }-ni", 49},
                        {"ADVP", "{ walk }-ni", 49},  {"ADJ", "{ walk }", 136},
                        {"PREP", "{ walk }", 77}};
  for (const Case& c : cases) {
    const NodeReading reading = readings.AddReading("walk", c.symbol, {{""}});
    ParseNode node = Lexical(c.symbol, reading);
    // A value no other row expects: PREP must still have 77 afterwards, while the other symbols
    // must overwrite it.
    node.jpPos = 77;
    ApplyParaphrase(node, reading.paraphrase, WordListSentence::FromTexts({"walk"}));
    EXPECT_EQ(node.text, c.text) << c.symbol;
    EXPECT_EQ(node.jpPos, c.jpPos) << c.symbol;
  }
}

TEST_F(LexicalTransferTest, InflectedVerbWithoutTranslationShowsItsBaseHeadword) {
  const FinePOS_EX base = readings.Add("walk", "VT01", {{""}});
  NodeReading form;
  form.finePos = readings.AddForm("VT01", base);
  // The paraphrase is borrowed from an entry for "x", so the expected "walk" has to come through
  // finePos, not through the paraphrase.
  form.paraphrase = testing::TestReadings(30001).AddReading("x", "N", {{""}}).paraphrase;
  ParseNode node = Lexical("VT01", form);
  UntranslatedWordText(node);
  EXPECT_EQ(node.text, "{ walk }su-");
  EXPECT_EQ(node.jpPos, 194);
}

TEST_F(LexicalTransferTest, SurfaceFormMarker) {
  struct Case {
    const char* word;
    const char* paraphrase;
    const char* text;
  };
  // "Smith" gets a blank before the closing brace when a suffix follows the marker, but none when
  // the marker stands alone; the double-byte word gets none even with a suffix. Without the marker
  // the paraphrase itself is the text.
  const Case cases[] = {
      {"Smith", "zxqUSE_SURFACE_FORM-saN", "{Smith }-saN"},
      {"Smith", "zxqUSE_SURFACE_FORM", "{Smith}"},
      {"東京", "zxqUSE_SURFACE_FORM-to", "{東京}-to"},
      {"Smith", "sumisu", "sumisu"},
  };
  for (const Case& c : cases) {
    const NodeReading reading = readings.AddReading(Sjis(c.word), "N", {{Sjis(c.paraphrase), 134, "second"}});
    // Span 0:1 is the single word at index 1, so "Mr" must stay out of the text.
    ParseNode node = Lexical("N", reading, 0, 1);
    ApplyParaphrase(node, reading.paraphrase, WordListSentence::FromTexts({"Mr", Sjis(c.word)}));
    EXPECT_EQ(node.text, Sjis(c.text)) << c.paraphrase;
    // These come from the paraphrase in every row, even where the text is taken from the sentence.
    EXPECT_EQ(node.jpPos, 134);
    EXPECT_EQ(node.jpPosOfParaphrase, 134);
    EXPECT_EQ(node.secondText, "second");
  }
}

// ChooseParaphrase: the edge's reading F with paraphrase P against the span's preferred reading C.
TEST_F(LexicalTransferTest, ChooseParaphraseFollowsThePreferredReadingAndItsPriorityMark) {
  struct Case {
    const char* name;
    const char* preferredSymbol;  // empty: no preferred reading
    int mark;
    bool honor2, honor5;
    bool preferredIsEdgeReading;
    const char* text;
    std::uint16_t flags;
  };
  // "PRN" stands for a symbol outside F's derived class; code 31 takes C's first paraphrase.
  const std::string kana = "PREP";  // grammar code 31
  // The two rows with mark 5 honoured both set kPriorityReading, yet the text changes to "cell"
  // only for code 31. With honor5 off, or with mark 2 instead, the PRN reading leaves text and
  // flags alone.
  const Case cases[] = {
      {"no preferred reading", "", 0, true, true, false, "edge", 0},
      {"mark 5 honoured, code 31", kana.c_str(), 5, false, true, false, "cell", node_flag::kPriorityReading},
      {"mark 5 honoured, other code", "N", 5, false, true, false, "edge", node_flag::kPriorityReading},
      {"mark 5 not honoured: unmarked", "PRN", 5, true, false, false, "edge", 0},
      {"mark 2 honoured is no top priority", "PRN", 2, true, true, false, "edge", 0},
      {"same reading, derived class", "N", 0, false, false, true, "edge", 0},
  };
  for (const Case& c : cases) {
    TestChart chart({"apple"});
    chart.honorPriority2 = c.honor2;
    chart.honorPriority5 = c.honor5;
    const NodeReading edge = readings.AddReading("apple", "N", {{"edge", 134}});
    // Cell 0:0 matches the span Lexical gives by default. Without a cell the chart answers with a
    // null reading.
    if (*c.preferredSymbol) {
      chart.CellOf(0, 0).preferred = c.preferredIsEdgeReading
                                         ? edge.finePos
                                         : readings.Add("apple", c.preferredSymbol, {{"cell", 134}}, c.mark);
    }
    ParseNode node = Lexical("N", edge);
    ChooseParaphrase(node, edge.finePos, edge.paraphrase, chart);
    EXPECT_EQ(node.text, c.text) << c.name;
    EXPECT_EQ(node.flags & (node_flag::kPriorityReading | node_flag::kNotPreferredReading), c.flags)
        << c.name;
  }
}

TEST_F(LexicalTransferTest, ChooseParaphraseMarksAnotherReadingOfTheDerivedClassAndMayReplaceIt) {
  // N is in the derived class of the noun symbols: C is another noun reading.
  for (int answer : {0, 1}) {
    TestChart chart({"apple"});
    chart.compare = [&](const FinePOS_EX&, const FinePOS_EX&) { return answer; };
    const NodeReading edge = readings.AddReading("apple", "N", {{"edge", 134}});
    const FinePOS_EX other = readings.Add("apple", "N", {{"cell", 134}});
    chart.CellOf(0, 0).preferred = other;
    ParseNode node = Lexical("N", edge);
    ChooseParaphrase(node, edge.finePos, edge.paraphrase, chart);
    // Text and flag come out the same for both answers; what differs is the preferred reading kept
    // in the chart.
    EXPECT_EQ(node.text, "edge");
    EXPECT_EQ(node.flags & node_flag::kNotPreferredReading, node_flag::kNotPreferredReading);
    // An answer of 0 makes the edge's reading the span's preferred one.
    EXPECT_EQ(chart.PreferredReading(0, 0) == edge.finePos, answer == 0);
  }
}

TEST_F(LexicalTransferTest, KeepEnglishSpansPutsTheWordsOnTheNodeShowArtsSelects) {
  // One span repeated on three levels, then a verb span and an adverb span.
  const char* tree =
      "(NP f=0x40 span=1:2 (NP span=1:2 (N span=1:2 (N \"x\")) (ART)) (N span=0:2))"
      " (VT01 f=0x40 span=0:3) (ADV f=0x40 span=0:4)";
  const WordListSentence sentence = WordListSentence::FromTexts({"I", "New", "York", "zap", "fast"});
  for (std::uint8_t showArts : {0, 1}) {
    SetShowArtsSetting(showArts);
    ParseNode* t = ParseTreeNotation(tree, pool);
    KeepEnglishSpans(t, sentence, pool);
    if (showArts) {
      // With ShowArts on, the outer NP itself takes the words and loses its whole subtree.
      EXPECT_EQ(PrintTreeNotation(t),
                "(NP \"{ New York }\" jp=134 f=0x40 label=65535 span=1:2)"
                " (VT01 \"{ zap }su-\" jp=194 f=0x40 label=65535 span=0:3)"
                " (ADV \"{ fast }ni\" f=0x40 label=65535 span=0:4)");
    } else {
      // With ShowArts off, the words go down to the lowest node that still has span 1:2. That N
      // loses its child "x", while the nodes above it and the siblings (ART) and (N span=0:2)
      // stay.
      EXPECT_EQ(PrintTreeNotation(t),
                "(NP f=0x40 span=1:2 (NP span=1:2 (N \"{ New York }\" jp=134 label=65535 span=1:2) (ART)) (N "
                "span=0:2))"
                " (VT01 \"{ zap }su-\" jp=194 f=0x40 label=65535 span=0:3)"
                " (ADV \"{ fast }ni\" f=0x40 label=65535 span=0:4)");
    }
    FreeParseTree(t, pool);
  }
}

TEST_F(LexicalTransferTest, BuildParseTreeFromFirstDerivations) {
  TestChart chart({"I", "eat", "apples"});
  chart.ruleLabels[40] = 7;
  const NodeReading i = readings.AddReading("I", "PRN", {{"watasi", 134}});
  const NodeReading eat = readings.AddReading("eat", "VT01", {{"tabe-ru", 192}});
  const NodeReading apples = readings.AddReading("apples", "N", {{"ringo", 134}});
  ChartEdgeFacts e0 = EdgeOf("PRN", edge_flag::kLexical, 0, 0);
  e0.reading = i;
  e0.semantic[1].SetCode(0, 12);
  e0.features = {"ab", "", "c"};
  ChartEdgeFacts e1 = EdgeOf("VT01", edge_flag::kLexical | edge_flag::kBit1, 0, 1);
  e1.reading = eat;
  ChartEdgeFacts e2 = EdgeOf("N", edge_flag::kLexical | edge_flag::kCapitalised, 0, 2);
  e2.reading = apples;
  const void* vp = chart.AddEdge(EdgeOf("VP", 0, 1, 2, chart.AddEdge(e1), chart.AddEdge(e2), 40));
  // No edge refers to this one and it is not the top, so it must not show in the tree.
  chart.AddEdge(EdgeOf("NP", edge_flag::kOutsideAnalyses, 0, 2));
  chart.SetTop(chart.AddEdge(EdgeOf("S", 0, 2, 2, chart.AddEdge(e0), vp, 0xFFFF)));
  ParseNode* tree = BuildParseTree(chart, pool);
  EXPECT_EQ(PrintTreeNotation(tree),
            "(S label=65535 span=2:2 (PRN \"watasi\" feat0=\"ab\" feat2=\"c\" jp=134 jpp=134 f=0x8 src=0:1)"
            " (VP label=7 span=1:2 (VT01 \"tabe-ru\" jp=192 jpp=192 f=0xA span=0:1 src=2:5)"
            " (N \"ringo\" jp=134 jpp=134 f=0x18 span=0:2 src=6:12)))");
  EXPECT_EQ(tree->firstChild->semantic[1].Code(0), 12);
  EXPECT_EQ(tree->firstChild->features[0], "ab");
  EXPECT_EQ(tree->firstChild->features[2], "c");
  FreeParseTree(tree, pool);

  // Words outside every analysis become one bracketed noun.
  TestChart outside({"foo", "bar"});
  outside.SetTop(outside.AddEdge(EdgeOf("NP", edge_flag::kOutsideAnalyses, 1, 1)));
  tree = BuildParseTree(outside, pool);
  // Span 1:1 covers both words, so src runs from the start of "foo" to the end of "bar", 0:7.
  EXPECT_EQ(PrintTreeNotation(tree), "(NP \"{ foo bar }\" jp=134 span=1:1 src=0:7)");
  FreeParseTree(tree, pool);
}

TEST_F(LexicalTransferTest, KeptEnglishEdgesAreFlaggedWhenLexicalOrOfTheCellsCategory) {
  for (bool category : {false, true}) {
    TestChart chart({"New", "York"});
    chart.CellOf(1, 1).keepEnglish = true;
    chart.CellOf(1, 1).wordClassCategory = category;
    // This cell's wordClassCategory stays false, so the N can owe its flag only to being lexical.
    chart.CellOf(0, 1).keepEnglish = true;
    const void* lexical = chart.AddEdge(EdgeOf("N", edge_flag::kLexical, 0, 1));
    const void* phrase = chart.AddEdge(EdgeOf("NP", 0, 1, 1, lexical));
    ParseNode* tree = BuildParseNode(chart, phrase, pool);
    EXPECT_EQ(tree->HasFlag(node_flag::kKeepEnglish), category);
    EXPECT_TRUE(tree->firstChild->HasFlag(node_flag::kKeepEnglish));
    FreeParseTree(tree, pool);
  }
}

}  // namespace
}  // namespace ej
