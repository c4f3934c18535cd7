// Unification under a grammar rule: the rule's feature operations over the children's vectors,
// and the parent's vector built from their results. The work slots are process-wide, like every
// per-sentence structure of the analysis: one unification runs at a time.
#pragma once

#include <array>
#include <cstdint>

#include "engine/analysis/features/feature_vector.h"
#include "engine/analysis/rules/compiled_grammar.h"

namespace ej {

struct FeatureWorkSlot {
  std::uint16_t type = 0;
  std::array<std::uint16_t, 4> words{};
};

struct FeatureWorkSlots {
  std::array<FeatureWorkSlot, 3> slots;
  FeatureWorkSlot temporary;
  FeatureVectorBuffer result{};
};

/// The work slots of the unification in progress.
FeatureWorkSlots& CurrentFeatureWorkSlots();

/// Runs the rule's feature operations over the two children's vectors (null for none); false
/// when an operation fails. `freeFeatureMatched` is set when a free feature was matched.
bool RunFeatureOps(const CompiledGrammar& grammar, const GrammarRuleRow& rule, const std::uint16_t* left,
                   const std::uint16_t* right, bool& freeFeatureMatched);

/// The parent's vector from the work slots and the rule's result constraints, in the work slots'
/// result buffer (valid until the next unification), or null when the parent has no features.
const std::uint16_t* BuildResultFeatures(const CompiledGrammar& grammar, const GrammarRuleRow& rule);

}  // namespace ej
