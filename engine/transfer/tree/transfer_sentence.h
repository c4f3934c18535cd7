// The sentence as lexical transfer and the output stage see it: its words, and for building the
// tree, the chart the analysis left.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/dictionary/model/entry.h"
#include "engine/dictionary/model/semantic_slot.h"
#include "engine/transfer/tree/parse_node.h"

namespace ej {

/// One word of the sentence: its text as written and its source character range.
struct TransferWord {
  std::string text;
  std::uint16_t sourceStart = 0;
  std::uint16_t sourceEnd = 0;
};

/// The words of the current sentence.
class TransferSentence {
 public:
  virtual ~TransferSentence() = default;
  virtual std::size_t WordCount() const = 0;
  /// Word i; a word outside the sentence has an empty text and range 0.
  virtual TransferWord Word(std::size_t i) const = 0;

  /// The English text of words first to last joined by blanks, between "{ " and " }".
  std::string Bracket(std::size_t first, std::size_t last) const;
};

/// A sentence held as a list of words (tests, tools, the quick path).
class WordListSentence : public TransferSentence {
 public:
  WordListSentence() = default;
  explicit WordListSentence(std::vector<TransferWord> words) : words_(std::move(words)) {}
  /// Words from their texts, with source ranges as if joined by single blanks.
  static WordListSentence FromTexts(const std::vector<std::string>& texts);

  std::size_t WordCount() const override { return words_.size(); }
  TransferWord Word(std::size_t i) const override { return i < words_.size() ? words_[i] : TransferWord{}; }

 private:
  std::vector<TransferWord> words_;
};

/// Edge flag bits that lexical transfer reads.
namespace edge_flag {
inline constexpr std::uint16_t kBit0 = 0x01;
inline constexpr std::uint16_t kBit1 = 0x02;
inline constexpr std::uint16_t kLexical = 0x04;
inline constexpr std::uint16_t kCapitalised = 0x20;
inline constexpr std::uint16_t kOutsideAnalyses = 0x40;
}  // namespace edge_flag

/// What lexical transfer reads of one chart edge and its first derivation.
struct ChartEdgeFacts {
  std::int32_t grammarCode = 0;
  /// The three feature slots rendered as letters; all empty when the edge has no features.
  std::array<std::string, kFeatureSlotCount> features;
  std::uint16_t flags = 0;
  std::uint16_t spanBefore = 0;
  std::uint16_t spanEnd = 0;
  NodeReading reading;
  std::array<SemanticSlot, kNodeSemanticSlotCount> semantic{};
  /// The first derivation's children (null when absent) and rule number (0 or 0xFFFF: none).
  const void* firstChild = nullptr;
  const void* secondChild = nullptr;
  std::uint16_t ruleNumber = 0;
};

/// The analysed sentence: its words, chart and the lexical lookup's span preferences.
class TransferChart : public TransferSentence {
 public:
  /// The first top-level edge, or null when the sentence has no analysis.
  virtual const void* FirstTopLevelEdge() const = 0;
  virtual ChartEdgeFacts Edge(const void* edge) const = 0;
  /// The span's cell flag 0x100: its words stay in English.
  virtual bool SpanKeepsEnglish(std::uint16_t spanBefore, std::uint16_t spanEnd) const = 0;
  /// IsWordClassCategory of the span cell's category type and a grammar code.
  virtual bool IsWordClassCategory(std::uint16_t spanBefore, std::uint16_t spanEnd,
                                   std::int32_t code) const = 0;
  /// The span's preferred reading, or a null handle.
  virtual FinePOS_EX PreferredReading(std::uint16_t spanBefore, std::uint16_t spanEnd) const = 0;
  virtual void SetPreferredReading(std::uint16_t spanBefore, std::uint16_t spanEnd,
                                   const FinePOS_EX& reading) = 0;
  /// CompareReadingsByDictionaryWeight of two present readings under the sentence's switches.
  virtual int CompareReadingsByDictionaryWeight(const FinePOS_EX& a, const FinePOS_EX& b) const = 0;
  /// Whether the sentence's HonorPriority switch of a mark (2 or 5) is on.
  virtual bool HonorsPriorityMark(int mark) const = 0;
  /// The label of a grammar rule.
  virtual std::uint16_t RuleLabel(std::uint16_t ruleNumber) const = 0;
};

}  // namespace ej
