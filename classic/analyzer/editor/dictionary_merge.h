// Merging two user word dictionary files into one: the two sorted tables are walked side by
// side, and where both hold the same word (or the two halves of a サ変 pair against a plain
// word), the priority file's entry stays and the other's is dropped, with its pair's partner.
#pragma once

#include <string>

#include "classic/analyzer/user_word_dictionary.h"

namespace classic {

enum class MergeResult { kMerged = 1, kStay = 0, kFailed = -1 };

struct MergeOutcome {
  MergeResult result = MergeResult::kFailed;
  std::string message;  // UTF-8
  bool tooMany = false;
};

/// The merge of two loaded tables, `priority` winning; false when the union exceeds the table's
/// limit (`merged` is then incomplete).
bool MergeTables(const UserWordDictionary& priority, const UserWordDictionary& other,
                 UserWordDictionary* merged);

/// Merges the files `current` and `added` and saves the result to `output` (by a temporary
/// file renamed into place, so a failed save leaves the old file); `merged` then holds it.
MergeOutcome MergeDictionaryFiles(const std::string& current, const std::string& added,
                                  const std::string& output, bool preferAdded, UserWordDictionary* merged);

}  // namespace classic
