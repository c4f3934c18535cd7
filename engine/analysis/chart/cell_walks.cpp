/*
 * Relates the cells of the current sentence's chart to a given span, and empties single cells. The
 * functions look up the current sentence on each call, so they follow whichever sentence is
 * current and need its chart to be allocated; without one they do nothing and answer 0 or false.
 * The general walk tests each overlapping cell with the two span predicates and hands the matches
 * to a callback, while the flag test runs its own loops over the cells on either side.
 */
#include "engine/analysis/chart/cell_walks.h"

#include <algorithm>

#include "engine/analysis/sentence/sentence_context.h"

namespace ej {
namespace {

struct Span {
  int k;
  int j;
  int Start() const { return j - k; }
};

// The ends may coincide, but the identical span doesn't count; the walk reports that one under
// `same`.
bool Contains(Span cell, Span span) {
  return cell.j >= span.j && span.Start() >= cell.Start() && !(cell.k == span.k && cell.j == span.j);
}

// All comparisons are strict, so spans that share a single word don't cross: for 2-3 and 3-4 the
// test 3 < 3 fails. Spans 1-3 and 2-4 do cross.
bool Crosses(Span a, Span b) {
  const int a1 = a.Start();
  const int a2 = b.Start();
  return (a1 < a2 && a2 < a.j && a.j < b.j) || (a2 < a1 && a1 < b.j && b.j < a.j);
}

}  // namespace

int ForEachRelatedCell(std::uint16_t k, std::uint16_t j, CellRelations relations,
                       const std::function<int(std::uint16_t, std::uint16_t)>& visit) {
  const SentenceContext* context = CurrentSentence();
  if (context == nullptr || !context->cells) {
    return 0;
  }
  const int n = context->wordCount;
  const Span span{k, j};
  for (int k1 = 0; k1 < n; ++k1) {
    const int last = std::min(n - 1, k1 + static_cast<int>(j));
    // The bounds keep to cells that share a word with the span: they end no earlier than its start
    // and start no later than j. Starting at k1 or above keeps the cell's first word from going
    // negative. For 5 words, span (1, 2) and k1 = 1, j1 runs from 1 to 3.
    for (int j1 = std::max(k1, span.Start()); j1 <= last && j1 - k1 <= span.j; ++j1) {
      const Span cell{k1, j1};
      const bool related = (relations.contains && Contains(cell, span)) ||
                           (relations.crosses && Crosses(cell, span)) ||
                           (relations.contained && Contains(span, cell)) ||
                           (relations.same && cell.k == span.k && cell.j == span.j);
      if (related) {
        if (int answer = visit(static_cast<std::uint16_t>(k1), static_cast<std::uint16_t>(j1))) {
          return answer;
        }
      }
    }
  }
  return 0;
}

void ClearCell(std::uint16_t k, std::uint16_t j) {
  SentenceContext* context = CurrentSentence();
  if (context == nullptr || !context->cells || j >= context->wordCount || k > j) {
    return;
  }
  ChartCell& cell = context->Cell(k, j);
  cell.priorityReading.reset();
  // The records must be reset before the count drops to 0, since the count bounds the fill. The
  // array is kept for reuse, and RecordReading only adds bits to an edge's flags, so old bits
  // would otherwise show up in new edges.
  if (cell.edges != nullptr) {
    std::fill(cell.edges, cell.edges + cell.edgeCount, ChartEdge{});
  }
  cell.edgeCount = 0;
}

// Wider than Crosses: a cell that shares just the span's first or last word counts too. For the
// span 2-3, the cells 1-2 and 3-4 are both looked at.
bool ChartSpanHasFlag(std::uint16_t k, std::uint16_t j, std::uint16_t bits) {
  SentenceContext* context = CurrentSentence();
  if (context == nullptr || !context->cells) {
    return false;
  }
  const int n = context->wordCount;
  const int start = j - k;
  // From the left: starts before the span and ends at a word from its start to j - 1.
  for (int end = start; end < j; ++end) {
    for (int first = 0; first < start; ++first) {
      if (context->cells[ChartSpanIndex(first, end)].HasFlag(bits)) {
        return true;
      }
    }
  }
  // From the right: starts at a word from start + 1 to j and ends after j.
  for (int first = start + 1; first <= j; ++first) {
    for (int end = j + 1; end < n; ++end) {
      if (context->cells[ChartSpanIndex(first, end)].HasFlag(bits)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace ej
