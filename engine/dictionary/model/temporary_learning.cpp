/*
 * Keeps counts and marks for fine POS records and paraphrases in four in-memory maps keyed by
 * handles. Getters go through Read and setters through Store, so callers cannot tell a zero from a
 * key that was never stored. ForgetFinePOS and ForgetParaphrase drop what is held for one record.
 * ForgetFinePOS walks the record's paraphrases, so it has to be called while the record and that
 * list can still be read.
 */
#include "engine/dictionary/model/temporary_learning.h"

namespace ej {
namespace {

template <class Map, class Key>
std::uint32_t Read(const Map& map, const Key& key) {
  // Uses find because operator[] would insert a zero for each key merely looked up, which would
  // raise KeyCount.
  const auto found = map.find(key);
  return found == map.end() ? 0 : found->second;
}

template <class Map, class Key>
void Store(Map& map, const Key& key, std::uint32_t value) {
  if (value == 0) {
    // Erasing a key that is not there does nothing, so storing 0 twice is harmless.
    map.erase(key);
  } else {
    map[key] = value;
  }
}

}  // namespace

void TempDict_EX_DictionaryLearningInterface::ClearAll() {
  finePOSCounts_.clear();
  finePOSMarks_.clear();
  paraphraseCounts_.clear();
  paraphraseMarks_.clear();
}

void TempDict_EX_DictionaryLearningInterface::SuppressFinePOSCount(FinePOS_EX record) {
  // Same effect as SetFinePOSCount with 0; the record's mark stays.
  Store(finePOSCounts_, record, 0);
}

std::uint32_t TempDict_EX_DictionaryLearningInterface::GetParaphraseCount(Paraphrase_EX paraphrase) {
  return Read(paraphraseCounts_, paraphrase);
}

std::uint32_t TempDict_EX_DictionaryLearningInterface::GetFinePOSCount(FinePOS_EX record) {
  return Read(finePOSCounts_, record);
}

void TempDict_EX_DictionaryLearningInterface::SetParaphraseCount(Paraphrase_EX paraphrase,
                                                                 std::uint32_t value) {
  Store(paraphraseCounts_, paraphrase, value);
}

void TempDict_EX_DictionaryLearningInterface::SetFinePOSCount(FinePOS_EX record, std::uint32_t value) {
  Store(finePOSCounts_, record, value);
}

std::uint32_t TempDict_EX_DictionaryLearningInterface::GetParaphraseMark(Paraphrase_EX paraphrase) {
  return Read(paraphraseMarks_, paraphrase);
}

std::uint32_t TempDict_EX_DictionaryLearningInterface::GetFinePOSMark(FinePOS_EX record) {
  return Read(finePOSMarks_, record);
}

void TempDict_EX_DictionaryLearningInterface::SetParaphraseMark(Paraphrase_EX paraphrase,
                                                                std::uint32_t value) {
  Store(paraphraseMarks_, paraphrase, value);
}

void TempDict_EX_DictionaryLearningInterface::SetFinePOSMark(FinePOS_EX record, std::uint32_t value) {
  Store(finePOSMarks_, record, value);
}

void TempDict_EX_DictionaryLearningInterface::ForgetFinePOS(const FinePOS_EX& record) {
  finePOSCounts_.erase(record);
  finePOSMarks_.erase(record);
  for (auto it = record.Paraphrases(); !it.AtEnd(); it.Advance()) {
    const Paraphrase_EX paraphrase = it.Current();
    // For a CF record the paraphrases name the base as their FinePOS, so the test fails and the
    // base's values survive.
    if (paraphrase.FinePOS() == record) {
      ForgetParaphrase(paraphrase);
    }
  }
}

void TempDict_EX_DictionaryLearningInterface::ForgetParaphrase(const Paraphrase_EX& paraphrase) {
  paraphraseCounts_.erase(paraphrase);
  paraphraseMarks_.erase(paraphrase);
}

std::size_t TempDict_EX_DictionaryLearningInterface::KeyCount() const {
  // A record with both a count and a mark adds two.
  return finePOSCounts_.size() + finePOSMarks_.size() + paraphraseCounts_.size() + paraphraseMarks_.size();
}

}  // namespace ej
