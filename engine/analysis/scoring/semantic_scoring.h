// Selectional restrictions: the semantic slots of parse-tree nodes, how well a head's
// restrictions are met by its argument ("selres", "nselres") and how well two slots unify
// ("dist"). One pass per node computes all three; the accumulators are process-wide.
#pragma once

#include <cstdint>

#include "engine/analysis/scoring/score_node_info.h"
#include "engine/dictionary/model/semantic_slot.h"

namespace ej {

/// Computes the three semantic values of a node and answers the agreement ("selres").
float SelresComponent(ScoreNodeInfo& info, const ParseTreeNode* left, const ParseTreeNode* right,
                      std::uint16_t rule);
/// The values the last SelresComponent computed.
float NselresComponent(ScoreNodeInfo& info, const ParseTreeNode* left, const ParseTreeNode* right,
                       std::uint16_t rule);
float DistComponent(ScoreNodeInfo& info, const ParseTreeNode* left, const ParseTreeNode* right,
                    std::uint16_t rule);

}  // namespace ej
