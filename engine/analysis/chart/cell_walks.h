// Walks over the chart cells related to a span, used by the lookup's filters and the phrase
// boundaries. Spans are named (extra length k, end word j); the span starts at word j - k.
#pragma once

#include <cstdint>
#include <functional>

namespace ej {

/// Which relations of a cell to the span a walk reports.
struct CellRelations {
  bool contains = false;   // the cell contains the span (and is not the same span)
  bool crosses = false;    // the two overlap, neither inside the other
  bool contained = false;  // the span contains the cell
  bool same = false;
};

/// Calls `visit(k', j')` for every cell of the current sentence that shares a word with the span
/// (k, j) and stands in one of the enabled relations to it, by extra length and then end word. A
/// non-zero answer ends the walk and is returned; 0 otherwise.
int ForEachRelatedCell(std::uint16_t k, std::uint16_t j, CellRelations relations,
                       const std::function<int(std::uint16_t, std::uint16_t)>& visit);

/// Empties cell (k, j) of the current sentence: no priority reading, no edges.
void ClearCell(std::uint16_t k, std::uint16_t j);

/// Whether a cell that crosses the span (k, j) from the left or from the right has one of `bits`
/// in its flags.
bool ChartSpanHasFlag(std::uint16_t k, std::uint16_t j, std::uint16_t bits);

}  // namespace ej
