// What the asynchronous frame keeps of each translated sentence: the dictionary entries the
// translation used, the source and target words linked through them, and (once the texts are
// rebuilt) where the sentence and each word lie in the whole code-page-932 texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vzclient {

// One dictionary entry the sentence used.
struct SharedWordEntry_X {
  int32_t dictionaryId = 0;          // the engine's identifier of the entry's dictionary
  int32_t dictionaryWordLength = 0;  // the entry's headword length in words
};

// One source or target word.
struct Word_V {
  int32_t start = 0;         // first UTF-16 unit within its sentence's text
  int32_t length = 0;        // in UTF-16 units
  int32_t partOfSpeech = 0;  // the engine's code
  int32_t entryIndex = 0;    // its SharedWordEntry_X; equal indexes link a source and a target word
  int32_t textPosition = 0;  // byte offset in the whole text of its side (set by the rebuild)
  int32_t textLength = 0;    // code-page-932 bytes (set by the rebuild)
};

// One translated sentence.
struct Sentence_V {
  std::u16string sourceText;  // the source units the sentence consumed
  std::u16string targetText;  // its translation
  std::vector<SharedWordEntry_X> entries;
  std::vector<Word_V> sourceWords;
  std::vector<Word_V> targetWords;
  int32_t sourcePosition = 0;  // byte offset in the whole source (rebuild)
  int32_t sourceLength = 0;    // bytes of the source text (rebuild)
  int32_t targetPosition = 0;  // byte offset in the whole translation (rebuild)
  int32_t targetLength = 0;    // bytes of the target text (rebuild)
};

}  // namespace vzclient
