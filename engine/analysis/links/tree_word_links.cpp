/*
 * Reads word records off a transfer tree by adapting it to the generic word-link rules.
 * CollectWordInfo walks the ParseNode links, copies each node into a WordLinkNode, lets
 * MakeWordLinkRecord accept or refuse it, and converts an accepted record to WordInfo. TreeLookups
 * answers the dictionary and grammar questions asked on the way; it holds the current node, so
 * SetNode has to come before the record is made.
 */
#include "engine/analysis/links/tree_word_links.h"

#include <deque>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/analysis/links/tree_walk.h"
#include "engine/analysis/links/word_links.h"
#include "engine/transfer/conjugation/inflection.h"
#include "engine/transfer/tree/reading_facts.h"

namespace ej {

namespace {

// What the record of a tree node needs from the chart, the dictionaries and the grammar tables.
class TreeLookups : public WordLinkLookups {
 public:
  explicit TreeLookups(const TransferChart& chart) : chart_(chart) {}

  void SetNode(const ParseNode& node) { node_ = &node; }

  int ParaphraseKindCode(const void* paraphrase) const override {
    // Null is expected here: MakeWordLinkRecord passes on whatever PriorityParaphrase gave, and a
    // cell without a reading then reports dictionary id 0.
    if (paraphrase == nullptr) return 0;
    return ReadingDictionaryKind(static_cast<const Paraphrase_EX*>(paraphrase)->FinePOS());
  }

  const void* PriorityParaphrase(std::uint16_t cellLength, std::uint16_t lastWord) const override {
    const FinePOS_EX reading = chart_.PreferredReading(cellLength, lastWord);
    if (reading.IsNull()) return nullptr;
    // The record maker hands this pointer back for the kind code and the output length. A deque
    // does not move its elements on emplace_back, so pointers given out earlier stay good.
    const Paraphrase_EX& first = preferred_.emplace_back(FirstParaphrase(reading));
    return first.IsNull() ? nullptr : &first;
  }

  std::uint16_t ParaphraseOutputLength(const void* paraphrase) const override {
    if (paraphrase == nullptr || node_ == nullptr) return 0;
    const auto& p = *static_cast<const Paraphrase_EX*>(paraphrase);
    return static_cast<std::uint16_t>(ej::ParaphraseOutputLength(*node_, ParaphraseRawText(p), chart_));
  }

  std::uint32_t TargetConjugationCategory(std::uint16_t targetSymbol) const override {
    return TargetSymbolCategoryCode(targetSymbol);
  }

  std::uint32_t GrammarSymbolCode(std::uint16_t grammarCode) const override {
    return ej::GrammarSymbolCode(grammarCode);
  }

 private:
  const TransferChart& chart_;
  const ParseNode* node_ = nullptr;
  // Keeps the handles the records point at alive for the walk.
  mutable std::deque<Paraphrase_EX> preferred_;
};

// Leaves first and second null, because the walk follows the ParseNode's own links; the result is
// used for one node and points into that node's reading.
WordLinkNode LinkNodeOf(const ParseNode& node) {
  WordLinkNode link;
  link.grammarCode = static_cast<std::uint16_t>(node.grammarCode);
  // The low byte is copied bit for bit, so the node flags for a reading and for chart words must
  // keep the same bit values as the WordLinkNode constants.
  link.treeFlags = static_cast<std::uint8_t>(node.flags & 0xFF);
  // A node flagged as a word but left without its reading has nothing to link.
  if (!node.HasReading()) link.treeFlags &= static_cast<std::uint8_t>(~WordLinkNode::kProducedWord);
  link.category = node.ruleMarks;
  link.cellLength = node.spanBefore;
  link.cellLastWord = node.spanEnd;
  // A range never set reads as empty.
  if (node.sourceStart != kNoTextPosition && node.sourceEnd != kNoTextPosition) {
    link.englishStart = node.sourceStart;
    link.englishEnd = node.sourceEnd;
  }
  if (node.targetStart != kNoTextPosition && node.targetEnd != kNoTextPosition) {
    link.japaneseStart = node.targetStart;
    link.japaneseEnd = node.targetEnd;
  }
  link.targetSymbol = static_cast<std::uint16_t>(node.jpPos);
  link.paraphrase = node.reading.paraphrase.IsNull() ? nullptr : &node.reading.paraphrase;
  return link;
}

WordInfo WordInfoOf(const WordLinkRecord& r) {
  WordInfo info;
  info.targetStart = r.japaneseStart;
  info.targetLength = r.japaneseLength;
  info.sourceStart = r.englishStart;
  info.sourceLength = r.englishLength;
  info.dictionaryId = r.dictionaryId;
  info.targetPartOfSpeech = r.category;
  info.dictionaryWordLength = r.japaneseTextLength;
  info.sourcePartOfSpeech = r.symbolCode;
  info.wordFlags = word_flag::kCollected;
  // At most one of these two applies, since MakeWordLinkRecord puts the region flag before the
  // phrase flag.
  if (r.flags & WordLinkRecord::kRegionWord) info.wordFlags |= word_flag::kPriorityReading;
  if (r.flags & WordLinkRecord::kPhraseWord) info.wordFlags |= word_flag::kNotPreferredReading;
  return info;
}

}  // namespace

std::vector<WordInfo> CollectWordInfo(const ParseNode* tree, const TransferChart& chart) {
  std::vector<WordInfo> words;
  TreeLookups lookups(chart);
  WalkTreeOnce(tree, [&](const ParseNode& node, const auto& push) {
    lookups.SetNode(node);
    WordLinkRecord record;
    if (MakeWordLinkRecord(LinkNodeOf(node), lookups, record)) words.push_back(WordInfoOf(record));
    // Pushed so that the children are visited before the following siblings.
    push(node.next);
    push(node.firstChild);
  });
  return words;
}

}  // namespace ej
