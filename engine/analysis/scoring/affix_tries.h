// Prefix and suffix tries over words (class names of the semantic hierarchy among them), with
// which transfer rules recognise word beginnings and endings: each trie node reached may set a
// bit, and a node where a word ends may set another.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ej {

/// One node: its letter, the bit set when a word ends here, the bit set when it is reached (each
/// kNoBit for none), and its children, sorted by descending letter.
struct AffixTrieNode {
  static constexpr std::uint16_t kNoBit = 0xFFFF;
  std::uint16_t letter = 0;
  std::uint16_t endOfWordBit = kNoBit;
  std::uint16_t bit = kNoBit;
  std::uint16_t childCount = 0;
  std::uint16_t firstChild = 0;
};
static_assert(sizeof(AffixTrieNode) == 10);

/// A trie is a node array whose node 0 is the root (its letter unused).
struct AffixTrieSet {
  std::vector<AffixTrieNode> prefix;  // walked from the first letter
  std::vector<AffixTrieNode> suffix;  // walked from the last letter backwards
};

/// Whether bit `bit` of a row of 32-bit words is set (bit 0 the low bit of word 0); bits beyond
/// the row are clear.
bool BitArrayTest(std::uint32_t bit, std::span<const std::uint32_t> words);

/// Sets in `bits` the bits of every node the word reaches in both tries. Bits beyond the row are
/// ignored, and a damaged trie (a child outside the array) ends its walk.
void MatchAffixTries(const AffixTrieSet& tries, std::string_view word, std::span<std::uint32_t> bits);

/// MatchAffixTries over the class names of up to 8 codes (a 0 ends the list) and the names of
/// their ancestors that are not excluded.
void MatchRuleAffixes(std::span<const std::int16_t> codes, const AffixTrieSet& tries,
                      std::span<std::uint32_t> bits);

}  // namespace ej
