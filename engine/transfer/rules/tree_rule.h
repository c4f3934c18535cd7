// The tree-pattern rule table: rules of elements, elements of conditions (tests and actions).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/analysis/scoring/affix_tries.h"
#include "engine/transfer/rules/rule_index.h"

namespace ej {

/// Condition flags.
namespace condition_flag {
inline constexpr std::uint8_t kAction = 0x01;
inline constexpr std::uint8_t kInsertAfter = 0x02;
inline constexpr std::uint8_t kInsertBefore = 0x04;
}  // namespace condition_flag

/// Test opcodes and action opcodes of rule conditions.
namespace rule_op {
inline constexpr std::uint8_t kSymbol = 1;
inline constexpr std::uint8_t kFeature = 2;
inline constexpr std::uint8_t kJapanesePos = 11;
inline constexpr std::uint8_t kAncestors = 12;
inline constexpr std::uint8_t kText = 13;
inline constexpr std::uint8_t kHeadword = 14;
inline constexpr std::uint8_t kBaseHeadword = 15;
inline constexpr std::uint8_t kSemanticCode = 16;
inline constexpr std::uint8_t kFirstOf = 17;
inline constexpr std::uint8_t kAncestors2 = 18;
inline constexpr std::uint8_t kSetText = 13;
inline constexpr std::uint8_t kReplaceEnding = 12;
inline constexpr std::uint8_t kReplacePrefix = 19;
inline constexpr std::uint8_t kKeep = 20;
inline constexpr std::uint8_t kTake = 21;
inline constexpr std::uint8_t kChildCount = 22;
inline constexpr std::uint8_t kNoSkip = 23;
inline constexpr std::uint8_t kLastOf = 24;
inline constexpr std::uint8_t kAncestorSet = 25;
inline constexpr std::uint8_t kAncestorShare = 26;
inline constexpr std::uint8_t kSlot0 = 50;
inline constexpr std::uint8_t kTrue = 53;
}  // namespace rule_op

/// Rule flags: the politeness codes and TranslationOfYou values a rule runs under.
namespace rule_flag {
inline constexpr std::uint8_t kDesu = 0x01;
inline constexpr std::uint8_t kDa = 0x02;
inline constexpr std::uint8_t kDearu = 0x04;
inline constexpr std::uint8_t kPolitenessMask = 0x07;
inline constexpr std::uint8_t kYouInclude = 0x08;
inline constexpr std::uint8_t kYouRemove = 0x10;
}  // namespace rule_flag

/// Element kinds and same-node modes.
inline constexpr int kElementSingle = 0;
inline constexpr int kElementWithGap = 1;
inline constexpr int kElementRepeatable = 2;

struct RuleCondition {
  std::string first;
  /// The second argument: a number, or a text (`secondIsText`).
  std::uint32_t secondNumber = 0;
  std::string secondText;
  bool secondIsText = false;
  std::uint8_t flags = 0;
  std::uint8_t opcode = 0;

  bool IsAction() const { return (flags & condition_flag::kAction) != 0; }
};

struct RuleElement {
  std::vector<RuleCondition> conditions;
  /// Bits 0-1 the kind, bits 2-3 the same-node mode.
  std::uint8_t flags = 0;

  int Kind() const { return flags & 0x03; }
  int SameNodeMode() const { return (flags >> 2) & 0x03; }
};

inline constexpr int kMaxRuleKeyCodes = 10;
inline constexpr int kMaxRuleElements = 15;
/// The first rule for numbers: rules from it on run only on trees that hold a number.
inline constexpr std::uint16_t kFirstNumberRule = 10882;

struct TreeRule {
  std::vector<RuleElement> elements;
  std::uint16_t number = 0;
  std::uint8_t flags = 0;
  /// Up to ten key codes, ended by 0: the rule is tried only when the tree has all of them.
  std::array<std::uint16_t, kMaxRuleKeyCodes> keyCodes{};
  /// Where the rule was written (file:line), for diagnostics and dumps.
  std::string origin;
};

/// The key codes a rule asks for: those before the ending 0.
inline std::span<const std::uint16_t> KeyCodesOf(const TreeRule& rule) {
  std::size_t n = 0;
  while (n < rule.keyCodes.size() && rule.keyCodes[n] != 0) ++n;
  return {rule.keyCodes.data(), n};
}

/// Rules in ascending number, and the tries that give the key codes of a tree's values. It reads
/// like the list of its rules.
struct RuleTable {
  std::vector<TreeRule> rules;
  AffixTrieSet keyTries;
  /// Made when the table is read or compiled. A pass trusts it when it has as many rules as the
  /// table (and makes its own otherwise): whoever edits the rules in place indexes them again.
  RuleIndex index;

  std::size_t size() const { return rules.size(); }
  bool empty() const { return rules.empty(); }
  const TreeRule& operator[](std::size_t i) const { return rules[i]; }
  TreeRule& operator[](std::size_t i) { return rules[i]; }
  auto begin() const { return rules.begin(); }
  auto end() const { return rules.end(); }
};

}  // namespace ej
