/*
 * Works out once per rule table what would otherwise be asked of every rule for every tree.
 * IndexRules files each rule under one key code, in arrays that RulesFiledUnder slices, and stores
 * what AnchorOf finds in the rule's first element. Both are filters: they may let through a rule
 * or node that the tests then refuse, but must not hold back one that the tests would accept.
 */
#include "engine/transfer/rules/rule_index.h"

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/transfer/rules/rule_actor.h"
#include "engine/transfer/rules/rule_keys.h"
#include "engine/transfer/rules/tree_rule.h"
#include "engine/transfer/tree/symbol_tests.h"

namespace ej {

namespace {

// A pattern that only one name matches.
bool IsExactPattern(std::string_view pattern) {
  // A star in the middle is an ordinary character to the tests, so such a pattern counts as exact.
  return !pattern.empty() && !pattern.starts_with('*') && !pattern.ends_with('*');
}

}  // namespace

// Tests that fit none of the anchor's fields are left out, which merely lets more nodes through to
// the real tests.
AnchorValues AnchorOf(const RuleElement& element) {
  AnchorValues anchor;
  bool text = false;
  for (const RuleCondition& c : element.conditions) {
    if (c.IsAction()) continue;
    // These two write to the actor or the matcher state. A node refused only by a later test must
    // still run them, so nothing after them may enter the anchor.
    if (c.opcode == rule_op::kAncestorSet || c.opcode == rule_op::kNoSkip) break;
    const std::string_view pattern = c.first;
    switch (c.opcode) {
      case rule_op::kSymbol:
      case rule_op::kJapanesePos: {
        const bool symbol = c.opcode == rule_op::kSymbol;
        if (!IsExactPattern(pattern)) {
          // The codes whose names the pattern matches (names outside the tables are empty).
          if (pattern.empty() || pattern == "*") break;
          std::vector<bool>& set = symbol ? anchor.grammarCodes : anchor.japanesePosSet;
          const std::size_t count = symbol ? kGrammarSymbolCount : kTargetSymbolCount;
          // Only the first wildcard pattern of each sort is kept. One that an empty name satisfies
          // is dropped, since codes outside the table would fit it too.
          if (!set.empty() || MatchesRulePattern("", pattern)) break;
          set.resize(count);
          for (std::size_t k = 0; k < count; ++k)
            set[k] =
                MatchesRulePattern(symbol ? std::string_view(SymbolNameOfCode(static_cast<std::int32_t>(k)))
                                          : JapanesePosNameOf(static_cast<std::int32_t>(k)),
                                   pattern);
          break;
        }
        const std::int32_t code = symbol ? SoleSymbolCodeOfName(pattern) : SoleJapanesePosOfName(pattern);
        // A name that no code has can fit no node. Another negative result leaves the anchor open.
        if (code == kNoCodeOfName) {
          anchor.none = true;
        } else if (code >= 0) {
          std::int32_t& value = symbol ? anchor.grammarCode : anchor.japanesePos;
          // A node has one symbol and one part of speech, so two different exact demands cannot
          // both hold.
          if (value >= 0 && value != code) anchor.none = true;
          value = code;
        }
        break;
      }
      case rule_op::kText:
        // An empty text holds only for "*"; the bytes are what any other match needs.
        if (text || pattern.size() < 2 || pattern == "**") break;
        // The first usable text pattern stands; later ones are left to the tests.
        text = true;
        if (pattern.starts_with('*')) {
          anchor.textKind = AnchorValues::Text::kSuffix;
          anchor.text = pattern.substr(1);
        } else if (pattern.ends_with('*')) {
          anchor.textKind = AnchorValues::Text::kPrefix;
          anchor.text = pattern.substr(0, pattern.size() - 1);
        } else {
          anchor.textKind = AnchorValues::Text::kEqual;
          anchor.text = pattern;
        }
        break;
      case rule_op::kHeadword:
      case rule_op::kBaseHeadword:
        // Both headword tests fail on a node without a reading.
        anchor.reading = true;
        break;
      default:
        break;
    }
  }
  return anchor;
}

// Compares the number of rules only, so a rule changed in place calls for IndexRules again.
bool RuleIndex::Fits(const RuleTable& table) const { return anchors.size() == table.size(); }

std::span<const std::uint32_t> RuleIndex::RulesFiledUnder(std::uint16_t code) const {
  if (static_cast<std::size_t>(code) + 1 >= keyStart.size()) return {};
  return std::span<const std::uint32_t>(keyRules).subspan(keyStart[code],
                                                          keyStart[code + 1] - keyStart[code]);
}

RuleIndex IndexRules(const RuleTable& table) {
  // A rule is filed under its key that the fewest rules ask for: it is likely the rarest in
  // trees, and every key of a rule must be in a tree for the rule to be tried.
  std::vector<std::uint32_t> askedFor(static_cast<std::size_t>(kMaxKeyCode) + 1, 0);
  for (const TreeRule& rule : table)
    for (std::uint16_t key : KeyCodesOf(rule))
      if (key <= kMaxKeyCode) ++askedFor[key];
  // A code beyond the feature set is in no tree: a rule asking for one is never tried.
  constexpr std::uint32_t kNever = 0xFFFFFFFF;
  std::vector<std::uint32_t> filedUnder;
  filedUnder.reserve(table.size());
  for (const TreeRule& rule : table) {
    // 0 stands for a rule without keys. Of equally rare keys the first stays: a rule with key 5,
    // asked for by nine rules, and key 12, asked for by two, is filed under 12.
    std::uint32_t best = 0;
    for (std::uint16_t key : KeyCodesOf(rule)) {
      if (key > kMaxKeyCode) {
        best = kNever;
        break;
      }
      if (best == 0 || askedFor[key] < askedFor[best]) best = key;
    }
    filedUnder.push_back(best);
  }

  RuleIndex index;
  index.firstNumberRule = static_cast<std::uint32_t>(table.size());
  index.anchors.reserve(table.size());
  index.keyStart.assign(static_cast<std::size_t>(kMaxKeyCode) + 2, 0);
  for (std::uint32_t i = 0; i < table.size(); ++i) {
    const TreeRule& rule = table[i];
    index.anchors.push_back(rule.elements.empty() ? AnchorValues{} : AnchorOf(rule.elements[0]));
    if (rule.number >= kFirstNumberRule && index.firstNumberRule == table.size()) index.firstNumberRule = i;
    // Counted one place up, so that the running sums below turn counts into starts. Two rules
    // under key 3 and one under key 5 give keyStart[3] = 0, [4] = 2, [5] = 2 and [6] = 3.
    if (filedUnder[i] != 0 && filedUnder[i] != kNever) ++index.keyStart[filedUnder[i] + 1];
  }
  for (std::size_t k = 1; k < index.keyStart.size(); ++k) index.keyStart[k] += index.keyStart[k - 1];
  index.keyRules.resize(index.keyStart.back());
  // Write positions that move on as rules are filed, while keyStart keeps the starts. Going
  // through the rules in index order leaves each key's list ascending.
  std::vector<std::uint32_t> fill(index.keyStart.begin(), index.keyStart.end() - 1);
  for (std::uint32_t i = 0; i < table.size(); ++i) {
    if (filedUnder[i] == 0)
      index.keyless.push_back(i);
    else if (filedUnder[i] != kNever)
      index.keyRules[fill[filedUnder[i]]++] = i;
  }
  return index;
}

}  // namespace ej
