// The word records read off a generated transfer tree: order, which nodes give records, the
// dictionary id rules, the category, the flags and the output length.
#include "engine/analysis/links/tree_word_links.h"

#include <gtest/gtest.h>

#include <deque>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/transfer/tree/testing/transfer_fixtures.h"

namespace ej {
namespace {

using testing::TestChart;
using testing::TestReadings;

// Builds small trees by hand. Word appends its node to a deque, so references taken earlier stay
// valid as the tree grows, and the first node made must be the root because SourceStarts walks
// from nodes.front().
class TreeWordLinksTest : public ::testing::Test {
 protected:
  // A word node with a reading of kind `kind`, over source [s, s+3) and output [t, t+2).
  ParseNode& Word(std::uint16_t s, std::uint16_t t, std::uint16_t kind = 1, const char* text = "ringo") {
    // The kind belongs to a dictionary, not to a reading, so each word gets a dictionary of its
    // own. It stays in the fixture when a test clears the nodes.
    TestReadings& readings = dictionaries.emplace_back(kind);
    ParseNode& node = nodes.emplace_back();
    node.grammarCode = testing::Code("N");
    node.flags = node_flag::kHasReading;
    node.reading = readings.AddReading("apple", "N", {{text}});
    node.sourceStart = s;
    node.sourceEnd = static_cast<std::uint16_t>(s + 3);
    node.targetStart = t;
    node.targetEnd = static_cast<std::uint16_t>(t + 2);
    return node;
  }
  std::vector<std::uint16_t> SourceStarts() {
    std::vector<std::uint16_t> starts;
    for (const WordInfo& w : CollectWordInfo(&nodes.front(), chart)) starts.push_back(w.sourceStart);
    return starts;
  }

  std::deque<TestReadings> dictionaries;
  std::deque<ParseNode> nodes;
  TestChart chart{{"an", "apple"}};
};

TEST_F(TreeWordLinksTest, TreeOrderIsNodeChildrenThenSiblings) {
  ParseNode& root = Word(0, 0);
  ParseNode& a = Word(10, 10);
  ParseNode& a1 = Word(20, 20);
  ParseNode& b = Word(30, 30);
  root.AppendChild(&a);
  a.AppendChild(&a1);
  // b is linked as the sibling of a, while a1 lies under a, so 20 before 30 shows that a subtree
  // is finished before its parent's sibling is taken.
  a.next = &b;
  EXPECT_EQ(SourceStarts(), (std::vector<std::uint16_t>{0, 10, 20, 30}));
}

// The root alone is spoiled, each time by one condition. The child at 10 must still appear, which
// fails if the walk stops at a node that gives no record.
TEST_F(TreeWordLinksTest, NodesWithoutAWordGiveNoRecordButTheirChildrenStillDo) {
  struct Case {
    const char* what;
    void (*spoil)(ParseNode&);
  };
  const Case cases[] = {
      {"no reading flag", [](ParseNode& n) { n.flags = 0; }},
      {"flag without a reading", [](ParseNode& n) { n.reading = {}; }},
      {"output range never set", [](ParseNode& n) { n.targetStart = n.targetEnd = kNoTextPosition; }},
      {"empty output range", [](ParseNode& n) { n.targetEnd = n.targetStart; }},
      {"empty source range", [](ParseNode& n) { n.sourceEnd = n.sourceStart; }},
      {"source range never set", [](ParseNode& n) { n.sourceStart = n.sourceEnd = kNoTextPosition; }},
  };
  for (const Case& c : cases) {
    // Without this the previous case's root would stay at nodes.front() and be walked again.
    nodes.clear();
    ParseNode& root = Word(0, 0);
    ParseNode& child = Word(10, 10);
    root.AppendChild(&child);
    c.spoil(root);
    EXPECT_EQ(SourceStarts(), (std::vector<std::uint16_t>{10})) << c.what;
  }
}

TEST_F(TreeWordLinksTest, DictionaryIdOfTheReadingOrOfTheSpansPreferredReading) {
  TestReadings preferredDictionary(7);
  // Kind 7 is used nowhere else in the test, so an id of 7 can come only from this cell. Its
  // coordinates 0 and 1 match the spanBefore and spanEnd set on the node below.
  chart.CellOf(0, 1).preferred = preferredDictionary.Add("apple", "N", {{"ringo"}});
  struct Case {
    std::uint16_t kind;
    std::uint16_t flags;
    std::uint16_t id;
    std::uint16_t wordFlags;
  };
  // Kinds 30002 and 30003 give 30001 even when a chart flag is set. Otherwise a chart flag swaps
  // kind 5 for the cell's 7, and with both flags set the priority flag alone is reported.
  const Case cases[] = {
      {5, 0, 5, word_flag::kCollected},
      {30002, 0, 30001, word_flag::kCollected},
      {30003, 0, 30001, word_flag::kCollected},
      {30003, node_flag::kPriorityReading, 30001, word_flag::kCollected | word_flag::kPriorityReading},
      {5, node_flag::kPriorityReading, 7, word_flag::kCollected | word_flag::kPriorityReading},
      {5, node_flag::kNotPreferredReading, 7, word_flag::kCollected | word_flag::kNotPreferredReading},
      {5, node_flag::kPriorityReading | node_flag::kNotPreferredReading, 7,
       word_flag::kCollected | word_flag::kPriorityReading},
      {10000, 0, 10000, word_flag::kCollected},
  };
  for (const Case& c : cases) {
    nodes.clear();
    ParseNode& node = Word(0, 0, c.kind);
    // ORed in, since Word has already set kHasReading and losing it would leave no record to
    // check.
    node.flags |= c.flags;
    node.spanBefore = 0;
    node.spanEnd = 1;
    const std::vector<WordInfo> words = CollectWordInfo(&node, chart);
    ASSERT_EQ(words.size(), 1u) << c.kind;
    EXPECT_EQ(words[0].dictionaryId, c.id) << c.kind << " " << c.flags;
    EXPECT_EQ(words[0].wordFlags, c.wordFlags) << c.kind << " " << c.flags;
  }
}

TEST_F(TreeWordLinksTest, FillsRangesCategoryLengthAndSymbolCode) {
  const TargetSymbol verb = TargetSymbolOfCategory(42);
  ASSERT_NE(verb, 0);
  struct Case {
    std::int32_t jpPos;
    std::uint16_t ruleMarks;
    std::uint16_t category;
  };
  // 42 is 0x2A. Marks 0x0400 have the low ten bits clear, giving 0x042A; marks 0x0401 have bit 0
  // set, so they are dropped whole, the 0x0400 part included.
  const Case cases[] = {
      {verb, 0, 42},
      {verb, 0x0400, 42 | 0x0400},  // form features come along when the low bits are free
      {verb, 0x0401, 42},           // but not over a category of the node's own
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    nodes.clear();
    ParseNode& node = Word(4, 6, 1, "ringo");
    node.jpPos = c.jpPos;
    node.ruleMarks = c.ruleMarks;
    const std::vector<WordInfo> words = CollectWordInfo(&node, chart);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].targetPartOfSpeech, c.category) << c.jpPos << " " << c.ruleMarks;
    EXPECT_EQ(words[0].sourceStart, 4);
    EXPECT_EQ(words[0].sourceLength, 3);
    EXPECT_EQ(words[0].targetStart, 6);
    EXPECT_EQ(words[0].targetLength, 2);
    EXPECT_EQ(words[0].dictionaryWordLength, 5);  // "ringo"
    EXPECT_EQ(words[0].sourcePartOfSpeech, GrammarSymbolCode(testing::Code("N")));
  }
}

TEST_F(TreeWordLinksTest, NullTreeAndSharedNodesAreSafe) {
  EXPECT_TRUE(CollectWordInfo(nullptr, chart).empty());
  ParseNode& root = Word(0, 0);
  ParseNode& child = Word(10, 10);
  // The links are set directly so that the child leads back to the root. The walk must drop the
  // second meeting with the root; otherwise it would not end.
  root.firstChild = &child;
  child.next = &root;  // a damaged tree that loops back
  EXPECT_EQ(SourceStarts(), (std::vector<std::uint16_t>{0, 10}));
}

}  // namespace
}  // namespace ej
