// The rule table's actor: the tests and actions of one compiled rule, and the pass that runs
// every rule of a table over a tree.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/transfer/rules/rule_keys.h"
#include "engine/transfer/rules/tree_matcher.h"
#include "engine/transfer/rules/tree_rule.h"
#include "engine/transfer/tree/parse_node_pool.h"

namespace ej {

/// The 16,384-bit feature set of a tree: the key codes its nodes' values reach in the tries.
class TreeFeatureSet {
 public:
  explicit TreeFeatureSet(const AffixTrieSet& tries) : tries_(tries) {}
  /// From now on, the codes that nodes added later bring in for the first time are kept for
  /// TakeNewCodes.
  void NoteNewCodes() { noting_ = true; }
  /// Appends the codes brought in since noting began or since the last call, in ascending order.
  void TakeNewCodes(std::vector<std::uint16_t>& codes);
  /// Calls `f` with each code in the set, in ascending order.
  template <typename F>
  void ForEachCode(F&& f) const {
    for (std::size_t w = 0; w < bits_.size(); ++w)
      for (std::uint32_t word = bits_[w]; word != 0; word &= word - 1)
        f(static_cast<std::uint16_t>(w * 32 + static_cast<std::size_t>(std::countr_zero(word))));
  }
  /// Read in place: every rule of the table asks for its keys on every tree.
  bool Has(std::uint16_t code) const {
    return code / 32u < bits_.size() && (bits_[code / 32u] & (1u << (code % 32u))) != 0;
  }
  /// Adds the key codes of a node's symbol, Japanese part of speech, headwords, text and
  /// semantic classes.
  void AddNode(const ParseNode& node);
  void AddTree(ParseNode* tree);

 private:
  const AffixTrieSet& tries_;
  std::array<std::uint32_t, kFeatureSetWords> bits_{};
  bool noting_ = false;
  /// Whether a node was added since the codes were last taken, and the set as it was before it.
  bool changed_ = false;
  std::array<std::uint32_t, kFeatureSetWords> before_{};
};

/// Compares a subject with a rule pattern: "*x" ends with x (whole characters), "x*" begins
/// with x, anything else must be equal.
bool MatchesRulePattern(std::string_view subject, std::string_view pattern);

/// The actor of one rule.
class AnalyzeCodesMatcherActor : public AnalyzeMatcherActor {
 public:
  /// `anchor` (which must outlast the actor) is what the rule's first element asks for, when
  /// it is known.
  AnalyzeCodesMatcherActor(const TreeRule& rule, TreeFeatureSet& features, ParseNodePool& pool,
                           const AnchorValues* anchor = nullptr)
      : rule_(rule), features_(features), pool_(pool), anchor_(anchor) {}

  std::uint16_t Match(ParseNode& node, int element, MatcherState& state) override;
  void Apply(MatcherState& state) override;
  int ElementKind(int element) const override;
  int SameNodeMode(int element) const override;
  /// The symbol and Japanese part of speech that the first element's leading tests ask for.
  const AnchorValues& Anchor() const override { return anchor_ ? *anchor_ : AnalyzeMatcherActor::Anchor(); }
  /// Gives back the nodes the registers still hold.
  void Finish(MatcherState& state) override;

 private:
  bool Test(const RuleCondition& c, ParseNode& node, MatcherState& state);
  void Act(const RuleCondition& c, ParseNode& node);

  const TreeRule& rule_;
  TreeFeatureSet& features_;
  ParseNodePool& pool_;
  const AnchorValues* anchor_;
  std::string remembered_;
  std::vector<ParseNode*> rememberedAncestors_;
};

/// Runs every rule of the table, in order, over the tree: the number rules only when the tree
/// holds a number, rules of several elements not in the quick pass, each rule only when its key
/// codes are all in the tree and its flags fit the politeness and TranslationOfYou.
void RunTreeRules(ParseNode** tree, const RuleTable& rules, bool quickPass = false,
                  ParseNodePool& pool = ProcessParseNodePool());

/// Whether a rule's flags fit the current settings: any listed politeness may match.
bool RuleFitsSettings(const TreeRule& rule, std::int32_t politeness, std::int32_t translationOfYou);

}  // namespace ej
