// The transfer's alternatives table: sizes, no table at width 1, shrinking at the block limit.
#include "engine/analysis/sentence/alternatives_table.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "engine/analysis/sentence/sentence_context.h"
#include "engine/analysis/sentence/sentence_transfer_hooks.h"

namespace ej {
namespace {

// The mode, the current sentence and the hook outlive a test, so the fixture puts them back;
// otherwise what one test sets would carry over into the next.
class AlternativesTableTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetWordAlternativesMode(1);
    MakeSentenceCurrent(nullptr);
    TransferHooks().prepareAlternatives = nullptr;
  }
};

// The rows agree on two sums: records per block is 64000 / record size rounded down (64000 / 36 =
// 1777), and the block count is nodes / records per block + 1. An exact multiple therefore gets
// one block more: 5332 / 2666 = 2 gives 3.
TEST_F(AlternativesTableTest, HeaderSizes) {
  struct Case {
    std::uint16_t width;
    std::uint32_t nodes;
    std::uint16_t indexPart, record, perBlock, blocks;
  };
  for (Case c : {Case{4, 1000, 12, 36, 1777, 1}, Case{1, 0, 4, 16, 4000, 1}, Case{2, 5332, 8, 24, 2666, 3},
                 Case{16, 100000, 36, 108, 592, 169}}) {
    AlternativesTable t;
    t.ComputeHeader(c.width, c.nodes);
    EXPECT_EQ(t.indexPartSize, c.indexPart) << c.width;
    EXPECT_EQ(t.recordSize, c.record) << c.width;
    EXPECT_EQ(t.recordsPerBlock, c.perBlock) << c.width;
    EXPECT_EQ(t.blockCount, c.blocks) << c.width;
  }
}

TEST_F(AlternativesTableTest, WidthOneBuildsNoTable) {
  SentenceContext context{DictionaryPreferenceWeights{}};
  context.flags |= SentenceContext::kNoAlternatives;
  // Ten nodes, so that the missing table comes from the flag and not from an empty parse.
  context.parseNodeCount = 10;
  AllocateAlternativesTable(context);
  EXPECT_EQ(CurrentAlternativesTable(), nullptr);
  EXPECT_TRUE(context.alternatives.blocks.empty());
  EXPECT_EQ(context.alternatives.ready, 0);
}

TEST_F(AlternativesTableTest, AllocatesZeroedBlocksAndLetsTheTransferPrepareThem) {
  static int prepared = 0;
  TransferHooks().prepareAlternatives = [](AlternativesTable&) { ++prepared; };
  SetWordAlternativesMode(4);
  SentenceContext context{DictionaryPreferenceWeights{}};
  context.parseNodeCount = 1000;
  AllocateAlternativesTable(context);
  EXPECT_EQ(CurrentAlternativesTable(), &context.alternatives);
  ASSERT_EQ(context.alternatives.blocks.size(), 1u);
  // The last byte of the last record in use: 1000 nodes, 36 bytes each at width 4.
  EXPECT_EQ(context.alternatives.Record(999)[35], 0);
  // Record 1777 would be the first of a second block, which was not allocated.
  EXPECT_EQ(context.alternatives.Record(1777), nullptr);
  EXPECT_EQ(context.alternatives.ready, 1);
  EXPECT_EQ(prepared, 1);
}

TEST_F(AlternativesTableTest, TheBlockLimitNarrowsTheRecords) {
  SetWordAlternativesMode(4);
  SentenceContext context{DictionaryPreferenceWeights{}};
  context.parseNodeCount = 1777 * 200;  // 201 blocks at width 4
  AllocateAlternativesTable(context);
  const AlternativesTable& t = context.alternatives;
  // At width 3 the count falls from 201 to 355400 / 2285 + 1 = 156, which is accepted.
  EXPECT_EQ(t.width, 3);
  EXPECT_EQ(t.blockCount, 1777 * 200 / 2285 + 1);
  EXPECT_EQ(t.blocks.size(), t.blockCount);
  EXPECT_EQ(t.ready, 1);
}

// At width 2 these nodes need 533200 / 2666 + 1 = 201 blocks; the failure must leave the table
// empty and not ready.
TEST_F(AlternativesTableTest, NoWidthBelowTwoFits) {
  SetWordAlternativesMode(2);
  SentenceContext context{DictionaryPreferenceWeights{}};
  context.parseNodeCount = 2666 * 200;
  try {
    AllocateAlternativesTable(context);
    FAIL() << "expected bad_alloc";
  } catch (const std::bad_alloc& e) {
    EXPECT_EQ(std::string(e.what()), "bad allocation");
  }
  EXPECT_TRUE(context.alternatives.blocks.empty());
  EXPECT_EQ(context.alternatives.ready, 0);
}

}  // namespace
}  // namespace ej
