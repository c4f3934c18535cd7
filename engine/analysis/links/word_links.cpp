/*
 * Decides which tree nodes give a word link and fills the records for them. CollectWordInfo clears
 * the collection, walks the tree and passes each node to MakeWordLinkRecord, which tests the node,
 * picks the paraphrase that counts and derives the fields through the lookups. The dictionary
 * class of the node's own paraphrase steers that choice.
 */
#include "engine/analysis/links/word_links.h"

#include "engine/analysis/links/tree_walk.h"
#include "engine/dictionary/model/kind_codes.h"

namespace ej {

int DictionaryClassOf(int kindCode) {
  if (IsSystemKindCode(kindCode)) return 0;
  if (IsUserMadeKindCode(kindCode)) return 1;
  if (IsTechnicalKindCode(kindCode)) return 2;
  if (kindCode == kSentenceDictionaryBKindCode) return 3;
  if (kindCode == kSentenceDictionaryAKindCode) return 4;
  return 0;
}

void WordLinkCollection::Clear() {
  records_.clear();
  records_.shrink_to_fit();
  capacity_ = 0;
}

// Capacity is tracked apart from the vector's own, which may reserve more than asked. It goes 0,
// 20, 40 as the 1st and 21st records arrive.
void WordLinkCollection::Append(const WordLinkRecord& record) {
  if (records_.size() == capacity_) {
    capacity_ = records_.size() + kGrowth;
    records_.reserve(capacity_);
  }
  records_.push_back(record);
}

// When the answer is false the record is left untouched.
bool MakeWordLinkRecord(const WordLinkNode& node, const WordLinkLookups& lookups, WordLinkRecord& record) {
  if ((node.treeFlags & WordLinkNode::kProducedWord) == 0) return false;
  // Reversed or empty spans give no link.
  if (node.englishEnd <= node.englishStart || node.japaneseEnd <= node.japaneseStart) return false;

  const bool region = (node.treeFlags & WordLinkNode::kRegionWord) != 0;
  const bool phrase = (node.treeFlags & WordLinkNode::kPhraseWord) != 0;
  const void* paraphrase = node.paraphrase;
  // The class comes from the node's own paraphrase, before any swap, so a sentence dictionary word
  // keeps its paraphrase even with a chart flag.
  const int dictionaryClass = DictionaryClassOf(lookups.ParaphraseKindCode(paraphrase));
  if (dictionaryClass == 3 || dictionaryClass == 4) {
    record.dictionaryId = WordLinkRecord::kSentenceDictionaryId;
  } else {
    // A word taken over from the chart reports the dictionary of the cell's priority reading.
    if (region || phrase) paraphrase = lookups.PriorityParaphrase(node.cellLength, node.cellLastWord);
    record.dictionaryId = static_cast<std::uint16_t>(lookups.ParaphraseKindCode(paraphrase));
  }

  record.englishStart = node.englishStart;
  record.englishLength = static_cast<std::uint16_t>(node.englishEnd - node.englishStart);
  record.japaneseStart = node.japaneseStart;
  record.japaneseLength = static_cast<std::uint16_t>(node.japaneseEnd - node.japaneseStart);
  const std::uint32_t conjugation = lookups.TargetConjugationCategory(node.targetSymbol);
  record.category = conjugation <= 0xFF ? static_cast<std::uint16_t>(conjugation) : 0;
  // The node's field is taken whole or not at all: 0x0400 passes the mask test and is ORed in,
  // 0x0401 is left out.
  if ((node.category & 0x03FF) == 0) record.category |= node.category;
  record.japaneseTextLength = lookups.ParaphraseOutputLength(paraphrase);
  record.symbolCode = lookups.GrammarSymbolCode(node.grammarCode);
  // Region wins when both flags are set.
  record.flags = region ? WordLinkRecord::kRegionWord : phrase ? WordLinkRecord::kPhraseWord : 0;
  if (node.extraMarked) record.flags |= WordLinkRecord::kMarkedExtra;
  return true;
}

std::size_t CollectWordInfo(WordLinkCollection& out, const WordLinkNode* tree,
                            const WordLinkLookups& lookups) {
  out.Clear();
  WalkTreeOnce(tree, [&](const WordLinkNode& node, const auto& push) {
    WordLinkRecord record;
    if (MakeWordLinkRecord(node, lookups, record)) out.Append(record);
    // Pushed so that the second subtree is visited before the first.
    push(node.first);
    push(node.second);
  });
  return out.Records().size();
}

}  // namespace ej
