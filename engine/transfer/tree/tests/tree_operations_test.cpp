/*
 * Tests the node pool and the operations on whole trees: copying, demoting, counting and freeing.
 * Trees are mostly written in notation and compared by printing them. Used counts the nodes out of
 * the pool, so zero after the final free shows that nothing leaked.
 */
#include "engine/transfer/tree/tree_operations.h"

#include <gtest/gtest.h>

#include "engine/transfer/tree/testing/transfer_fixtures.h"
#include "engine/transfer/tree/tree_notation.h"

namespace ej {
namespace {

TEST(ParseNodePoolTest, HandsOutClearedNodesAndReusesFreedOnes) {
  ParseNodePool pool;
  ParseNode* a = pool.NewParseNode();
  EXPECT_EQ(pool.ChunkCount(), 1u);
  a->text = "x";
  a->flags = 0x48;
  a->targetStart = 3;
  a->semantic[2].SetCode(0, 7);
  testing::TestReadings readings;
  // The node also gets a reading, so that Release or NewParseNode has to drop it.
  a->reading = readings.AddReading("w", "N", {{"x"}});
  pool.Release(a);
  ParseNode* b = pool.NewParseNode();
  // With a whole chunk free, the node just released must be handed out first.
  EXPECT_EQ(b, a);
  EXPECT_TRUE(b->text.empty());
  EXPECT_EQ(b->flags, 0);
  EXPECT_EQ(b->targetStart, kNoTextPosition);
  EXPECT_EQ(b->sourceEnd, kNoTextPosition);
  EXPECT_TRUE(b->semantic[2].IsEmpty());
  EXPECT_TRUE(b->reading.IsNull());
  pool.Release(b);
  // A pool grows by whole chunks and keeps them.
  std::vector<ParseNode*> nodes;
  // One node more than a chunk holds, so a second chunk has to be made.
  for (std::size_t i = 0; i < ParseNodePool::kChunkNodes + 1; ++i) nodes.push_back(pool.NewParseNode());
  EXPECT_EQ(pool.ChunkCount(), 2u);
  for (ParseNode* n : nodes) pool.Release(n);
  EXPECT_EQ(pool.FreeCount(), 2 * ParseNodePool::kChunkNodes);
}

class TreeOperationsTest : public ::testing::Test {
 protected:
  ParseNodePool pool;
  ParseNode* Parse(const char* text) { return ParseTreeNotation(text, pool); }
  std::size_t Used() const { return pool.ChunkCount() * ParseNodePool::kChunkNodes - pool.FreeCount(); }
};

TEST_F(TreeOperationsTest, CopyIsDeepAndIndependent) {
  ParseNode* tree = Parse("(S (N \"a\" span=0:1) (VP \"b\" (VT01 \"c\"))) (N \"d\")");
  ParseNode* copy = CopyParseTree(tree, pool);
  EXPECT_EQ(PrintTreeNotation(copy), PrintTreeNotation(tree));
  copy->firstChild->text = "changed";
  EXPECT_EQ(tree->firstChild->text, "a");
  EXPECT_NE(copy->firstChild, tree->firstChild);
  FreeParseTree(tree, pool);
  FreeParseTree(copy, pool);
  EXPECT_EQ(Used(), 0u);
}

TEST_F(TreeOperationsTest, DemotePutsACopyBelowWithTheNodesChildren) {
  ParseNode* tree = Parse("(NP \"hoN\" jp=134 f=0x19 marks=0x400 span=0:2 (N \"x\"))");
  ParseNode* extra = Parse("(Nom_ga \"ga\")");
  ParseNode* copy = DemoteNode(tree, extra, pool);
  // The upper node keeps its symbol, marks and span but loses text and jp, and of flags 0x19 only
  // 0x1 stays. The copy holds the full data and the old child; extra follows it as a sibling.
  EXPECT_EQ(PrintTreeNotation(tree),
            "(NP f=0x1 marks=0x400 span=0:2 (NP \"hoN\" jp=134 f=0x19 marks=0x400 span=0:2 (N \"x\")) "
            "(Nom_ga \"ga\"))");
  EXPECT_EQ(copy, tree->firstChild);
  // Frees extra too, which now belongs to the tree.
  FreeParseTree(tree, pool);
  EXPECT_EQ(Used(), 0u);
}

TEST_F(TreeOperationsTest, FreeHandlesDeepTreesWithoutRecursion) {
  ParseNode* root = pool.NewParseNode();
  ParseNode* n = root;
  // Hangs the new node under n, then moves n down to it. A chain this long could exhaust the call
  // stack if copying or freeing recursed once per level.
  for (int i = 0; i < 100000; ++i) n = n->firstChild = pool.NewParseNode();
  EXPECT_EQ(CountNodes(root), 100001);
  ParseNode* copy = CopyParseTree(root, pool);
  FreeParseTree(copy, pool);
  FreeParseTree(root, pool);
  EXPECT_EQ(Used(), 0u);
}

}  // namespace
}  // namespace ej
