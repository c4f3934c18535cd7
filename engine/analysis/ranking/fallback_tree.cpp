// The fallback tree of a sentence without a whole-sentence parse: the sentence is cut into the
// cheapest sequence of fragments (a constituent of a known category is cheap, uncovered words
// dear, each cut costs 10), and the fragments are strung together under GLOMTOP.
#include <algorithm>
#include <array>
#include <vector>

#include "engine/analysis/ranking/parse_ranking.h"
#include "engine/analysis/ranking/ranking_records.h"
#include "engine/analysis/sentence/analysis_exceptions.h"

namespace ej {
namespace {

constexpr GrammarCode kGlom = 19;
constexpr GrammarCode kRawWords = 38;
constexpr GrammarCode kFirstBinarisedCode = 14999;
constexpr std::size_t kMaxFragments = 255;
constexpr std::uint32_t kCutCost = 10;

struct FragmentCategory {
  const char* name;
  std::uint16_t cost;
  bool needsKeyBit;
};
constexpr FragmentCategory kFragmentCategories[] = {
    {"S", 1, false},  {"S0", 3, true},   {"Q0", 3, true},   {"Q1", 3, true},    {"NP", 3, true},
    {"PP", 5, true},  {"VP", 5, true},   {"ADJP", 5, true}, {"ADVP", 5, true},  {"RC1", 7, true},
    {"RC2", 7, true}, {"S01", 7, false}, {"S1", 7, true},   {"NPPOS1", 7, true}};

struct ResolvedCategory {
  GrammarCode code;
  std::uint16_t cost;
  bool needsKeyBit;
};
const std::vector<ResolvedCategory>& Categories() {
  static const std::vector<ResolvedCategory> categories = [] {
    std::vector<ResolvedCategory> v;
    for (const FragmentCategory& c : kFragmentCategories)
      if (auto code = FindGrammarSymbol(c.name)) v.push_back({*code, c.cost, c.needsKeyBit});
    return v;
  }();
  return categories;
}

// Per code, the cost of the first fragment category of that code without and with the key bit
// (0 for none): the cutter asks for every edge of every cell.
const std::vector<std::array<std::uint16_t, 2>>& CostsByCode() {
  static const std::vector<std::array<std::uint16_t, 2>> costs = [] {
    std::vector<std::array<std::uint16_t, 2>> v;
    for (const ResolvedCategory& c : Categories()) {
      if (c.code >= v.size()) v.resize(c.code + 1u, {0, 0});
      for (int keyBit = 0; keyBit < 2; ++keyBit)
        if (v[c.code][keyBit] == 0 && (!c.needsKeyBit || keyBit)) v[c.code][keyBit] = c.cost;
    }
    return v;
  }();
  return costs;
}

// The cost of the first fragment category the edge matches, or 0 for none.
std::uint16_t CategoryCost(const ChartEdge& edge) {
  const auto& costs = CostsByCode();
  return edge.code < costs.size() ? costs[edge.code][(edge.flags & ChartEdge::kKeyBit) ? 1 : 0] : 0;
}

// The fragment lengths of the last fallback, process-wide.
std::vector<std::uint16_t>& Fragments() {
  static std::vector<std::uint16_t> fragments;
  return fragments;
}

// The cheapest cutting of every span inside words [first, end), shortest spans first. The
// costs are kept in two tables of their own, one read along rows and one along columns (the
// chart's cells are large and far apart, and a long sentence asks for a cubic number of
// lookups); each span's cost and split are stored in its cell as well.
class FragmentCutter {
 public:
  explicit FragmentCutter(SentenceContext& context) : context_(context) {}

  // Cuts [first, end) and answers its cost.
  std::uint32_t Cut(std::uint16_t first, std::uint16_t end) {
    const std::size_t n = end - first;
    const auto at = [n](std::size_t row, std::size_t column) { return row * (n + 1) + column; };
    std::vector<std::uint32_t> byStart((n + 1) * (n + 1), 0), byEnd((n + 1) * (n + 1), 0);
    for (std::size_t length = 1; length <= n; ++length) {
      for (std::size_t a = 0; a + length <= n; ++a) {
        const std::size_t b = a + length;
        ChartCell& cell = context_.Cell(length - 1, first + b - 1);
        std::uint32_t base = 21;
        for (std::uint16_t i = 0; i < cell.edgeCount && base > 1; ++i) {
          const ChartEdge& edge = cell.edges[i];
          if (const std::uint16_t cost = CategoryCost(edge)) {
            if (cost < base) base = cost;
          } else if (edge.code < kFirstInnerNodeCode && base > 11) {
            base = 11;
          }
        }
        std::uint32_t cost = base > 20   ? 20u * static_cast<std::uint32_t>(length)
                             : base > 10 ? 10u * static_cast<std::uint32_t>(length)
                                         : base;
        std::size_t split = length;
        if (cost > 10 && length > 1) {
          // The cheapest cut point; of equal costs the latest.
          const std::uint32_t* head = &byStart[at(a, 0)];
          const std::uint32_t* tail = &byEnd[at(b, 0)];
          std::uint32_t best = head[a + 1] + tail[a + 1];
          for (std::size_t c = a + 2; c < b; ++c) best = std::min(best, head[c] + tail[c]);
          if (best + kCutCost < cost) {
            cost = best + kCutCost;
            std::size_t c = b - 1;
            while (head[c] + tail[c] != best) --c;
            split = c - a;
          }
        }
        byStart[at(a, b)] = cost;
        byEnd[at(b, a)] = cost;
        cell.fragmentCost = static_cast<std::uint16_t>(std::min<std::uint32_t>(cost, 0xFFFF));
        cell.fragmentSplit = static_cast<std::uint16_t>(split);
      }
    }
    return n ? byStart[at(0, n)] : 0;
  }

  void Collect(std::uint16_t a, std::uint16_t b) {
    const auto length = static_cast<std::uint16_t>(b - a);
    const ChartCell& cell = context_.Cell(length - 1, b - 1);
    const std::uint16_t split = cell.fragmentSplit;
    if (split == 0 || split >= length) {
      if (Fragments().size() >= kMaxFragments) throw HitLimitException();
      Fragments().push_back(length);
      return;
    }
    Collect(a, static_cast<std::uint16_t>(a + split));
    Collect(static_cast<std::uint16_t>(a + split), b);
  }

 private:
  SentenceContext& context_;
};

ParseTreeNode* FragmentNode(SentenceContext& context, std::uint16_t first, std::uint16_t length) {
  const auto extra = static_cast<std::uint16_t>(length - 1);
  const auto last = static_cast<std::uint16_t>(first + length - 1);
  ChartCell& cell = context.Cell(extra, last);
  std::vector<std::uint16_t> used;
  for (std::uint16_t i = 0; i < cell.edgeCount; ++i)
    if (!(cell.edges[i].flags & ChartEdge::kSuppressed) && CategoryCost(cell.edges[i])) used.push_back(i);
  if (used.empty()) {
    for (std::uint16_t i = 0; i < cell.edgeCount; ++i)
      if (!(cell.edges[i].flags & ChartEdge::kSuppressed) && cell.edges[i].code < kFirstBinarisedCode)
        used.push_back(i);
  }
  ScoreNodeInfo info;
  info.code = kGlom;
  info.extraLength = extra;
  info.lastWord = last;
  info.size = length;
  ParseTreeNode* list = nullptr;
  ParseTreeNode* node = NewTreeNode(context, info, list);
  for (std::uint16_t i : used)
    for (ParseTreeNode* a = BuildTrees(extra, last, i); a; a = a->next)
      AddDerivation(context, *node, 0.0f, a, nullptr, kNoRule);
  if (!node->derivations) {
    node->code = kRawWords;
    node->flags |= tree_flag::kUncovered;
    AddDerivation(context, *node, 0.0f, nullptr, nullptr, kNoRule);
  }
  node->next = nullptr;
  return node;
}

}  // namespace

ParseTreeNode* BuildFallbackTree() {
  SentenceContext& context = *CurrentSentence();
  Fragments().clear();
  const std::uint16_t n = context.wordCount;
  if (n == 0 || !context.cells) return nullptr;
  for (std::size_t i = 0; i < context.CellCount(); ++i) {
    context.cells[i].fragmentCost = 0;
    context.cells[i].fragmentSplit = 0;
  }
  FragmentCutter cutter(context);
  const auto last = static_cast<std::uint16_t>(n - 1);
  if (n == 1) {
    cutter.Cut(0, 1);
  } else {
    bool marked = false;
    for (std::uint16_t l = 1; l < n && !marked; ++l) marked = context.Cell(l, last).markCode != 0;
    if (!marked) {
      // The last word (as a rule the final punctuation) stands as a fragment of its own.
      context.Cell(0, last).fragmentSplit = 1;
      cutter.Cut(0, last);
      context.Cell(last, last).fragmentSplit = last;
    } else {
      cutter.Cut(0, n);
    }
  }
  cutter.Collect(0, n);

  const std::vector<std::uint16_t> fragments = Fragments();
  std::vector<ParseTreeNode*> pieces;
  std::vector<std::uint16_t> starts;
  std::uint16_t start = 0;
  for (std::uint16_t length : fragments) {
    starts.push_back(start);
    pieces.push_back(FragmentNode(context, start, length));
    start = static_cast<std::uint16_t>(start + length);
  }
  const std::size_t m = pieces.size();
  // Chain node k holds fragment k and the rest of the chain; the last chain node holds the last
  // two fragments.
  const std::size_t chainCount = m == 1 ? 1 : m - 1;
  std::vector<ParseTreeNode*> chain(chainCount);
  for (std::size_t k = chainCount; k-- > 0;) {
    ScoreNodeInfo info;
    info.code = k == 0 ? sym::kGlomTop : kFirstInnerNodeCode;
    info.extraLength = static_cast<std::uint16_t>(n - starts[k] - 1);
    info.lastWord = last;
    ParseTreeNode* list = nullptr;
    chain[k] = NewTreeNode(context, info, list);
    ParseTreeNode* right = m == 1 ? nullptr : k + 2 == m ? pieces[m - 1] : chain[k + 1];
    chain[k]->size = static_cast<std::uint16_t>(pieces[k]->size + (right ? right->size : 0));
    AddDerivation(context, *chain[k], 0.0f, pieces[k], right, kNoRule);
  }
  chain[0]->next = nullptr;
  context.bestTree = chain[0];
  return chain[0];
}

}  // namespace ej
