/*
 * Turns dictionary readings into lexical edges of the current sentence's chart and leads from an
 * edge back to its reading. RecordReading is the way in: it picks the cell, takes a fresh record
 * from it, files the reading in the context's entry list and derives the flags from the reading.
 * The edge holds only an index into that list, so it makes sense only together with the sentence
 * it was recorded for.
 */
#include "engine/analysis/chart/chart_readings.h"

#include <algorithm>

#include "engine/analysis/sentence/analysis_exceptions.h"
#include "engine/analysis/sentence/sentence_context.h"

namespace ej {

int EffectiveReadingClass(const SentenceContext& context, const FinePOS_EX& reading) {
  if (reading.IsNull()) {
    return 0;
  }
  const int c = reading.Rep()->FinePOSClass(reading.Position());
  if ((c == 2 && context.priorityA == 0) || (c == 5 && context.priorityB == 0)) {
    return 0;
  }
  return c;
}

ChartEdge& NewChartEdge(ChartCell& cell) {
  // A new cell has both numbers at 0, so the first call already allocates. Growing moves the
  // records, which leaves references to earlier edges of this cell dangling.
  if (cell.edgeCount == cell.lexicalCapacity) {
    const std::size_t capacity = static_cast<std::size_t>(cell.lexicalCapacity) + ChartCell::kEdgeGrowth;
    ChartEdge* grown = new ChartEdge[capacity]{};
    if (cell.edges != nullptr && cell.edgeCount != 0) {
      std::copy(cell.edges, cell.edges + cell.edgeCount, grown);
    }
    // Capacity 0 means the cell owns no heap array, so there is nothing here to delete.
    if (cell.lexicalCapacity != 0) {
      delete[] cell.edges;
    }
    cell.edges = grown;
    cell.lexicalCapacity = static_cast<std::uint16_t>(capacity);
  }
  return cell.edges[cell.edgeCount++];
}

void AddToEntryList(SentenceContext& context, ChartEdge& edge, const FinePOS_EX& reading) {
  // Edges name their reading by a 16-bit index; a sentence with more readings than that is
  // refused like any other size limit rather than pointing edges at the wrong reading.
  if (context.entryList.size() >= 0xFFFF) {
    throw HitLimitException();
  }
  context.entryList.push_back(reading);
  // The size check above keeps the largest index at 0xFFFE, which fits the 16-bit link.
  edge.firstLink = static_cast<std::uint16_t>(context.entryList.size() - 1);
}

void RecordReading(const FinePOS_EX& reading, std::uint16_t start, std::uint16_t extraLength,
                   bool capitalSequence) {
  SentenceContext& context = *CurrentSentence();
  const std::size_t end = static_cast<std::size_t>(start) + extraLength;
  ChartCell& cell = context.Cell(extraLength, end);
  if (capitalSequence) {
    cell.flags |= cell::kCapitalSequence;
  }
  ChartEdge& edge = NewChartEdge(cell);
  edge.kind = ChartEdge::kReading;
  AddToEntryList(context, edge, reading);
  if (reading.Rep()->FinePOSFlagA(reading.Position())) {
    edge.flags |= ChartEdge::kKeyBit;
  }
  if (reading.Rep()->FinePOSFlagB(reading.Position())) {
    edge.flags |= ChartEdge::kMatchBit;
  }
  // The flags go by the effective class: a class 5 reading recorded while switch B is off counts
  // as 0 and gets no priority bit. Switching it on later doesn't change edges already recorded.
  const int c = EffectiveReadingClass(context, reading);
  if (c == 4) {
    cell.flags |= cell::kFixedPhraseReading;
  }
  if (c == 4 || c == 1) {
    edge.flags |= ChartEdge::kFixedClass;
  }
  if (c == 5 || c == 2) {
    edge.flags |= ChartEdge::kUserPriority;
  }
}

const FinePOS_EX& EntriesOfChartWord(const ChartEdge& edge) {
  // Static, so that the reference returned for a missing reading stays valid after the call.
  static const FinePOS_EX kNone;
  const SentenceContext* context = CurrentSentence();
  if (context == nullptr || edge.firstLink >= context->entryList.size()) {
    return kNone;
  }
  return context->entryList[edge.firstLink];
}

}  // namespace ej
