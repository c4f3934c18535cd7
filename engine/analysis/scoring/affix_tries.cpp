/*
 * Spells words through letter tries and sets bits for the nodes reached, so that a word's
 * beginning or ending can later be asked for by bit number. MatchRuleAffixes turns semantic codes
 * into class and ancestor names and hands each to MatchAffixTries, which walks the prefix trie
 * forwards and the suffix trie backwards. Bits are only added to the caller's row, so the results
 * of several names merge and old bits stay unless the caller clears them.
 */
#include "engine/analysis/scoring/affix_tries.h"

#include "engine/analysis/rules/compiled_grammar.h"
#include "engine/dictionary/model/semantic_frame.h"

namespace ej {
namespace {

constexpr std::size_t kMaxRuleCodes = 8;

void SetBit(std::uint16_t bit, std::span<std::uint32_t> bits) {
  // kNoBit is tested on its own because a row of 2048 words would have a real bit 65535. Bit 37
  // goes to word 1, position 5.
  if (bit == AffixTrieNode::kNoBit || bit / 32u >= bits.size()) return;
  bits[bit / 32u] |= 1u << (bit % 32u);
}

// Walks one trie with the word's letters in the order `next` gives them.
template <class Letters>
void Walk(const std::vector<AffixTrieNode>& trie, std::size_t length, Letters letterAt,
          std::span<std::uint32_t> bits) {
  if (trie.empty() || length == 0) return;
  std::size_t node = 0;
  for (std::size_t i = 0; i < length; ++i) {
    // Through unsigned char, bytes from 0x80 up compare as 128 to 255; as negative values they
    // could not equal a node's unsigned letter.
    const auto letter = static_cast<unsigned char>(letterAt(i));
    const AffixTrieNode& parent = trie[node];
    std::size_t found = trie.size();
    const std::size_t first = parent.firstChild;
    const std::size_t end = first + parent.childCount;
    if (end <= trie.size()) {
      // The children are in descending order: the first not above the letter is the only candidate.
      std::size_t low = first, high = end;
      while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (trie[middle].letter > letter) {
          low = middle + 1;
        } else {
          high = middle;
        }
      }
      if (low == end || trie[low].letter != letter) return;
      found = low;
    }
    // Runs only when the child block reaches past the array: the children inside it are still
    // tried one by one, and the walk ends at the first index outside.
    for (std::size_t k = 0; found == trie.size() && k < parent.childCount; ++k) {
      const std::size_t child = static_cast<std::size_t>(parent.firstChild) + k;
      if (child >= trie.size()) return;
      if (trie[child].letter == letter) {
        found = child;
        break;
      }
      if (trie[child].letter < letter) break;  // sorted descending: no such child
    }
    if (found == trie.size()) return;
    // Set on the way down, so the bit stays even if a later letter has no child.
    SetBit(trie[found].bit, bits);
    if (i + 1 == length) SetBit(trie[found].endOfWordBit, bits);
    node = found;
  }
}

}  // namespace

bool BitArrayTest(std::uint32_t bit, std::span<const std::uint32_t> words) {
  return bit / 32u < words.size() && (words[bit / 32u] & (1u << (bit % 32u))) != 0;
}

void MatchAffixTries(const AffixTrieSet& tries, std::string_view word, std::span<std::uint32_t> bits) {
  Walk(
      tries.prefix, word.size(), [&](std::size_t i) { return word[i]; }, bits);
  Walk(
      tries.suffix, word.size(), [&](std::size_t i) { return word[word.size() - 1 - i]; }, bits);
}

void MatchRuleAffixes(std::span<const std::int16_t> codes, const AffixTrieSet& tries,
                      std::span<std::uint32_t> bits) {
  const CompiledGrammar& grammar = CurrentGrammar();
  for (std::size_t i = 0; i < codes.size() && i < kMaxRuleCodes && codes[i] != 0; ++i) {
    const int code = codes[i];
    // A negative code is passed over, while a 0 ends the list.
    if (code < 0) continue;
    MatchAffixTries(tries, SemanticClassName(code), bits);
    if (static_cast<std::size_t>(code) >= grammar.classes.size()) continue;
    const SemanticClassRecord& record = grammar.classes[code];
    for (std::size_t a = record.firstAncestor;
         a < static_cast<std::size_t>(record.firstAncestor) + record.ancestorCount &&
         a < grammar.ancestors.size();
         ++a) {
      const SemanticAncestor& ancestor = grammar.ancestors[a];
      if (ancestor.exclusion == 0 && ancestor.classNumber != code)
        MatchAffixTries(tries, SemanticClassName(ancestor.classNumber), bits);
    }
  }
}

}  // namespace ej
