// What the pass over a rule table reads for every tree, worked out once from the rules: the
// values each rule's first element names exactly, and the rules filed by one of their key codes,
// so that a tree's pass looks only at the rules whose filing key the tree has.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/transfer/rules/tree_matcher.h"

namespace ej {

struct RuleElement;
struct RuleTable;

struct RuleIndex {
  /// Parallel to the rules.
  std::vector<AnchorValues> anchors;
  /// The rules (ascending indices) filed under key code k: keyRules from keyStart[k] to
  /// keyStart[k + 1]. A rule is filed under the one of its keys that the fewest rules ask for.
  std::vector<std::uint32_t> keyStart;
  std::vector<std::uint32_t> keyRules;
  /// The rules without a key code, tried on every tree.
  std::vector<std::uint32_t> keyless;
  /// The first rule numbered as a number rule (the count when there is none).
  std::uint32_t firstNumberRule = 0;

  bool Fits(const RuleTable& table) const;
  std::span<const std::uint32_t> RulesFiledUnder(std::uint16_t code) const;
};

/// The index of a table's rules as they are now (again after a rule's elements or key codes
/// change).
RuleIndex IndexRules(const RuleTable& table);

/// The symbol and Japanese part of speech that an element's tests ask for exactly, among the
/// tests before any that leaves something behind: a node without them is one on which the
/// element's tests fail without touching any state.
AnchorValues AnchorOf(const RuleElement& element);

}  // namespace ej
