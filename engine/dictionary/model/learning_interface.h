// The learning service: a learned count and mark for every fine POS reading and paraphrase.
#pragma once

#include <cstdint>

#include "engine/dictionary/model/dictionary_interface.h"

namespace ej {

// Offered under the name "DictionaryLearningInterface". Values are 32-bit unsigned; a reading
// or paraphrase with nothing learned reads 0. Handles are passed by value (counted).
template <class FinePOS, class Paraphrase>
class DictionaryLearningInterface_ : public DictionaryInterface_ {
 public:
  ~DictionaryLearningInterface_() override = default;
  virtual void ClearAll() = 0;  // 1
  // 2: afterwards the count of that reading reads 0.
  virtual void SuppressFinePOSCount(FinePOS record) = 0;
  virtual std::uint32_t GetParaphraseCount(Paraphrase paraphrase) = 0;              // 3
  virtual std::uint32_t GetFinePOSCount(FinePOS record) = 0;                        // 4
  virtual void SetParaphraseCount(Paraphrase paraphrase, std::uint32_t value) = 0;  // 5
  virtual void SetFinePOSCount(FinePOS record, std::uint32_t value) = 0;            // 6
  // 7, 8: the count read plus 1, both through the virtual operations.
  virtual void IncrementParaphraseCount(Paraphrase paraphrase) {
    SetParaphraseCount(paraphrase, GetParaphraseCount(paraphrase) + 1);
  }
  virtual void IncrementFinePOSCount(FinePOS record) { SetFinePOSCount(record, GetFinePOSCount(record) + 1); }
  virtual std::uint32_t GetParaphraseMark(Paraphrase paraphrase) = 0;              // 9
  virtual std::uint32_t GetFinePOSMark(FinePOS record) = 0;                        // 10
  virtual void SetParaphraseMark(Paraphrase paraphrase, std::uint32_t value) = 0;  // 11
  virtual void SetFinePOSMark(FinePOS record, std::uint32_t value) = 0;            // 12
};

}  // namespace ej
