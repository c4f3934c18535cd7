// Choosing the best parse of the current sentence: the parsed chart becomes a forest of scored
// parse-tree nodes, built top-down from the whole-sentence edges of the goal symbol (each edge
// expanded once), pruned per span and chained into one tree list headed by the context's best
// tree. Without a whole-sentence parse a fallback tree strings together the cheapest fragments.
//
// Works on the current SentenceContext under the translation-core lock. The trees live until the
// sentence's chart cells are reset (ResetChartCells calls FreeTreeLists): read the best tree
// before that.
#pragma once

#include <cstdint>

#include "engine/analysis/ranking/parse_tree_node.h"
#include "engine/analysis/sentence/sentence_context.h"

namespace ej {

/// Fills the context's boundary marks (words + 1, the last always set) and comma marks (one per
/// word) from the grammar codes of each word's own readings. Run before parsing.
void MarkPunctuation(SentenceContext& context);

/// Ranks the current sentence's parsed chart: the context's best tree becomes the head of the
/// tree list (null when there is none), its ranking value the sum of the top nodes' tree counts,
/// and its result flag 1 when the tree is the fallback. Reports 50 to 80 % and may throw the
/// cancel exceptions of the report and HitLimitException.
void RankChart();

/// The memoised list of parse-tree nodes of edge `edge` of cell (extraLength, lastWord).
ParseTreeNode* BuildTrees(std::uint16_t extraLength, std::uint16_t lastWord, std::uint16_t edge);

/// The fragment tree of the current sentence, also stored as its best tree.
ParseTreeNode* BuildFallbackTree();

/// Frees the tree lists of every cell and the derivation records of the current sentence.
void FreeTreeLists();

/// The context's best tree (the head of its tree list), or null.
inline ParseTreeNode* BestTree(const SentenceContext& context) {
  return static_cast<ParseTreeNode*>(context.bestTree);
}

/// Whether a sentence without a whole-sentence parse gets the fallback tree (and a failed full
/// parse the quick path). Process-wide; starts set.
std::uint8_t& QuickFallbackSwitch();

/// Installs the ranking's hooks into the sentence context (done by RankChart and MarkPunctuation
/// too), so that releasing a chart frees its trees.
void InstallRankingHooks();

}  // namespace ej
