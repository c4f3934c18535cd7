// Small helpers of the sentence lookup over the chart of the current sentence.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/analysis/chart/chart_cell.h"
#include "engine/analysis/chart/chart_readings.h"
#include "engine/analysis/sentence/sentence_context.h"

namespace ej {

// The reading of a lexical edge.
inline const FinePOS_EX& ReadingOf(const ChartEdge& edge) { return EntriesOfChartWord(edge); }

// Removes edge `index` of the cell: the later edges move down by one.
void RemoveChartEdge(ChartCell& cell, std::size_t index);

// Calls visit(cell, k, j) for every cell of the current sentence, by end word and extra length.
// A template, so that the visit of a long sentence's many empty cells stays an inlined call.
template <typename Visit>
void ForEachCell(SentenceContext& context, Visit&& visit) {
  if (!context.cells) return;
  for (std::uint16_t j = 0; j < context.wordCount; ++j) {
    for (std::uint16_t k = 0; k <= j; ++k) visit(context.Cell(k, j), k, j);
  }
}

// Removes, last to first, every edge of every cell for which `drop` answers true.
void DropEdges(SentenceContext& context, const std::function<bool(const ChartEdge&)>& drop);

// The dictionary that holds the reading's entry; a null handle when it is gone.
Dictionary_EX DictionaryOf(const FinePOS_EX& reading);

// The learning service of the reading's dictionary, or null.
DictionaryLearningInterface_EX* LearningOf(const FinePOS_EX& reading);

// The reading's kind code (0 when its dictionary is gone).
int KindCodeOf(const FinePOS_EX& reading);

}  // namespace ej
