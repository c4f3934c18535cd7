// Entering dictionary readings into the chart of the current sentence as lexical edges.
#pragma once

#include <cstdint>

#include "engine/analysis/chart/chart_cell.h"
#include "engine/dictionary/model/entry.h"

namespace ej {

class SentenceContext;

/// The effective class of a reading: its class, where classes 2 and 5 (user entries with
/// priority) count as 0 while the context's priority switch A or B is off.
int EffectiveReadingClass(const SentenceContext& context, const FinePOS_EX& reading);

/// The next free edge record of a cell's lexical array, growing it by 30 records when full.
ChartEdge& NewChartEdge(ChartCell& cell);

/// Appends a reading to the context's entry-list table and stores its index in the edge.
void AddToEntryList(SentenceContext& context, ChartEdge& edge, const FinePOS_EX& reading);

/// Enters reading R as a lexical edge into the current sentence's cell of the words `start` to
/// `start + extraLength`, marking the cell for capital-sequence rules when `capitalSequence`.
/// The chart must be allocated and the span inside the sentence.
void RecordReading(const FinePOS_EX& reading, std::uint16_t start, std::uint16_t extraLength,
                   bool capitalSequence);

/// The reading a lexical edge stands for (an element of the current sentence's entry-list
/// table); a null handle when the index is out of the table.
const FinePOS_EX& EntriesOfChartWord(const ChartEdge& edge);

}  // namespace ej
