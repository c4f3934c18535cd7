// Key codes of tree rules: a rule is tried on a tree only when all of its key codes occur among
// the values of the tree's nodes. A key asks a value to equal a text, begin with it or end with
// it; the keys of a table live in a prefix trie and a suffix trie whose node bits are the codes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis/scoring/affix_tries.h"
#include "engine/transfer/rules/tree_rule.h"

namespace ej {

struct ParseNode;

/// Key codes are bits 1 to 16,383 of a tree's feature set.
inline constexpr std::uint16_t kMaxKeyCode = 16383;
inline constexpr std::size_t kFeatureSetWords = (kMaxKeyCode + 1) / 32;

struct RuleKey {
  enum class Kind { kExact, kPrefix, kSuffix };
  Kind kind = Kind::kExact;
  std::string text;

  auto operator<=>(const RuleKey&) const = default;
};

/// The key a test pattern gives ("x" exact, "x*" prefix, "*x" suffix); none for "*" or "".
std::optional<RuleKey> KeyOfPattern(std::string_view pattern);

/// The keys that a rule's tests require: tests of symbol, Japanese part of speech, text,
/// headword, base headword and semantic code in elements that must match (not repeatable ones).
std::vector<RuleKey> RequiredKeys(const TreeRule& rule);

/// Gives each distinct key a code, in the order first met, and builds the tries.
class RuleKeyTries {
 public:
  RuleKeyTries();
  ~RuleKeyTries();
  RuleKeyTries(const RuleKeyTries&) = delete;
  RuleKeyTries& operator=(const RuleKeyTries&) = delete;

  /// The codes of a rule's required keys, up to ten, ended by 0. A key that finds no code (all
  /// codes taken, or a trie full) is left out: the rule is then tried more often, never less.
  std::array<std::uint16_t, kMaxRuleKeyCodes> KeysOf(const TreeRule& rule);
  /// The two tries: children in descending letter order, node 0 the root.
  AffixTrieSet Build() const;

 private:
  struct Node;
  std::optional<std::uint16_t> CodeOf(const RuleKey& key);

  std::map<RuleKey, std::uint16_t> codes_;
  std::unique_ptr<Node> prefix_;
  std::unique_ptr<Node> suffix_;
  std::size_t prefixNodes_ = 1;
  std::size_t suffixNodes_ = 1;
  std::uint16_t nextCode_ = 1;
};

/// The name of a Japanese part of speech as the tests compare it (empty for none).
std::string_view JapanesePosNameOf(std::int32_t jpPos);

/// Sets in `bits` the key codes of a node's values: its symbol name, Japanese part of speech,
/// text, headwords, and semantic classes with their ancestors.
void AddNodeKeyCodes(const AffixTrieSet& tries, const ParseNode& node, std::span<std::uint32_t> bits);

}  // namespace ej
