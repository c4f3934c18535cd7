// Collecting the word links of a translated sentence from its Japanese tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/analysis/links/word_link_node.h"
#include "engine/analysis/links/word_link_record.h"

namespace ej {

/// Dictionary class of a kind code: 0 system (1-99), 1 user-made (10000-30000), 2 technical
/// (100-997), 3 and 4 the sentence's two dictionaries (30002, 30003), else 0.
int DictionaryClassOf(int kindCode);

/// The records of one walk. The array grows by 20 records at a time.
class WordLinkCollection {
 public:
  static constexpr std::size_t kGrowth = 20;

  void Clear();
  void Append(const WordLinkRecord& record);
  const std::vector<WordLinkRecord>& Records() const { return records_; }
  std::size_t Capacity() const { return capacity_; }

 private:
  std::vector<WordLinkRecord> records_;
  std::size_t capacity_ = 0;
};

/// The record of one node (its links are not followed); false when the node gives none.
bool MakeWordLinkRecord(const WordLinkNode& node, const WordLinkLookups& lookups, WordLinkRecord& record);

/// Walks the tree (a node, then the subtree under its second link, then the one under its first)
/// into `out`, cleared first; answers the number of records. A null tree gives none.
std::size_t CollectWordInfo(WordLinkCollection& out, const WordLinkNode* tree,
                            const WordLinkLookups& lookups);

}  // namespace ej
