// The word-link walk: order, skipped nodes, the dictionary id rules, field filling and growth.
#include "engine/analysis/links/word_links.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

namespace ej {
namespace {

// Paraphrases are stood for by small integers cast to pointers.
const void* Para(std::uintptr_t id) { return reinterpret_cast<const void*>(id); }

// Answers come from values the test sets: a kind code missing from the map reads as 0, and the
// priority paraphrase is the same for whatever cell is asked.
class FakeLookups : public WordLinkLookups {
 public:
  std::map<const void*, int> kindCodes;
  const void* priority = nullptr;
  int ParaphraseKindCode(const void* paraphrase) const override {
    auto it = kindCodes.find(paraphrase);
    return it == kindCodes.end() ? 0 : it->second;
  }
  const void* PriorityParaphrase(std::uint16_t, std::uint16_t) const override { return priority; }
  std::uint16_t ParaphraseOutputLength(const void* paraphrase) const override {
    // Twice the pointer's number, so the length in a record tells which paraphrase was taken:
    // Para(9) gives 18 and Para(100) gives 200.
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(paraphrase) * 2);
  }
  std::uint32_t TargetConjugationCategory(std::uint16_t targetSymbol) const override {
    return targetSymbol;  // the test picks the category through the symbol
  }
  std::uint32_t GrammarSymbolCode(std::uint16_t grammarCode) const override { return 0x10000u + grammarCode; }
};

class WordLinksTest : public ::testing::Test {
 protected:
  WordLinkNode& Word(std::uint16_t englishStart, std::uint16_t japaneseStart, std::uintptr_t para) {
    WordLinkNode& node = nodes.emplace_back();
    node.treeFlags = WordLinkNode::kProducedWord;
    node.englishStart = englishStart;
    node.englishEnd = static_cast<std::uint16_t>(englishStart + 3);
    node.japaneseStart = japaneseStart;
    node.japaneseEnd = static_cast<std::uint16_t>(japaneseStart + 2);
    node.paraphrase = Para(para);
    // Writes kind 1 again on each call, so a test that wants another kind for the same paraphrase
    // must set it after calling Word.
    lookups.kindCodes[Para(para)] = 1;
    return node;
  }
  std::vector<std::uint16_t> EnglishStarts() const {
    std::vector<std::uint16_t> starts;
    for (const WordLinkRecord& r : out.Records()) starts.push_back(r.englishStart);
    return starts;
  }

  std::deque<WordLinkNode> nodes;  // stable addresses
  FakeLookups lookups;
  WordLinkCollection out;
};

TEST_F(WordLinksTest, WalksNodeThenSecondThenFirstAndSkipsEmptySpansButNotTheirChildren) {
  WordLinkNode& root = Word(0, 0, 1);
  WordLinkNode& left = Word(10, 10, 2);
  WordLinkNode& right = Word(20, 20, 3);
  WordLinkNode& emptyJapanese = Word(30, 30, 4);
  emptyJapanese.japaneseEnd = emptyJapanese.japaneseStart;
  WordLinkNode& underEmpty = Word(40, 40, 5);
  WordLinkNode& noWordFlag = Word(50, 50, 6);
  noWordFlag.treeFlags = 0;
  WordLinkNode& emptyEnglish = Word(60, 60, 7);
  emptyEnglish.englishEnd = emptyEnglish.englishStart;

  // The walk takes root 0, then right 20, passes the empty span at 30 to reach 40, and comes to
  // left 10 last. The two nodes under left give nothing, one for its missing flag and one for its
  // empty English span.
  root.first = &left;
  root.second = &right;
  right.first = &emptyJapanese;
  emptyJapanese.second = &underEmpty;
  left.second = &noWordFlag;
  left.first = &emptyEnglish;

  EXPECT_EQ(CollectWordInfo(out, &root, lookups), 4u);
  EXPECT_EQ(EnglishStarts(), (std::vector<std::uint16_t>{0, 20, 40, 10}));
}

TEST_F(WordLinksTest, FillsTheFieldsOfARecord) {
  WordLinkNode& node = Word(5, 7, 9);
  node.englishEnd = 12;
  node.japaneseEnd = 11;
  node.grammarCode = 0x33;
  node.targetSymbol = 0x12;
  node.category = 0x0400;  // low 10 bits clear: ORed in
  node.extraMarked = true;
  lookups.kindCodes[Para(9)] = 42;

  ASSERT_EQ(CollectWordInfo(out, &node, lookups), 1u);
  // The lengths are 12 - 5 = 7 and 11 - 7 = 4, the category is 0x12 | 0x0400 = 0x0412, the text
  // length is 9 * 2 = 18, and the symbol code 0x10000 + 0x33 needs more than 16 bits.
  const WordLinkRecord want{5, 7, 7, 4, 42, 0x0412, 18, 0x10033, WordLinkRecord::kMarkedExtra};
  EXPECT_EQ(out.Records()[0], want);
}

// A target category above 0xFF counts as 0 before the node's field is added: 0x1FF with 0x0800
// gives 0x0800, while 0xFF with 0xFC00 gives 0xFCFF.
TEST_F(WordLinksTest, CategoryRules) {
  struct Case {
    std::uint16_t targetCategory;
    std::uint16_t nodeCategory;
    std::uint16_t want;
  } cases[] = {
      {0x12, 0x0000, 0x12},    {0x12, 0x0401, 0x12},  // low bits set: the node's field is left out
      {0x1FF, 0x0000, 0x00},                          // too wide for 8 bits
      {0x1FF, 0x0800, 0x0800}, {0xFF, 0xFC00, 0xFCFF},
  };
  for (const Case& c : cases) {
    WordLinkNode& node = Word(0, 0, 1);
    node.targetSymbol = c.targetCategory;
    node.category = c.nodeCategory;
    ASSERT_EQ(CollectWordInfo(out, &node, lookups), 1u);
    EXPECT_EQ(out.Records()[0].category, c.want) << c.targetCategory << " " << c.nodeCategory;
  }
}

TEST_F(WordLinksTest, DictionaryIdRules) {
  struct Case {
    int ownKind;
    std::uint8_t treeFlags;
    std::uint16_t wantId;
    std::uint8_t wantFlags;
  } cases[] = {
      {30002, 0, 30001, 0},                          // the sentence's first dictionary
      {30003, WordLinkNode::kRegionWord, 30001, 1},  // its second, even for a chart word
      {5, 0, 5, 0},                                  // system: its own kind code
      {10005, WordLinkNode::kRegionWord, 77, 1},     // a chart word: the priority reading's
      {150, WordLinkNode::kPhraseWord, 77, 2},
      {150, WordLinkNode::kRegionWord | WordLinkNode::kPhraseWord, 77, 1},
      {30001, 0, 30001, 0},  // outside every class: class 0, its own kind code
  };
  // 77 differs from the own kinds in the table, so it shows that the id was read from the priority
  // paraphrase.
  lookups.priority = Para(100);
  lookups.kindCodes[Para(100)] = 77;
  for (const Case& c : cases) {
    WordLinkNode& node = Word(0, 0, 1);
    lookups.kindCodes[Para(1)] = c.ownKind;
    node.treeFlags = static_cast<std::uint8_t>(WordLinkNode::kProducedWord | c.treeFlags);
    ASSERT_EQ(CollectWordInfo(out, &node, lookups), 1u);
    EXPECT_EQ(out.Records()[0].dictionaryId, c.wantId) << c.ownKind;
    EXPECT_EQ(out.Records()[0].flags, c.wantFlags) << c.ownKind;
  }
  // The Japanese text length follows the paraphrase taken.
  EXPECT_EQ(out.Records()[0].japaneseTextLength, 2u);
  // The last case had no chart flag and kept Para(1), hence length 2. This word has the phrase
  // flag and a system kind, so Para(100) replaces its paraphrase and the length becomes 200.
  WordLinkNode& chartWord = Word(0, 0, 1);
  lookups.kindCodes[Para(1)] = 5;
  chartWord.treeFlags |= WordLinkNode::kPhraseWord;
  CollectWordInfo(out, &chartWord, lookups);
  EXPECT_EQ(out.Records()[0].japaneseTextLength, 200u);
}

// Probes both sides of class borders, for example 99 and 100, 997 and 998, 9999 and 10000, and a
// negative code.
TEST_F(WordLinksTest, DictionaryClasses) {
  const std::pair<int, int> cases[] = {{0, 0},     {1, 0},     {99, 0},    {100, 2},   {997, 2},
                                       {998, 0},   {9999, 0},  {10000, 1}, {30000, 1}, {30001, 0},
                                       {30002, 3}, {30003, 4}, {30004, 0}, {-1, 0}};
  for (auto [code, cls] : cases) EXPECT_EQ(DictionaryClassOf(code), cls) << code;
}

TEST_F(WordLinksTest, GrowsByTwentyAndANewWalkStartsAfresh) {
  WordLinkNode* top = nullptr;
  // Each node's first link leads to the one made before it, so starting from nodes[i] walks down
  // to nodes[0] and gives i + 1 records.
  for (std::uint16_t i = 0; i < 21; ++i) {
    WordLinkNode& node = Word(i, i, 1);
    node.first = top;
    top = &node;
  }
  // Cuts nodes[0] off: nodes[1] alone gives 1 record and nodes[20] gives 20, which just fill the
  // first step of capacity. Linking nodes[0] back makes the 21st record, and capacity goes to 40.
  nodes[1].first = nullptr;  // a tree of 20 words
  EXPECT_EQ(CollectWordInfo(out, &nodes[1], lookups), 1u);
  EXPECT_EQ(out.Capacity(), 20u);
  EXPECT_EQ(CollectWordInfo(out, &nodes[20], lookups), 20u);
  EXPECT_EQ(out.Capacity(), 20u);
  nodes[1].first = &nodes[0];
  EXPECT_EQ(CollectWordInfo(out, &nodes[20], lookups), 21u);
  EXPECT_EQ(out.Capacity(), 40u);
  // A null tree still clears the collection first, so the 21 old records and their capacity are
  // gone.
  EXPECT_EQ(CollectWordInfo(out, nullptr, lookups), 0u);
  EXPECT_EQ(out.Capacity(), 0u);
}

TEST_F(WordLinksTest, ADeepOrLoopingTreeEnds) {
  for (std::uint16_t i = 0; i < 10000; ++i) {
    WordLinkNode& node = Word(i, i, 1);
    if (i > 0) node.first = &nodes[i - 1];
  }
  EXPECT_EQ(CollectWordInfo(out, &nodes.back(), lookups), 10000u);
  // Links the deepest node back to the top. The count stays at 10000 because a node address
  // already seen is not visited again.
  nodes[0].second = &nodes.back();
  EXPECT_EQ(CollectWordInfo(out, &nodes.back(), lookups), 10000u);
}

}  // namespace
}  // namespace ej
