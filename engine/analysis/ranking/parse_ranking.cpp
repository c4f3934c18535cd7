/*
 * Turns the parsed chart of the current sentence into a list of scored trees. RankChart picks the
 * whole-sentence edges that match the goal and has BuildTrees expand them recursively; each
 * finished list is stored in its chart cell, so a constituent shared by several parents is built
 * once. Scores flow upwards: NodeScore rates a combination, FindOrMakeNode merges equal results,
 * AddDerivation records how they were made, and Prune thins the list before parents see it. Nodes
 * lie in the sentence's arena, while derivations and the register of nodes belong to
 * RankingRecords, reached through the context. The trees therefore stay valid only until
 * FreeTreeLists or the installed hooks release them.
 */
#include "engine/analysis/ranking/parse_ranking.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/analysis/chart/speed_limits.h"
#include "engine/analysis/parser/chart_parser.h"
#include "engine/analysis/ranking/ranking_records.h"
#include "engine/analysis/scoring/analysis_progress.h"
#include "engine/analysis/scoring/parse_scoring.h"
#include "engine/analysis/sentence/analysis_exceptions.h"
#include "engine/analysis/sentence/sentence_transfer_hooks.h"
#include "engine/dictionary/model/dictionary.h"
#include "engine/lookup/sentence/reading_filters.h"

namespace ej {
namespace {

// Stands in for the best score of a list without derivations.
constexpr float kNoThreshold = -1e30f;
constexpr int kFullMarginSpan = 25;
constexpr int kRankingStartPercent = 50;
constexpr int kRankingEndPercent = 80;

// `countdown` is the number of expansions left before `percent` rises, and `step` is the value it
// restarts from.
struct Progress {
  int step = 0;
  int countdown = 0;
  int percent = kRankingStartPercent;
};
Progress& RankingProgress() {
  static Progress progress;
  return progress;
}

// This mode decides what a derivation's score means: here a node keeps one derivation with its
// total, otherwise it keeps them all with their local scores. Pruning and the final choice of a
// best tree depend on totals, so both are limited to this mode.
bool SingleBest(const SentenceContext& context) {
  return (context.flags & SentenceContext::kNoAlternatives) != 0;
}

void FreeCellTrees(ChartCell& cell) {
  delete static_cast<CellTreeLists*>(cell.treeLists);
  cell.treeLists = nullptr;
}

// The nodes' destructors are not run here, so the counted handles are given back one by one
// through the register. That reads the nodes themselves, so it has to happen while the arena
// memory is still there. Deleting the records then frees all derivation blocks at once.
void FreeRecords(SentenceContext& context) {
  auto* records = static_cast<RankingRecords*>(context.rankingRecords);
  if (records) {
    for (ParseTreeNode* node : records->nodes) node->ReleaseReading();
    delete records;
    context.rankingRecords = nullptr;
  }
  context.bestTree = nullptr;
}

// The info of a derivation record, filled from its edge.
ScoreNodeInfo InfoOf(const ChartCell& cell, const ChartEdge& edge, std::uint16_t extraLength,
                     std::uint16_t lastWord) {
  ScoreNodeInfo info;
  info.code = edge.code;
  info.featureOffset = edge.featureOffset;
  if (edge.code >= kFirstInnerNodeCode) info.flags |= tree_flag::kInnerCode;
  if (CountsForSizeBalance(edge.code)) info.flags |= tree_flag::kCountsForSize;
  if (cell.HasFlag(cell::kCapitalSequence)) info.flags |= tree_flag::kCapitalSequence;
  if (edge.flags & ChartEdge::kKeyBit) info.flags |= tree_flag::kEdgeKeyBit;
  if (edge.flags & ChartEdge::kMatchBit) info.flags |= tree_flag::kEdgeMatchBit;
  // The top bit of the rule word is a flag and not part of the number; callers mask the word with
  // 0x3FFF before using it as a rule.
  if (edge.rule & 0x8000) info.flags |= tree_flag::kCommaPenalty;
  info.extraLength = extraLength;
  info.lastWord = lastWord;
  return info;
}

enum class ParaphraseTests { kAll, kDomainAndClass };

// After a quick pass everything is accepted. Otherwise a paraphrase for which ParaphrasePreferred
// answers true needs support, either from an active domain or from a nonzero learned count. Its
// variant must also be switched on: variant 0 needs no switch, and variant 2 asks for switch 1.
// The learned mark is tested only under kAll, so the second round of AddReadingLeaves can let
// marked paraphrases back in.
bool AcceptParaphrase(const SentenceContext& context, const Paraphrase_EX& paraphrase,
                      DictionaryLearningInterface_EX* learning, ParaphraseTests tests) {
  if (context.flags & SentenceContext::kQuickPassTaken) return true;
  EntryRep_EX* rep = paraphrase.Rep();
  if (rep->ParaphrasePreferred(paraphrase.Position()) &&
      !context.domains.ParaphraseInActiveDomain(paraphrase) &&
      (!learning || learning->GetParaphraseCount(paraphrase) == 0))
    return false;
  const int variant = rep->ParaphraseVariant(paraphrase.Position()) & 3;
  if (variant != 0 && !TheyTranslationSwitchOn(variant - 1)) return false;
  if (tests == ParaphraseTests::kAll && learning && (learning->GetParaphraseMark(paraphrase) & 1))
    return false;
  return true;
}

void AddLeaf(SentenceContext& context, const ScoreNodeInfo& base, const FinePOS_EX& finePos,
             const Paraphrase_EX& paraphrase, std::uint16_t rule, ParseTreeNode*& list) {
  ScoreNodeInfo info = base;
  info.flags |= tree_flag::kReading;
  info.finePos = finePos;
  info.paraphrase = paraphrase;
  info.size = static_cast<std::uint16_t>(base.extraLength + 1);
  // Scored before the lookup, on a copy of `base`, so whatever the scorer writes into `info` takes
  // part in the comparison and does not reach the next paraphrase.
  const float score = NodeScore(info, nullptr, nullptr, rule);
  ParseTreeNode* node = FindOrMakeNode(context, info, list);
  AddDerivation(context, *node, score, nullptr, nullptr, rule);
}

void AddReadingLeaves(SentenceContext& context, const ScoreNodeInfo& base, const ChartEdge& edge,
                      ParseTreeNode*& list) {
  // For a reading edge the first link is an index into the sentence's entry list, not an edge
  // number as for the other kinds.
  if (edge.firstLink >= context.entryList.size()) return;
  const FinePOS_EX finePos = context.entryList[edge.firstLink];
  if (finePos.IsNull()) return;
  Dictionary_EX dictionary;
  finePos.Entry().GetDictionary(dictionary);
  DictionaryLearningInterface_EX* learning =
      dictionary.IsNull() ? nullptr : dictionary.GetLearningInterface();
  const std::uint16_t rule = edge.rule & 0x3FFF;
  bool any = false, accepted = false;
  // The second round runs only if there were paraphrases and the first round refused them all. If
  // the second refuses them too, the edge contributes no leaf.
  for (ParaphraseTests tests : {ParaphraseTests::kAll, ParaphraseTests::kDomainAndClass}) {
    for (auto it = finePos.Paraphrases(); !it.AtEnd(); it.Advance()) {
      const Paraphrase_EX paraphrase = it.Current();
      any = true;
      if (!AcceptParaphrase(context, paraphrase, learning, tests)) continue;
      accepted = true;
      AddLeaf(context, base, finePos, paraphrase, rule, list);
    }
    if (accepted || !any) break;
  }
  // A reading without any paraphrase still stands for its words (the transfer then uses the
  // English word); dropping it would lose every analysis through it.
  if (!any) AddLeaf(context, base, finePos, Paraphrase_EX(), rule, list);
}

float BestDerivationScore(const ParseTreeNode* list) {
  float best = kNoThreshold;
  for (const ParseTreeNode* n = list; n; n = n->next)
    for (const TreeDerivation* d = n->derivations; d; d = d->next) best = std::max(best, d->score);
  return best;
}

// Valid for k from 0 to kFullMarginSpan - 1 only; Prune takes the other branch from 25 on.
float SquareRoot(int k) {
  static const auto table = [] {
    std::array<float, kFullMarginSpan> roots{};
    for (int i = 1; i < kFullMarginSpan; ++i) roots[i] = std::sqrt(static_cast<float>(i));
    return roots;
  }();
  return table[k];
}

// Drops derivations that fall too far below the best of the span. `remaining` is the number of
// words outside the span plus one, and the margin grows with its square root: a 7-word span in a
// 10-word sentence has extraLength 6, so remaining is 4 and the margin 2 * 0.2 = 0.4 of w. At 25
// the formula would give 5 * 0.2 = 1, so it meets the full margin without a jump.
void Prune(SentenceContext& context, ParseTreeNode*& list, std::uint16_t extraLength) {
  if (!SingleBest(context)) return;
  const int remaining = static_cast<int>(context.wordCount) - extraLength;
  if (remaining <= 1) return;  // the whole sentence: nothing is pruned
  const float w = CurrentSpeedLimits().treeScoreMargin;
  const float best = BestDerivationScore(list);
  const float threshold = remaining >= kFullMarginSpan ? best - w : best - SquareRoot(remaining) * w * 0.2f;
  RankingRecords& records = RecordsOf(context);
  ParseTreeNode** link = &list;
  while (ParseTreeNode* node = *link) {
    // Readings are never removed, although their scores do count towards the best.
    if (!node->IsReading()) {
      TreeDerivation** d = &node->derivations;
      while (*d) {
        if ((*d)->score < threshold) {
          TreeDerivation* gone = *d;
          *d = gone->next;
          records.FreeDerivation(gone);
        } else {
          d = &(*d)->next;
        }
      }
      // The first derivation may have gone, so the node's rule is taken again from the one now
      // kept.
      node->rule = node->derivations ? node->derivations->rule : kNoRule;
      if (!node->derivations) {
        *link = node->next;
        // The node leaves the list but stays in the register. Its handles are null from here on,
        // so the later release in FreeRecords has nothing left to give back.
        node->ReleaseReading();
        continue;
      }
    }
    link = &node->next;
  }
}

}  // namespace

// Recycled records are used before new ones and are reset to defaults, so no old link survives.
// Blocks are separately allocated arrays, so derivation pointers stay valid when the vector of
// blocks grows.
TreeDerivation* RankingRecords::NewDerivation() {
  TreeDerivation* d = freeList;
  if (d) {
    freeList = d->next;
  } else {
    if (usedInLastBlock == kBlockRecords) {
      blocks.push_back(std::make_unique<TreeDerivation[]>(kBlockRecords));
      usedInLastBlock = 0;
    }
    d = &blocks.back()[usedInLastBlock++];
  }
  *d = TreeDerivation{};
  return d;
}

// Overwrites `next`, so the caller must have unlinked the record and saved its successor first.
void RankingRecords::FreeDerivation(TreeDerivation* d) {
  d->next = freeList;
  freeList = d;
}

// Whatever makes records installs the hooks that free them with the sentence's cells.
RankingRecords& RecordsOf(SentenceContext& context) {
  InstallRankingHooks();
  if (!context.rankingRecords) context.rankingRecords = new RankingRecords;
  return *static_cast<RankingRecords*>(context.rankingRecords);
}

CellTreeLists& TreeListsOf(ChartCell& cell) {
  InstallRankingHooks();
  if (!cell.treeLists) cell.treeLists = new CellTreeLists;
  return *static_cast<CellTreeLists*>(cell.treeLists);
}

// The codes end at the first zero, and anything behind it is ignored: 5, 0, 7 equals 5, 0, 9. The
// literals are compared in full.
bool SameSemanticSlot(const SemanticSlot& a, const SemanticSlot& b) {
  if (a.Marks() != b.Marks()) return false;
  for (int i = 0; i < SemanticSlot::kCodeCount; ++i) {
    if (a.Code(i) != b.Code(i)) return false;
    if (a.Code(i) == 0) break;
  }
  for (int i = 0; i < SemanticSlot::kLiteralCount; ++i)
    if (a.Literal(i) != b.Literal(i)) return false;
  return true;
}

// Puts the new node at the front of `list`, without a derivation and with a tree count of 0;
// AddDerivation has to follow.
ParseTreeNode* NewTreeNode(SentenceContext& context, const ScoreNodeInfo& info, ParseTreeNode*& list) {
  RankingRecords& records = RecordsOf(context);
  auto* node = new (context.nodeArena.Allocate(sizeof(ParseTreeNode))) ParseTreeNode;
  // Registered before it holds a reading, so that a failure here leaks no share.
  records.nodes.push_back(node);
  node->code = info.code;
  node->featureOffset = info.featureOffset;
  node->flags = info.flags;
  node->finePos = info.finePos;
  node->paraphrase = info.paraphrase;
  node->extraLength = info.extraLength;
  node->lastWord = info.lastWord;
  node->size = info.size;
  node->minimumCount = info.minimumCount;
  node->balance = info.balance;
  for (int k = 0; k < kTreeSemanticSlotCount; ++k) node->semantic[k] = info.semantic[k];
  node->serial = context.parseNodeCount++;
  node->next = list;
  list = node;
  return node;
}

// Code, feature offset and span are not compared, and a merged node keeps those of the info that
// created it. A list must therefore stay within one span and one edge group, as the lists in
// BuildTrees do.
ParseTreeNode* FindOrMakeNode(SentenceContext& context, const ScoreNodeInfo& info, ParseTreeNode*& list) {
  for (ParseTreeNode* n = list; n; n = n->next) {
    if (n->finePos == info.finePos && n->paraphrase == info.paraphrase && n->flags == info.flags &&
        n->size == info.size && n->minimumCount == info.minimumCount && n->balance == info.balance) {
      bool same = true;
      for (int k = 0; k < kTreeSemanticSlotCount && same; ++k)
        same = SameSemanticSlot(n->semantic[k], info.semantic[k]);
      if (same) return n;
    }
  }
  return NewTreeNode(context, info, list);
}

// With single best, a local score of 1.5 over children kept at 2 and 3 gives a total of 6.5; a
// later 6.5 replaces it, a later 6.4 does not. The existing record is overwritten in place, so it
// keeps its serial.
void AddDerivation(SentenceContext& context, ParseTreeNode& node, float score, ParseTreeNode* a,
                   ParseTreeNode* b, std::uint16_t rule) {
  RankingRecords& records = RecordsOf(context);
  if (SingleBest(context)) {
    float total = score;
    if (a && a->derivations) total = static_cast<float>(total + a->derivations->score);
    if (b && b->derivations) total = static_cast<float>(total + b->derivations->score);
    // The later of equal totals wins.
    if (!node.derivations || !(total < node.derivations->score)) {
      if (!node.derivations) {
        node.derivations = records.NewDerivation();
        node.derivations->serial = records.derivationSerial++;
      }
      node.derivations->left = a;
      node.derivations->right = b;
      node.derivations->rule = rule;
      node.derivations->score = total;
      node.rule = rule;
    }
  } else {
    TreeDerivation* d = records.NewDerivation();
    d->left = a;
    d->right = b;
    d->rule = rule;
    d->score = score;
    d->serial = records.derivationSerial++;
    d->next = node.derivations;
    node.derivations = d;
    node.rule = rule;
  }
  // Counts trees in both modes, including derivations that lose or are pruned later: a left child
  // with 3 trees and a right child with 2 add 6.
  const float count = a ? (b ? a->treeCount * b->treeCount : a->treeCount) : 1.0f;
  node.treeCount = static_cast<float>(node.treeCount + count);
}

// Called once per expanded edge. A step of 0, as short charts give, raises the percentage on every
// call until it reaches the upper limit.
void StepRankingProgress() {
  Progress& p = RankingProgress();
  const int taken = p.countdown--;
  if (taken <= 1) {
    p.percent = std::min(p.percent + 1, kRankingEndPercent);
    p.countdown = p.step;
  }
  ReportAnalysisProgress(p.percent);
}

ParseTreeNode* BuildTrees(std::uint16_t extraLength, std::uint16_t lastWord, std::uint16_t edgeIndex) {
  SentenceContext& context = *CurrentSentence();
  ChartCell& cell = context.Cell(extraLength, lastWord);
  if (edgeIndex >= cell.edgeCount) return nullptr;
  {
    CellTreeLists& lists = TreeListsOf(cell);
    // An edge already expanded (or, through a unary cycle, still being expanded) keeps its list.
    if (CellTreeLists::Entry* e = lists.Find(edgeIndex)) return e->list;
    lists.Add(edgeIndex);
  }
  StepRankingProgress();
  ParseTreeNode* list = nullptr;
  // The list covers the whole group from this edge on: following edges are merged into it as long
  // as kGroupContinues is set.
  for (std::uint16_t k = edgeIndex; k < cell.edgeCount; ++k) {
    const ChartEdge& edge = cell.edges[k];
    const ScoreNodeInfo base = InfoOf(cell, edge, extraLength, lastWord);
    const std::uint16_t rule = edge.rule & 0x3FFF;
    if (edge.kind == ChartEdge::kReading) {
      AddReadingLeaves(context, base, edge, list);
    } else if (edge.kind == ChartEdge::kUnary) {
      for (ParseTreeNode* a = BuildTrees(extraLength, lastWord, edge.firstLink); a; a = a->next) {
        ScoreNodeInfo info = base;
        const float score = NodeScore(info, a, nullptr, rule);
        AddDerivation(context, *FindOrMakeNode(context, info, list), score, a, nullptr, rule);
      }
    } else if (edge.kind < extraLength) {
      const std::uint16_t s = edge.kind;
      ScoreNodeInfo pair = base;
      if (CommaListPenalty(context, extraLength, lastWord, edge)) pair.flags |= tree_flag::kCommaPenalty;
      const auto leftLength = static_cast<std::uint16_t>(extraLength - s - 1);
      const auto leftLast = static_cast<std::uint16_t>(lastWord - s - 1);
      ParseTreeNode* lefts = BuildTrees(leftLength, leftLast, edge.firstLink);
      // Without a left child there can be no pair, so the right side is not expanded.
      ParseTreeNode* rights = lefts ? BuildTrees(s, lastWord, edge.secondLink) : nullptr;
      for (ParseTreeNode* a = lefts; a; a = a->next) {
        for (ParseTreeNode* b = rights; b; b = b->next) {
          ScoreNodeInfo info = pair;
          const float score = NodeScore(info, a, b, rule);
          AddDerivation(context, *FindOrMakeNode(context, info, list), score, a, b, rule);
        }
      }
    }
    if (!(edge.flags & ChartEdge::kGroupContinues)) break;
  }
  // Pruning comes before the list is stored in the cell, so no parent can hold a pointer to a node
  // or derivation removed here.
  Prune(context, list, extraLength);
  // Looked up again, since the recursion may have added further entries to this same cell.
  CellTreeLists::Entry* entry = TreeListsOf(cell).Find(edgeIndex);
  entry->list = list;
  entry->built = true;
  return list;
}

void RankChart() {
  InstallRankingHooks();
  SentenceContext& context = *CurrentSentence();
  Progress& progress = RankingProgress();
  // For 10000 edges the step is 78, so the percentage rises once in 78 expansions.
  progress.step = static_cast<int>(static_cast<double>(ParsedEdgeCount()) * 0.0013133333 * 6);
  progress.countdown = progress.step;
  progress.percent = kRankingStartPercent;
  context.bestTree = nullptr;
  context.rankingValue = 0.0f;
  context.resultFlag = 0;
  const std::uint16_t n = context.wordCount;
  ParseTreeNode* head = nullptr;
  if (n > 0 && context.cells) {
    const auto last = static_cast<std::uint16_t>(n - 1);
    // Length value and last word are both n - 1, which is the cell spanning words 0 to n - 1.
    ChartCell& whole = context.Cell(last, last);
    const RankingGoal goal = CurrentRankingGoal();
    ParseTreeNode** tail = &head;
    for (std::uint16_t i = 0; i < whole.edgeCount; ++i) {
      const ChartEdge& edge = whole.edges[i];
      // The key bit must equal the goal's requirement exactly: an edge that has it is refused when
      // the goal asks for 0.
      if ((edge.flags & (ChartEdge::kSuppressed | ChartEdge::kMarkSatisfied)) || edge.code != goal.symbol ||
          ((edge.flags & ChartEdge::kKeyBit) ? 1 : 0) != goal.requiredFlags)
        continue;
      ParseTreeNode* list = BuildTrees(last, last, i);
      // Take the list out of its cell so that it is chained only once.
      if (CellTreeLists::Entry* e = TreeListsOf(whole).Find(i)) e->list = nullptr;
      *tail = list;
      while (*tail) tail = &(*tail)->next;
    }
    context.bestTree = head;
    if (!head && QuickFallbackSwitch()) {
      head = BuildFallbackTree();
      context.resultFlag = 1;
    }
  }
  // Outside single-best mode the scores lack the children's share and cannot be compared as
  // totals, so the list keeps the order of the edges.
  if (head && SingleBest(context)) {
    // The first of equal best scores goes first.
    ParseTreeNode** bestLink = &head;
    for (ParseTreeNode** link = &head; *link; link = &(*link)->next) {
      const TreeDerivation* d = (*link)->derivations;
      const TreeDerivation* b = (*bestLink)->derivations;
      if (d && (!b || d->score > b->score)) bestLink = link;
    }
    // Moves the best node to the front and leaves the others in order: scores 3, 5, 5 for A, B, C
    // give B, A, C.
    if (bestLink != &head) {
      ParseTreeNode* best = *bestLink;
      *bestLink = best->next;
      best->next = head;
      head = best;
    }
  }
  context.bestTree = head;
  float total = 0.0f;
  for (const ParseTreeNode* node = head; node; node = node->next)
    total = static_cast<float>(total + node->treeCount);
  context.rankingValue = total;
  ReportAnalysisProgress(kRankingEndPercent);
}

// Pointers obtained from BuildTrees or BestTree must not be followed after this. The records are
// freed even when the context has no cells.
void FreeTreeLists() {
  SentenceContext* context = CurrentSentence();
  if (!context) return;
  if (context->cells)
    for (std::size_t i = 0; i < context->CellCount(); ++i) FreeCellTrees(context->cells[i]);
  FreeRecords(*context);
}

std::uint8_t& QuickFallbackSwitch() {
  static std::uint8_t value = 1;
  return value;
}

// Only assigns two pointers, so it can be repeated freely; RecordsOf and TreeListsOf call it each
// time.
void InstallRankingHooks() {
  RankingHooks().freeCellTrees = &FreeCellTrees;
  RankingHooks().freeRankingRecords = &FreeRecords;
}

}  // namespace ej
