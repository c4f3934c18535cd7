// The ranking's own records of one sentence: the derivation blocks, every node made (so that
// their readings can be given back however the lists were cut and chained), the tree lists kept
// per cell, and the node operations the tree builder and the fallback share.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/analysis/ranking/parse_tree_node.h"
#include "engine/analysis/scoring/score_node_info.h"
#include "engine/analysis/sentence/sentence_context.h"

namespace ej {

/// The tree lists of one cell: one per expanded edge.
struct CellTreeLists {
  struct Entry {
    std::uint16_t edge = 0;
    bool built = false;  // false while the edge is being expanded
    ParseTreeNode* list = nullptr;
  };
  std::vector<Entry> entries;
  std::vector<std::int32_t> entryOfEdge;  // per edge of the cell: its entry, or -1

  Entry* Find(std::uint16_t edge) {
    if (edge >= entryOfEdge.size() || entryOfEdge[edge] < 0) return nullptr;
    return &entries[static_cast<std::size_t>(entryOfEdge[edge])];
  }
  Entry& Add(std::uint16_t edge) {
    if (edge >= entryOfEdge.size()) entryOfEdge.resize(static_cast<std::size_t>(edge) + 1, -1);
    entryOfEdge[edge] = static_cast<std::int32_t>(entries.size());
    entries.push_back({edge, false, nullptr});
    return entries.back();
  }
};

struct RankingRecords {
  static constexpr std::size_t kBlockRecords = 666;

  std::vector<std::unique_ptr<TreeDerivation[]>> blocks;
  std::size_t usedInLastBlock = kBlockRecords;
  TreeDerivation* freeList = nullptr;
  std::vector<ParseTreeNode*> nodes;
  std::uint32_t derivationSerial = 0;

  TreeDerivation* NewDerivation();
  void FreeDerivation(TreeDerivation* d);
};

/// The records of the context, made on first use.
RankingRecords& RecordsOf(SentenceContext& context);
/// The tree lists of a cell, made on first use.
CellTreeLists& TreeListsOf(ChartCell& cell);

/// A new node filled from the info (no derivation), put at the front of `list`.
ParseTreeNode* NewTreeNode(SentenceContext& context, const ScoreNodeInfo& info, ParseTreeNode*& list);
/// The node of `list` that the info describes, or a new one at the front.
ParseTreeNode* FindOrMakeNode(SentenceContext& context, const ScoreNodeInfo& info, ParseTreeNode*& list);
/// Adds derivation (a, b, rule) of the given score to the node.
void AddDerivation(SentenceContext& context, ParseTreeNode& node, float score, ParseTreeNode* a,
                   ParseTreeNode* b, std::uint16_t rule);
/// Whether two semantic slots hold the same value (flag bits, codes, literals).
bool SameSemanticSlot(const SemanticSlot& a, const SemanticSlot& b);

/// Whether derivation d of a binary edge in cell (extraLength, lastWord) joins a comma list in
/// a way that earns the comma-list penalty.
bool CommaListPenalty(SentenceContext& context, std::uint16_t extraLength, std::uint16_t lastWord,
                      const ChartEdge& d);

/// The ranking's progress step: one call per expanded edge.
void StepRankingProgress();

}  // namespace ej
