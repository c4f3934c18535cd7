/*
 * Turns packed chart edges back into one bracketed tree by reading the current sentence's cells,
 * which it leaves unchanged. The goal edge is picked in the whole-sentence cell, then Node and
 * Children call each other downwards until readings yield words. Links name groups rather than
 * single edges, so the best member is chosen anew at each step. The chart must already be parsed,
 * since link checks and group scans rely on the final edge arrays.
 */
#include "engine/analysis/parser/chart_tree_text.h"

#include "engine/analysis/sentence/sentence_context.h"

namespace ej {
namespace {

struct Printer {
  const SentenceContext& context;

  // The best edge of the group that starts at `first` in a cell's final array.
  std::uint16_t BestOfGroup(const ChartCell& cell, std::uint16_t first) const {
    // The strict comparison keeps the earliest edge on a tie. `first` must be a valid index, which
    // callers check before following a link.
    std::uint16_t best = first;
    for (std::uint16_t i = first; i < cell.edgeCount; ++i) {
      if (cell.edges[i].score > cell.edges[best].score) {
        best = i;
      }
      // The flag is set on each edge of a group but its last, so the scan includes this edge
      // before stopping.
      if (!(cell.edges[i].flags & ChartEdge::kGroupContinues)) {
        break;
      }
    }
    return best;
  }

  // `l` is the span's length minus one and `e` its last word: l = 2, e = 6 gives words 4 to 6.
  std::string Words(std::uint16_t l, std::uint16_t e) const {
    std::string text;
    for (std::uint16_t w = static_cast<std::uint16_t>(e - l); w <= e && w < context.words.size(); ++w) {
      text += (text.empty() ? "" : " ") + context.words[w].text;
    }
    return text;
  }

  // The children of an edge, inner nodes flattened.
  std::string Children(std::uint16_t l, std::uint16_t e, const ChartEdge& edge, int depth) const {
    // A unary link stays in the same cell, so the span need not shrink; this bound ends the
    // recursion regardless.
    if (depth > 200) {
      return "...";
    }
    const ChartCell& cell = context.cells[ChartCellIndex(l, e)];
    if (edge.kind == ChartEdge::kReading) {
      return Words(l, e);
    }
    if (edge.kind == ChartEdge::kUnary) {
      if (edge.firstLink >= cell.edgeCount) {
        return "?";
      }
      return Node(l, e, BestOfGroup(cell, edge.firstLink), depth + 1);
    }
    // Any other kind is the right child's length minus one. With l = 4, e = 6, k = 1, the right
    // child is (1, 6), words 5 to 6, and the left is (2, 4), words 2 to 4.
    const std::uint16_t k = edge.kind;
    const std::uint16_t ll = static_cast<std::uint16_t>(l - k - 1),
                        le = static_cast<std::uint16_t>(e - k - 1);
    const ChartCell& left = context.cells[ChartCellIndex(ll, le)];
    const ChartCell& right = context.cells[ChartCellIndex(k, e)];
    if (edge.firstLink >= left.edgeCount || edge.secondLink >= right.edgeCount) {
      return "?";
    }
    return Node(ll, le, BestOfGroup(left, edge.firstLink), depth + 1) + " " +
           Node(k, e, BestOfGroup(right, edge.secondLink), depth + 1);
  }

  std::string Node(std::uint16_t l, std::uint16_t e, std::uint16_t index, int depth) const {
    const ChartCell& cell = context.cells[ChartCellIndex(l, e)];
    const ChartEdge& edge = cell.edges[index];
    if (edge.code >= kFirstInnerNodeCode) {
      return Children(l, e, edge, depth);
    }
    std::string name = GrammarSymbolName(edge.code);
    if (edge.flags & ChartEdge::kKeyBit) {
      name += "'";
    }
    return "(" + name + " " + Children(l, e, edge, depth) + ")";
  }
};

}  // namespace

std::optional<std::string> BestTreeText(GrammarCode goal, bool primed) {
  const SentenceContext* context = CurrentSentence();
  if (context == nullptr || !context->cells || context->wordCount == 0) {
    return std::nullopt;
  }
  const std::uint16_t n = context->wordCount;
  const ChartCell& whole = context->cells[ChartCellIndex(n - 1, n - 1)];
  std::optional<std::uint16_t> best;
  for (std::uint16_t i = 0; i < whole.edgeCount; ++i) {
    const ChartEdge& edge = whole.edges[i];
    if (edge.code == goal && ((edge.flags & ChartEdge::kKeyBit) != 0) == primed &&
        (!best || edge.score > whole.edges[*best].score)) {
      best = i;
    }
  }
  if (!best) {
    return std::nullopt;
  }
  return Printer{*context}.Node(static_cast<std::uint16_t>(n - 1), static_cast<std::uint16_t>(n - 1), *best,
                                0);
}

// The key bit is ignored here, so this can be true while BestTreeText finds nothing for the same
// goal with one setting of `primed`.
bool HasFullParse(GrammarCode goal) {
  const SentenceContext* context = CurrentSentence();
  if (context == nullptr || !context->cells || context->wordCount == 0) {
    return false;
  }
  const std::uint16_t n = context->wordCount;
  const ChartCell& whole = context->cells[ChartCellIndex(n - 1, n - 1)];
  for (std::uint16_t i = 0; i < whole.edgeCount; ++i) {
    if (whole.edges[i].code == goal) {
      return true;
    }
  }
  return false;
}

}  // namespace ej
