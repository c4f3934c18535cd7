/*
 * Turns the patterns in rules into numbered key codes and finds which codes a node's values reach.
 * RequiredKeys lists what a tree must contain for a rule to match, and KeysOf gives those keys
 * codes while growing one trie for prefixes and whole words and another, spelled backwards, for
 * suffixes. Build flattens both into arrays, which AddNodeKeyCodes walks for each node. Build has
 * to come after KeysOf has seen the rules, as a key added later is in no set built before.
 */
#include "engine/transfer/rules/rule_keys.h"

#include <algorithm>
#include <charconv>
#include <deque>

#include "engine/analysis/grammar/target_symbols.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "engine/transfer/tree/parse_node.h"
#include "engine/transfer/tree/reading_facts.h"
#include "engine/transfer/tree/symbol_tests.h"

namespace ej {

namespace {

// A trie node's first child is a 16-bit index.
constexpr std::size_t kMaxTrieNodes = 0xFFFF;

}  // namespace

// Separate fields let "ab" and "ab*" end at the same node with different codes: endOfWordBit for
// the exact key, bit for the prefix. In the suffix trie only bit is used.
struct RuleKeyTries::Node {
  std::map<unsigned char, std::unique_ptr<Node>> children;
  std::uint16_t bit = AffixTrieNode::kNoBit;
  std::uint16_t endOfWordBit = AffixTrieNode::kNoBit;
};

std::string_view JapanesePosNameOf(std::int32_t jpPos) {
  // Read in place: the name is wanted for many nodes of every sentence.
  return jpPos < 0 ? std::string_view()
                   : std::string_view(TargetSymbolName(static_cast<TargetSymbol>(jpPos)));
}

// Gives no key for "*" or an empty pattern, as neither names letters that a trie could look for.
std::optional<RuleKey> KeyOfPattern(std::string_view pattern) {
  // The same reading of a pattern as the tests make: a leading "*" first.
  if (pattern.starts_with('*')) {
    if (pattern.size() == 1) return std::nullopt;
    return RuleKey{RuleKey::Kind::kSuffix, std::string(pattern.substr(1))};
  }
  if (pattern.ends_with('*'))
    return RuleKey{RuleKey::Kind::kPrefix, std::string(pattern.substr(0, pattern.size() - 1))};
  if (pattern.empty()) return std::nullopt;
  return RuleKey{RuleKey::Kind::kExact, std::string(pattern)};
}

// The keys are necessary, not sufficient: they may come from different nodes of the tree, and
// tests of other opcodes add none. Leaving a key out costs a useless try, but a key that a match
// does not need would suppress the rule.
std::vector<RuleKey> RequiredKeys(const TreeRule& rule) {
  std::vector<RuleKey> keys;
  for (const RuleElement& e : rule.elements) {
    // A repeatable element may match no node at all.
    if (e.Kind() == kElementRepeatable) continue;
    for (const RuleCondition& c : e.conditions) {
      if (c.IsAction()) continue;
      switch (c.opcode) {
        case rule_op::kSymbol:
        case rule_op::kJapanesePos:
        case rule_op::kText:
        case rule_op::kHeadword:
        case rule_op::kBaseHeadword:
          if (auto key = KeyOfPattern(c.first)) keys.push_back(std::move(*key));
          break;
        case rule_op::kSemanticCode: {
          // Every listed class must be present: each positive code's class name is a key.
          std::size_t i = 0;
          const std::string_view list = c.first;
          while (i < list.size()) {
            while (i < list.size() && list[i] == ' ') ++i;
            const std::size_t start = i;
            while (i < list.size() && list[i] != ' ') ++i;
            int code = 0;
            const auto [end, ec] = std::from_chars(list.data() + start, list.data() + i, code);
            // Skips words that are not whole positive numbers: "12 -7" requires the class of 12
            // only. Trailing spaces end here too, as an empty word that does not parse.
            if (ec != std::errc() || end != list.data() + i || code <= 0) continue;
            const std::string_view name = SemanticClassName(code);
            if (!name.empty()) keys.push_back({RuleKey::Kind::kExact, std::string(name)});
          }
          break;
        }
        default:
          break;
      }
    }
  }
  return keys;
}

RuleKeyTries::RuleKeyTries() : prefix_(std::make_unique<Node>()), suffix_(std::make_unique<Node>()) {}
// Defined here, where Node is complete; the unique_ptr members could not delete it otherwise.
RuleKeyTries::~RuleKeyTries() = default;

// Equal keys share one code. When the codes or the trie's node numbers run out there is no code,
// and the rule just goes without that filter.
std::optional<std::uint16_t> RuleKeyTries::CodeOf(const RuleKey& key) {
  if (const auto it = codes_.find(key); it != codes_.end()) return it->second;
  if (nextCode_ > kMaxKeyCode || key.text.empty()) return std::nullopt;
  const bool suffix = key.kind == RuleKey::Kind::kSuffix;
  Node* node = suffix ? suffix_.get() : prefix_.get();
  std::size_t& count = suffix ? suffixNodes_ : prefixNodes_;
  std::string letters = key.text;
  if (suffix) std::reverse(letters.begin(), letters.end());
  // The nodes the key adds to its trie.
  std::size_t depth = 0;
  // Measures how much of the key is already there before anything is added, so a key that does not
  // fit leaves the trie untouched. With the suffix "ing" stored, "ring" is spelled "gnir", shares
  // three nodes and needs one more.
  for (const Node* n = node; depth < letters.size(); ++depth) {
    const auto it = n->children.find(static_cast<unsigned char>(letters[depth]));
    if (it == n->children.end()) break;
    n = it->second.get();
  }
  const std::size_t missing = letters.size() - depth;
  if (count + missing > kMaxTrieNodes) return std::nullopt;
  count += missing;
  for (char letter : letters) {
    std::unique_ptr<Node>& child = node->children[static_cast<unsigned char>(letter)];
    if (!child) child = std::make_unique<Node>();
    node = child.get();
  }
  const std::uint16_t code = nextCode_++;
  (key.kind == RuleKey::Kind::kExact ? node->endOfWordBit : node->bit) = code;
  codes_.emplace(key, code);
  return code;
}

// Unused places stay 0. Repeated codes are stored once, and keys beyond kMaxRuleKeyCodes are
// dropped, which only makes the rule tried more often.
std::array<std::uint16_t, kMaxRuleKeyCodes> RuleKeyTries::KeysOf(const TreeRule& rule) {
  std::array<std::uint16_t, kMaxRuleKeyCodes> out{};
  std::size_t n = 0;
  for (const RuleKey& key : RequiredKeys(rule)) {
    if (n == out.size()) break;
    const auto code = CodeOf(key);
    const auto end = out.begin() + static_cast<std::ptrdiff_t>(n);
    if (code && std::find(out.begin(), end, *code) == end) out[n++] = *code;
  }
  return out;
}

AffixTrieSet RuleKeyTries::Build() const {
  auto lay = [](const Node& root) {
    // Index 0 is the root. Nodes are reached by index rather than by reference, because push_back
    // may move the array.
    std::vector<AffixTrieNode> nodes(1);
    std::deque<std::pair<const Node*, std::size_t>> queue{{&root, 0}};
    while (!queue.empty()) {
      const auto [node, at] = queue.front();
      queue.pop_front();
      nodes[at].childCount = static_cast<std::uint16_t>(node->children.size());
      // Going level by level puts a node's children side by side, starting at the present end of
      // the array. A root with children a and b, taken in descending order, gets b at 1 and a at
      // 2, and b's own children start at 3. kMaxTrieNodes keeps these positions within 16 bits.
      nodes[at].firstChild = node->children.empty() ? 0 : static_cast<std::uint16_t>(nodes.size());
      for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) {
        AffixTrieNode child;
        child.letter = it->first;
        child.bit = it->second->bit;
        child.endOfWordBit = it->second->endOfWordBit;
        queue.emplace_back(it->second.get(), nodes.size());
        nodes.push_back(child);
      }
    }
    // A trie without keys stays empty, so that a tree's values need not be walked at all.
    if (nodes.size() == 1) nodes.clear();
    return nodes;
  };
  AffixTrieSet set;
  set.prefix = lay(*prefix_);
  set.suffix = lay(*suffix_);
  return set;
}

// Has to cover every sort of value that RequiredKeys draws keys from. If one were left out, its
// codes would not enter the set and the rules asking for them would not be tried.
void AddNodeKeyCodes(const AffixTrieSet& tries, const ParseNode& node, std::span<std::uint32_t> bits) {
  if (tries.prefix.empty() && tries.suffix.empty()) return;
  MatchAffixTries(tries, SymbolNameOfCode(node.grammarCode), bits);
  MatchAffixTries(tries, JapanesePosNameOf(node.jpPos), bits);
  if (!node.text.empty()) MatchAffixTries(tries, node.text, bits);
  if (node.HasReading()) {
    MatchAffixTries(tries, ReadingHeadword(node.reading.finePos), bits);
    MatchAffixTries(tries, ReadingHeadword(ReadingBase(node.reading.finePos)), bits);
  }
  for (const SemanticSlot& slot : node.semantic) {
    std::array<std::int16_t, SemanticSlot::kCodeCount> codes{};
    // Capped so that the copy stays within the local array.
    const int count = std::min(slot.CodeCount(), SemanticSlot::kCodeCount);
    if (count == 0) continue;
    for (int i = 0; i < count; ++i) codes[static_cast<std::size_t>(i)] = slot.Code(i);
    MatchRuleAffixes(std::span<const std::int16_t>(codes.data(), static_cast<std::size_t>(count)), tries,
                     bits);
  }
}

}  // namespace ej
