// Walks over related cells, clearing a cell and the crossing-flag test.
#include "engine/analysis/chart/cell_walks.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/analysis/chart/chart_readings.h"
#include "engine/analysis/sentence/sentence_context.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej {
namespace {

using Cells = std::vector<std::pair<int, int>>;

class CellWalksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context.AssignWords(std::vector<SentenceWord>(5), {}, {}, false);
    context.AllocateChart();
  }
  void TearDown() override { MakeSentenceCurrent(nullptr); }

  Cells Walk(std::uint16_t k, std::uint16_t j, CellRelations relations) {
    Cells seen;
    ForEachRelatedCell(k, j, relations, [&](std::uint16_t k1, std::uint16_t j1) {
      seen.emplace_back(k1, j1);
      return 0;
    });
    return seen;
  }

  SentenceContext context{DictionaryPreferenceWeights{}};
};

TEST_F(CellWalksTest, RelationsOfCellsToASpan) {
  // The span of words 1 to 2: (k 1, j 2), in a sentence of 5 words.
  EXPECT_EQ(Walk(1, 2, {.same = true}), (Cells{{1, 2}}));
  EXPECT_EQ(Walk(1, 2, {.contained = true}), (Cells{{0, 1}, {0, 2}}));
  EXPECT_EQ(Walk(1, 2, {.contains = true}), (Cells{{2, 2}, {2, 3}, {3, 3}, {3, 4}, {4, 4}}));
  // Crossing is strict on both ends: a cell that shares only the span's first or last word
  // does not cross it, so a two-word span is never crossed.
  EXPECT_EQ(Walk(2, 4, {.crosses = true}), (Cells{{2, 3}, {3, 3}}));
  EXPECT_EQ(Walk(1, 3, {.crosses = true}), Cells{});
  EXPECT_EQ(Walk(0, 0, {.contains = true}), (Cells{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
}

TEST_F(CellWalksTest, ANonZeroAnswerEndsTheWalk) {
  int calls = 0;
  const int answer = ForEachRelatedCell(0, 2, {.contains = true, .same = true},
                                        [&](std::uint16_t, std::uint16_t) { return ++calls == 2 ? 7 : 0; });
  EXPECT_EQ(answer, 7);
  EXPECT_EQ(calls, 2);
}

TEST_F(CellWalksTest, ClearCellDropsEdgesAndThePriorityReading) {
  Dictionary_EX dictionary = CreateTemporaryDictionary();
  Entry_EX entry = dictionary.AddEntry("word");
  const FinePOS_EX r = entry.Rep()->AddFinePOS();
  RecordReading(r, 1, 1, false);
  context.Cell(1, 2).priorityReading = FinePOSHandleBox::Make(r);
  ClearCell(1, 2);
  EXPECT_EQ(context.Cell(1, 2).edgeCount, 0);
  EXPECT_EQ(context.Cell(1, 2).priorityReading, nullptr);
  EXPECT_EQ(context.Cell(1, 2).edges[0].kind, 0);
  ClearCell(3, 2);  // no such span: nothing happens
}

TEST_F(CellWalksTest, ChartSpanHasFlagLooksAtCrossingCellsOnly) {
  // Span of words 2 to 3 (k 1, j 3).
  struct Case {
    int first, last;
    bool crosses;
  };
  const Case cases[] = {{1, 2, true},  {0, 2, true},  {3, 4, true},  {2, 4, false}, {1, 3, false},
                        {2, 3, false}, {0, 4, false}, {0, 1, false}, {4, 4, false}, {2, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "-" << c.last);
    ChartCell& cell = context.cells[ChartSpanIndex(c.first, c.last)];
    cell.flags = cell::kFixedPhrase;
    EXPECT_EQ(ChartSpanHasFlag(1, 3, cell::kFixedPhrase), c.crosses);
    EXPECT_FALSE(ChartSpanHasFlag(1, 3, cell::kRegion));
    cell.flags = 0;
  }
}

}  // namespace
}  // namespace ej
