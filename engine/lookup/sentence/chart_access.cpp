/*
 * Removes edges from chart cells in place and leads from a reading to its dictionary, and from
 * there to the learning service and kind code, with a null or 0 answer when the dictionary is
 * gone.
 */
#include "engine/lookup/sentence/chart_access.h"

#include <algorithm>

namespace ej {

void RemoveChartEdge(ChartCell& cell, std::size_t index) {
  if (index >= cell.edgeCount) return;
  std::copy(cell.edges + index + 1, cell.edges + cell.edgeCount, cell.edges + index);
  --cell.edgeCount;
}

void DropEdges(SentenceContext& context, const std::function<bool(const ChartEdge&)>& drop) {
  ForEachCell(context, [&](ChartCell& cell, std::uint16_t, std::uint16_t) {
    // Counting down is needed because a removal moves the later edges down; those have been tested
    // already, so none is skipped.
    for (std::size_t e = cell.edgeCount; e-- > 0;) {
      if (drop(cell.edges[e])) RemoveChartEdge(cell, e);
    }
  });
}

Dictionary_EX DictionaryOf(const FinePOS_EX& reading) {
  if (reading.IsNull()) return Dictionary_EX();
  return reading.Rep()->OwningDictionary();
}

DictionaryLearningInterface_EX* LearningOf(const FinePOS_EX& reading) {
  const Dictionary_EX d = DictionaryOf(reading);
  return d.IsNull() ? nullptr : d.GetLearningInterface();
}

int KindCodeOf(const FinePOS_EX& reading) {
  const Dictionary_EX d = DictionaryOf(reading);
  return d.IsNull() ? 0 : d.KindCode();
}

}  // namespace ej
