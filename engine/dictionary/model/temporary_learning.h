// The temporary dictionary's learning service: counts and marks kept in memory.
#pragma once

#include <cstdint>
#include <map>

#include "engine/dictionary/model/dictionary.h"

namespace ej {

// Four ordered maps from counted handles to values. A key that is not in a map reads 0;
// storing 0 erases the key.
class TempDict_EX_DictionaryLearningInterface final : public DictionaryLearningInterface_EX {
 public:
  void ClearAll() override;
  void SuppressFinePOSCount(FinePOS_EX record) override;
  std::uint32_t GetParaphraseCount(Paraphrase_EX paraphrase) override;
  std::uint32_t GetFinePOSCount(FinePOS_EX record) override;
  void SetParaphraseCount(Paraphrase_EX paraphrase, std::uint32_t value) override;
  void SetFinePOSCount(FinePOS_EX record, std::uint32_t value) override;
  std::uint32_t GetParaphraseMark(Paraphrase_EX paraphrase) override;
  std::uint32_t GetFinePOSMark(FinePOS_EX record) override;
  void SetParaphraseMark(Paraphrase_EX paraphrase, std::uint32_t value) override;
  void SetFinePOSMark(FinePOS_EX record, std::uint32_t value) override;

  // Removes the record's count and mark and those of the paraphrases the record owns itself
  // (a CF record reads its base's paraphrases but does not own them, so theirs stay).
  void ForgetFinePOS(const FinePOS_EX& record);
  // Removes the paraphrase's count and mark.
  void ForgetParaphrase(const Paraphrase_EX& paraphrase);

  // Number of keys held in all four maps (for tests and diagnostics).
  std::size_t KeyCount() const;

 private:
  std::map<FinePOS_EX, std::uint32_t, FinePOSKeyLess> finePOSCounts_;
  std::map<FinePOS_EX, std::uint32_t, FinePOSKeyLess> finePOSMarks_;
  std::map<Paraphrase_EX, std::uint32_t, ParaphraseKeyLess> paraphraseCounts_;
  std::map<Paraphrase_EX, std::uint32_t, ParaphraseKeyLess> paraphraseMarks_;
};

}  // namespace ej
