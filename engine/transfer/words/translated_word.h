// The link record of one Japanese word and the store of a translator's records by sentence.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/pipeline/tokens/token.h"
#include "engine/transfer/words/word_info.h"

namespace ej {

/// One Japanese word with the source tokens it translates and its own token.
struct TranslatedWord {
  std::int16_t dictionaryId = 0;
  std::uint16_t targetPartOfSpeech = 0;
  std::uint16_t dictionaryWordLength = kNoDictionaryWordLength;
  std::uint32_t sourcePartOfSpeech = 0;
  std::uint16_t wordFlags = 0;
  std::vector<Token> sourceTokens;
  /// The one Japanese word token, or empty.
  std::vector<Token> targetTokens;

  TranslatedWord() = default;
  /// The record's values from a word record; the tokens are the caller's.
  explicit TranslatedWord(const WordInfo& info)
      : dictionaryId(static_cast<std::int16_t>(info.dictionaryId)),
        targetPartOfSpeech(info.targetPartOfSpeech),
        dictionaryWordLength(info.dictionaryWordLength),
        sourcePartOfSpeech(info.sourcePartOfSpeech),
        wordFlags(info.wordFlags) {}

  friend bool operator==(const TranslatedWord&, const TranslatedWord&) = default;
};

/// The translated words of each sentence, keyed by the serial number of the sentence's last
/// token. Storing under a serial already present replaces the old words.
class TranslatedWordStore {
 public:
  void Store(std::uint32_t sentenceEndSerial, std::vector<TranslatedWord> words) {
    words_[sentenceEndSerial] = std::move(words);
  }
  /// The words of a sentence; null when none were stored for it.
  const std::vector<TranslatedWord>* Find(std::uint32_t sentenceEndSerial) const {
    const auto it = words_.find(sentenceEndSerial);
    return it == words_.end() ? nullptr : &it->second;
  }
  void Clear() { words_.clear(); }
  std::size_t Size() const { return words_.size(); }

 private:
  std::map<std::uint32_t, std::vector<TranslatedWord>> words_;
};

}  // namespace ej
