// The word request of the generation record: the Japanese range of the first node, depth first,
// built from an edge over the requested English span.
#include "engine/transfer/translator/sentence_generation.h"

#include <gtest/gtest.h>

#include "engine/transfer/tree/tree_operations.h"

namespace ej {
namespace {

class WordRequestTest : public ::testing::Test {
 protected:
  // "big red cars": words at 0-3, 4-7, 8-12.
  WordRequestTest() : sentence_(WordListSentence::FromTexts({"big", "red", "cars"})) {}
  ~WordRequestTest() override {
    if (tree_) FreeParseTree(tree_, pool_);
  }
  ParseNode* Node(std::uint16_t spanBefore, std::uint16_t spanEnd, std::uint16_t targetStart,
                  bool edge = true) {
    ParseNode* n = pool_.NewParseNode();
    n->spanBefore = spanBefore;
    n->spanEnd = spanEnd;
    n->targetStart = targetStart;
    n->targetEnd = static_cast<std::uint16_t>(targetStart + 2);
    n->edge = edge ? &edgeStandIn_ : nullptr;
    return n;
  }
  GenerationRecord Search(std::uint16_t start, std::uint16_t end) {
    GenerationRecord record;
    record.requestPending = true;
    record.requestStart = start;
    record.requestEnd = end;
    SearchWordRequest(record, tree_, sentence_);
    return record;
  }

  WordListSentence sentence_;
  ParseNodePool pool_;
  ParseNode* tree_ = nullptr;
  int edgeStandIn_ = 0;
};

TEST_F(WordRequestTest, FindsTheFirstNodeOverTheSpanDepthFirst) {
  // (NP 0-12 [t0] (ADJP 0-7 [t10] (ADJ 0-3 [t20]) (ADJ 4-7 [t30])) (N 8-12 [t40]) (N' 8-12 no edge))
  tree_ = Node(2, 2, 0);
  ParseNode* adjp = Node(1, 1, 10);
  ParseNode* big = Node(0, 0, 20);
  ParseNode* red = Node(0, 1, 30);
  ParseNode* cars = Node(0, 2, 40);
  ParseNode* noEdge = Node(0, 2, 50, false);
  tree_->firstChild = adjp;
  adjp->firstChild = big;
  big->next = red;
  adjp->next = cars;
  cars->next = noEdge;
  struct Case {
    std::uint16_t start, end;
    bool found;
    std::uint16_t targetStart;
  };
  const Case cases[] = {{0, 12, true, 0},  {0, 7, true, 10},  {0, 3, true, 20}, {4, 7, true, 30},
                        {8, 12, true, 40}, {4, 12, false, 0}, {1, 3, false, 0}};
  for (const Case& c : cases) {
    const GenerationRecord r = Search(c.start, c.end);
    EXPECT_EQ(r.found, c.found) << c.start << "-" << c.end;
    if (c.found) {
      EXPECT_EQ(r.targetStart, c.targetStart) << c.start << "-" << c.end;
      EXPECT_EQ(r.targetEnd, c.targetStart + 2);
    }
  }
}

TEST_F(WordRequestTest, ANodeWithoutAnEdgeIsNeverTheAnswer) {
  tree_ = Node(2, 2, 0, false);
  tree_->firstChild = Node(2, 2, 7);
  const GenerationRecord r = Search(0, 12);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.targetStart, 7);
  // No tree: nothing found, the flag cleared.
  FreeParseTree(tree_, pool_);
  tree_ = nullptr;
  EXPECT_FALSE(Search(0, 12).found);
}

}  // namespace
}  // namespace ej
