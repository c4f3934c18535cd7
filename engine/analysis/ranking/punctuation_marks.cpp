/*
 * Marks which word positions can end a constituent and which can be commas, from the readings in
 * the single-word cells. The cells must therefore hold their reading edges before this runs.
 */
#include "engine/analysis/ranking/parse_ranking.h"

namespace ej {
namespace {

bool IsBoundarySymbol(GrammarCode code) {
  switch (code) {
    case sym::kCma:
    case sym::kPrd:
    case sym::kEtc:
    case sym::kQMark:
    case sym::kExMrk:
    case sym::kCrPeriod:
    case sym::kColon:
    case sym::kSemicolon:
    case sym::kDash:
    case sym::kCloseParen:
      return true;
    default:
      return false;
  }
}

}  // namespace

void MarkPunctuation(SentenceContext& context) {
  InstallRankingHooks();
  const std::uint16_t n = context.wordCount;
  // One slot more than there are words: slot n stands for the sentence end and counts as a
  // boundary even when there are no cells to read.
  context.boundaryMarks.assign(static_cast<std::size_t>(n) + 1, 0);
  context.commaMarks.assign(n, 0);
  context.boundaryMarks[n] = 1;
  if (!context.cells) return;
  for (std::uint16_t w = 0; w < n; ++w) {
    const ChartCell& cell = context.Cell(0, w);
    // One fitting reading is enough, so the scan stops once both marks are set.
    for (std::uint16_t i = 0; i < cell.edgeCount && !(context.boundaryMarks[w] && context.commaMarks[w]);
         ++i) {
      const ChartEdge& edge = cell.edges[i];
      if (edge.kind != ChartEdge::kReading || edge.firstLink >= context.entryList.size()) continue;
      const FinePOS_EX& reading = context.entryList[edge.firstLink];
      if (reading.IsNull()) continue;
      const auto code = static_cast<GrammarCode>(reading.Rep()->POSCode(reading.Position()));
      if (IsBoundarySymbol(code)) context.boundaryMarks[w] = 1;
      if (code == sym::kCma) context.commaMarks[w] = 1;
    }
  }
}

}  // namespace ej
