// The quick path's chart: each position keeps the best single-word reading of the longest span
// that starts there.
#include "engine/analysis/chart/chart_readings.h"
#include "engine/analysis/parser/chart_parser.h"
#include "engine/analysis/sentence/sentence_context.h"

namespace ej {

// Spans are tried longest first from each start, and endPosition is the first word no chosen span
// covers. For "big cats chase" with "big cats" in the dictionary, start 0 takes words 0 to 1,
// start 1 is already covered and start 2 takes "chase". Every other cell is emptied.
void QuickParse() {
  SentenceContext* context = CurrentSentence();
  if (context == nullptr || !context->cells) {
    return;
  }
  const std::uint16_t n = context->wordCount;
  std::uint16_t endPosition = 0;
  for (std::uint16_t p = 0; p < n; ++p) {
    bool chosen = false;
    for (std::uint16_t last = static_cast<std::uint16_t>(n - 1); last + 1 > p; --last) {
      ChartCell& cell = context->Cell(last - p, last);
      const ChartEdge* best = nullptr;
      if (p == endPosition && !chosen) {
        float bestScore = 0.0f;
        for (std::uint16_t i = 0; i < cell.edgeCount; ++i) {
          const ChartEdge& edge = cell.edges[i];
          if (edge.kind != ChartEdge::kReading) {
            continue;
          }
          const FinePOS_EX& reading = EntriesOfChartWord(edge);
          // A null reading can win only where no other does; on equal scores the earlier edge
          // stays.
          const float score = reading.IsNull() ? -1e30f : ReadingScore(reading, last - p, last);
          if (best == nullptr || score > bestScore) {
            best = &edge;
            bestScore = score;
          }
        }
      }
      if (best != nullptr) {
        // Copied before FreeLexicalEdges, because best points into the edges that are about to go.
        ChartEdge only = *best;
        const FinePOS_EX& reading = EntriesOfChartWord(only);
        if (!reading.IsNull()) {
          only.code = static_cast<GrammarCode>(reading.Rep()->POSCode(reading.Position()));
        }
        only.flags &=
            ChartEdge::kKeyBit | ChartEdge::kMatchBit | ChartEdge::kFixedClass | ChartEdge::kUserPriority;
        only.featureOffset = 0;
        cell.FreeLexicalEdges();
        auto* edges = static_cast<ChartEdge*>(context->cellArena.Allocate(sizeof(ChartEdge)));
        *edges = only;
        cell.edges = edges;
        cell.edgeCount = 1;
        // The second entry ends the list: readers of a summary stop at the key kEnd.
        auto* summary =
            static_cast<CellSummaryEntry*>(context->cellArena.Allocate(2 * sizeof(CellSummaryEntry)));
        summary[0] = CellSummaryEntry{only.Key(), 1, 0, 0};
        summary[1] = CellSummaryEntry{};
        cell.summary = summary;
        chosen = true;
        endPosition = static_cast<std::uint16_t>(last + 1);
      } else {
        cell.FreeLexicalEdges();
        cell.edges = nullptr;
        cell.edgeCount = 0;
        cell.summary = nullptr;
      }
      // The counter is unsigned; stepping below 0 would wrap and the loop would go on.
      if (last == 0) {
        break;
      }
    }
    // With no reading at p, the next word must still be able to start a span.
    if (endPosition < p + 1) {
      endPosition = static_cast<std::uint16_t>(p + 1);
    }
  }
}

}  // namespace ej
