// Entering readings into the chart: the cell of a span, edge flags, effective classes and growth.
#include "engine/analysis/chart/chart_readings.h"

#include <gtest/gtest.h>

#include "engine/analysis/sentence/sentence_context.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej {
namespace {

// Gives each test a current sentence of five empty words with an allocated chart. RecordReading
// takes its context from the current sentence, not from an argument, so SetUp must have run before
// a reading is recorded.
class ChartReadingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context.AssignWords(std::vector<SentenceWord>(5), {}, {}, false);
    context.AllocateChart();
  }
  // The context is a member of the fixture, so it is taken out of use as the current sentence
  // before it goes away.
  void TearDown() override { MakeSentenceCurrent(nullptr); }

  // Every call adds another reading to the same entry, so the readings differ in position and can
  // be told apart.
  FinePOS_EX Reading(int cls, bool flagA = false, bool flagB = false) {
    FinePOS_EX r = entry.Rep()->AddFinePOS();
    entry.Rep()->SetFinePOSClass(r.Position(), cls);
    entry.Rep()->SetFinePOSFlagA(r.Position(), flagA);
    entry.Rep()->SetFinePOSFlagB(r.Position(), flagB);
    return r;
  }

  Dictionary_EX dictionary = CreateTemporaryDictionary();
  Entry_EX entry = dictionary.AddEntry("word");
  SentenceContext context{DictionaryPreferenceWeights{}};
};

// Five words give 5 x 6 / 2 = 15 cells. The cells ending at word 3 start at index 3 x 4 / 2 = 6,
// and words 1 to 3 have extra length 2, hence 8.
TEST_F(ChartReadingsTest, GeometryOfCells) {
  EXPECT_EQ(ChartCellCount(0), 0u);
  EXPECT_EQ(ChartCellCount(1), 1u);
  EXPECT_EQ(context.CellCount(), 15u);
  EXPECT_EQ(ChartCellIndex(0, 3), 6u);       // word 3 alone
  EXPECT_EQ(ChartSpanIndex(1, 3), 6u + 2u);  // words 1 to 3
  EXPECT_EQ(ChartCellIndex(4, 4), 14u);      // the whole sentence is the last cell
}

TEST_F(ChartReadingsTest, RecordReadingFillsTheCellOfTheSpan) {
  const FinePOS_EX r = Reading(0, true, true);
  // Start 1 and extra length 2 end at word 3, so the edge belongs in cell (2, 3). Cell (0, 3),
  // checked at the end, has the same end word and must stay empty.
  RecordReading(r, 1, 2, true);
  ChartCell& cell = context.Cell(2, 3);
  ASSERT_EQ(cell.edgeCount, 1);
  EXPECT_EQ(cell.lexicalCapacity, 30);
  EXPECT_TRUE(cell.HasFlag(cell::kCapitalSequence));
  const ChartEdge& edge = cell.edges[0];
  EXPECT_EQ(edge.kind, ChartEdge::kReading);
  // Compared as a whole, so a stray class bit would fail too; class 0 adds none.
  EXPECT_EQ(edge.flags, ChartEdge::kKeyBit | ChartEdge::kMatchBit);
  EXPECT_EQ(edge.firstLink, 0);
  EXPECT_TRUE(EntriesOfChartWord(edge) == r);
  EXPECT_EQ(context.Cell(0, 3).edgeCount, 0);
}

TEST_F(ChartReadingsTest, EffectiveClassesSetEdgeAndCellFlags) {
  struct Case {
    int cls;
    std::uint8_t switchA, switchB;
    int effective;
    std::uint8_t edgeFlags;
    bool fixedPhraseCell;
  };
  const Case cases[] = {
      {0, 1, 1, 0, 0, false},
      {1, 1, 1, 1, ChartEdge::kFixedClass, false},
      {2, 1, 1, 2, ChartEdge::kUserPriority, false},
      {2, 0, 1, 0, 0, false},
      {4, 1, 1, 4, ChartEdge::kFixedClass, true},
      {5, 1, 1, 5, ChartEdge::kUserPriority, false},
      {5, 1, 0, 0, 0, false},
      {3, 0, 0, 3, 0, false},
  };
  std::uint16_t word = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    context.priorityA = c.switchA;
    context.priorityB = c.switchB;
    const FinePOS_EX r = Reading(c.cls);
    EXPECT_EQ(EffectiveReadingClass(context, r), c.effective);
    // Eight cases share five words, so the last three land in cells that already hold an edge.
    // That is why the check below reads the newest edge and not the first.
    const std::uint16_t w = word++ % 5;
    // Recording only adds cell flags, so a mark left by an earlier case in the same cell would be
    // taken for this one's.
    context.Cell(0, w).flags = 0;
    RecordReading(r, w, 0, false);
    ChartCell& cell = context.Cell(0, w);
    EXPECT_EQ(cell.edges[cell.edgeCount - 1].flags, c.edgeFlags);
    EXPECT_EQ(cell.HasFlag(cell::kFixedPhraseReading), c.fixedPhraseCell);
  }
}

// The same reading is recorded each time: repeats aren't merged, and each gets its own edge and
// entry-list index. The 31st therefore has index 30.
TEST_F(ChartReadingsTest, TheThirtyFirstEdgeGrowsTheArrayToSixty) {
  const FinePOS_EX r = Reading(0);
  for (int i = 0; i < 30; ++i) {
    RecordReading(r, 4, 0, false);
  }
  ChartCell& cell = context.Cell(0, 4);
  EXPECT_EQ(cell.lexicalCapacity, 30);
  RecordReading(r, 4, 0, false);
  EXPECT_EQ(cell.lexicalCapacity, 60);
  EXPECT_EQ(cell.edgeCount, 31);
  EXPECT_EQ(cell.edges[30].firstLink, 30);
  // The first edge must survive the move to the larger array.
  EXPECT_EQ(cell.edges[0].kind, ChartEdge::kReading);
  EXPECT_EQ(cell.edges[45].kind, 0);  // new records are zero
}

}  // namespace
}  // namespace ej
