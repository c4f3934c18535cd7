// The description of a parse-tree node being scored: what the tree builder knows of the node
// before it exists (its edge, reading, span) and what the scoring fills in (size balance,
// semantic slots, the learned mark).
#pragma once

#include <cstdint>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/ranking/parse_tree_node.h"
#include "engine/dictionary/model/entry.h"
#include "engine/dictionary/model/semantic_slot.h"

namespace ej {

struct ScoreNodeInfo {
  GrammarCode code = 0;
  std::uint16_t featureOffset = 0;
  std::uint16_t flags = 0;  // tree_flag bits, the second byte included
  FinePOS_EX finePos;       // a leaf's reading
  Paraphrase_EX paraphrase;
  std::uint16_t extraLength = 0;
  std::uint16_t lastWord = 0;
  std::uint16_t size = 0;
  std::uint16_t minimumCount = 0;
  float balance = 0.0f;
  SemanticSlot semantic[kTreeSemanticSlotCount];

  bool HasFlag(std::uint16_t bits) const { return (flags & bits) != 0; }
  bool IsReading() const { return HasFlag(tree_flag::kReading); }
};

}  // namespace ej
