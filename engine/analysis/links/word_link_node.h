// What the word-link walk reads of a node of the transfer's Japanese tree, and the dictionary
// questions it asks about it.
#pragma once

#include <cstdint>

namespace ej {

struct WordLinkNode {
  /// Bits of `treeFlags`.
  static constexpr std::uint8_t kProducedWord = 0x08;
  static constexpr std::uint8_t kRegionWord = 0x20;
  static constexpr std::uint8_t kPhraseWord = 0x80;

  const WordLinkNode* first = nullptr;  // the two subtree links
  const WordLinkNode* second = nullptr;
  std::uint16_t grammarCode = 0;
  std::uint8_t treeFlags = 0;
  std::uint16_t category = 0;
  std::uint16_t cellLength = 0;  // the cell of the node's span: length - 1 and last word
  std::uint16_t cellLastWord = 0;
  bool extraMarked = false;  // the node's extra record carries its mark bit
  std::uint16_t englishStart = 0;
  std::uint16_t englishEnd = 0;
  std::uint16_t japaneseStart = 0;
  std::uint16_t japaneseEnd = 0;
  std::uint16_t targetSymbol = 0;
  const void* paraphrase = nullptr;  // the node's own paraphrase, opaque to the walk
};

/// The dictionary and grammar facts the walk needs; the transfer answers them for its tree.
class WordLinkLookups {
 public:
  virtual ~WordLinkLookups() = default;
  /// Kind code of the dictionary of the paraphrase (through its reading and entry); 0 for none.
  virtual int ParaphraseKindCode(const void* paraphrase) const = 0;
  /// The first paraphrase of the priority reading of chart cell (length - 1, last word); null
  /// when the cell has none.
  virtual const void* PriorityParaphrase(std::uint16_t cellLength, std::uint16_t lastWord) const = 0;
  /// Byte length of the Japanese text the paraphrase yields.
  virtual std::uint16_t ParaphraseOutputLength(const void* paraphrase) const = 0;
  /// Conjugation category code of a Japanese target symbol.
  virtual std::uint32_t TargetConjugationCategory(std::uint16_t targetSymbol) const = 0;
  /// Grammar symbol code of a grammar code.
  virtual std::uint32_t GrammarSymbolCode(std::uint16_t grammarCode) const = 0;
};

}  // namespace ej
