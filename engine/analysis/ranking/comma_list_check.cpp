// The comma-list check: a conjunct joined to a list through a lone comma, where the list goes on
// after the constituent without a mark, is more likely a misparse of a comma list; the
// derivation then takes the comma-list penalty.
#include <array>

#include "engine/analysis/features/feature_vector.h"
#include "engine/analysis/parser/chart_parser.h"
#include "engine/analysis/ranking/ranking_records.h"
#include "engine/analysis/rules/compiled_grammar.h"

namespace ej {
namespace {

// Symbol codes that make a comma list: the conjunct, the parent that counts when it carries the
// key bit, and the list symbol that counts as parent without it.
struct ListTriple {
  GrammarCode conjunct;
  GrammarCode parent;
  GrammarCode list;
};

// The names are resolved on the first call and the codes kept from then on, so they must not
// change afterwards. A triple with a name the grammar lacks is left out.
const std::vector<ListTriple>& ListTriples() {
  static const std::vector<ListTriple> triples = [] {
    const char* const names[][3] = {
        {"NP", "NP", "NP_CommaList"}, {"N1", "N1", "NP_CommaList"}, {"N2", "N2", "N2_CommaList"}};
    std::vector<ListTriple> v;
    for (const auto& t : names) {
      auto a = FindGrammarSymbol(t[0]), b = FindGrammarSymbol(t[1]), c = FindGrammarSymbol(t[2]);
      if (a && b && c) v.push_back({*a, *b, *c});
    }
    return v;
  }();
  return triples;
}

// An edge with the cell it lies in.
struct EdgeAt {
  // Cell and edge are set together or both null, so testing the edge is enough before using
  // either.
  const ChartCell* cell = nullptr;
  const ChartEdge* edge = nullptr;
  std::uint16_t extraLength = 0;
  std::uint16_t lastWord = 0;
};

// Returns an empty result for a span outside the chart or an index past the cell's edges.
// Otherwise the pointers lead into the cell and hold while its edges stay in place.
EdgeAt At(SentenceContext& context, std::uint16_t extraLength, std::uint16_t lastWord, std::uint16_t index) {
  if (lastWord >= context.wordCount || extraLength > lastWord) return {};
  const ChartCell& cell = context.Cell(extraLength, lastWord);
  if (index >= cell.edgeCount) return {};
  return {&cell, &cell.edges[index], extraLength, lastWord};
}

// Apart from the reading and unary values, kind is the right part's count of words before its
// last. It must be below the whole edge's count, or no word would be left for the left part.
bool IsBinary(const EdgeAt& e) {
  return e.edge && e.edge->kind != ChartEdge::kReading && e.edge->kind != ChartEdge::kUnary &&
         e.edge->kind < e.extraLength;
}
// Call it on binary edges only, or the subtractions wrap. With extraLength 4, lastWord 6 and kind
// 1, the right part is words 5 to 6, and the left part gets 2 and 4, which is words 2 to 4.
EdgeAt LeftOf(SentenceContext& context, const EdgeAt& e) {
  const std::uint16_t s = e.edge->kind;
  return At(context, static_cast<std::uint16_t>(e.extraLength - s - 1),
            static_cast<std::uint16_t>(e.lastWord - s - 1), e.edge->firstLink);
}
EdgeAt RightOf(SentenceContext& context, const EdgeAt& e) {
  return At(context, e.edge->kind, e.lastWord, e.edge->secondLink);
}

bool ListTest(SentenceContext& context, const ChartEdge& parent, const EdgeAt& first, const EdgeAt& comma,
              const EdgeAt& conjunct) {
  if (!first.edge || !comma.edge || !conjunct.edge) return false;
  if (first.edge->code >= kFirstInnerNodeCode) return false;
  // The middle part must be exactly one word, and that word must be marked as a comma.
  if (comma.extraLength != 0 || comma.lastWord >= context.commaMarks.size() ||
      !context.commaMarks[comma.lastWord])
    return false;
  const bool parentKey = (parent.flags & ChartEdge::kKeyBit) != 0;
  bool listed = false;
  for (const ListTriple& t : ListTriples())
    if (conjunct.edge->code == t.conjunct &&
        ((t.parent == parent.code && parentKey) || t.list == parent.code))
      listed = true;
  if (!listed) return false;
  // Matching symbols are not enough: the conjunct's own features must also meet the comma-list
  // constraint.
  const std::array<std::uint16_t, 3> constraint{0, 0, kCommaListConstraint};
  return FeaturesMeetConstraints(CurrentGrammar(), constraint, EdgeFeatures(*conjunct.cell, *conjunct.edge));
}

}  // namespace

// The span must lie inside the chart, since its cell is fetched without a check. The cheap tests
// on the rule and the following word come first and settle the answer before any child edge is
// looked up.
bool CommaListPenalty(SentenceContext& context, std::uint16_t extraLength, std::uint16_t lastWord,
                      const ChartEdge& d) {
  const CompiledGrammar& grammar = CurrentGrammar();
  // The low 14 bits are the rule's index; the upper two must be masked off before the table
  // lookup.
  const std::uint16_t rule = d.rule & 0x3FFF;
  if (rule >= grammar.commaList.size() || grammar.commaList[rule] != 1) return false;
  const std::size_t after = static_cast<std::size_t>(lastWord) + 1;
  // A constituent at the end of the marks, or followed by a marked boundary, takes no penalty,
  // because the list does not go on unmarked.
  if (after >= context.boundaryMarks.size() || context.boundaryMarks[after] != 0) return false;
  const EdgeAt self{&context.Cell(extraLength, lastWord), &d, extraLength, lastWord};
  if (!IsBinary(self)) return false;
  const EdgeAt left = LeftOf(context, self), right = RightOf(context, self);
  if (!left.edge || !right.edge) return false;
  // The three parts can be grouped in two ways. In "a , b" the comma may be bound to b, making the
  // right child binary, or to a, making the left child binary. Each grouping is tested after its
  // child proves binary, as the split needs that.
  if (IsBinary(right) && ListTest(context, d, left, LeftOf(context, right), RightOf(context, right)))
    return true;
  return IsBinary(left) && ListTest(context, d, LeftOf(context, left), RightOf(context, left), right);
}

}  // namespace ej
