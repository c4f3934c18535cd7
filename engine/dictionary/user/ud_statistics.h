// The usage counters of a user dictionary's records, offered as its learning facility.
//
// Every record's first unit keeps two big-endian counters: the first at byte 8 of the unit, the
// second at byte 12. A reading's count is the first counter of its record, its mark the second;
// paraphrases have no counters here (reads give 0, writes change nothing). The facility is made
// and owned by the user dictionary and answers for "DictionaryLearningInterface" only while it
// is switched on (SwitchUDStatistics); a dictionary opened for writing has it on, a read-only one
// off, so the translation engine never touches the counters.
#pragma once

#include <cstdint>

#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/model/learning_interface.h"
#include "engine/dictionary/user/user_dict_file.h"

namespace ej {

class UDStatisticsInterface final : public DictionaryLearningInterface_<FinePOS_EX, Paraphrase_EX> {
 public:
  explicit UDStatisticsInterface(ud_t* ud) : ud_(ud) {}

  /// Zeroes both counters of every record, holding the read and the write lock for the whole
  /// walk. A unit whose state is none of free, first or continuation stops the walk with status
  /// 202 (raised as UDStatus) after the records before it were zeroed.
  void ClearAll() override;
  /// The stored counter is the user's own: suppressing a chart cell's counts must not erase
  /// it, so nothing happens.
  void SuppressFinePOSCount(FinePOS_EX) override {}
  std::uint32_t GetParaphraseCount(Paraphrase_EX) override { return 0; }
  std::uint32_t GetFinePOSCount(FinePOS_EX record) override;
  void SetParaphraseCount(Paraphrase_EX, std::uint32_t) override {}
  void SetFinePOSCount(FinePOS_EX record, std::uint32_t value) override;
  void IncrementParaphraseCount(Paraphrase_EX) override {}
  std::uint32_t GetParaphraseMark(Paraphrase_EX) override { return 0; }
  std::uint32_t GetFinePOSMark(FinePOS_EX record) override;
  void SetParaphraseMark(Paraphrase_EX, std::uint32_t) override {}
  void SetFinePOSMark(FinePOS_EX record, std::uint32_t value) override;

  /// The first unit of the record behind a reading: the reading must be of an entry of this
  /// very file (std::bad_cast otherwise, so a reading of another dictionary never writes into
  /// this one), and the low 16 bits of its position index the entry's records
  /// (std::out_of_range past them).
  std::uint32_t UserRecordOf(const FinePOS_EX& record) const;

 private:
  ud_t* ud_;
};

/// Switches the statistics facility of a user dictionary on (made unless one is attached; the
/// attached one is returned) or off (the attached one is deleted; null is returned). Any other
/// dictionary raises std::bad_cast.
UDStatisticsInterface* SwitchUDStatistics(const Dictionary_EX& dictionary, bool on);

}  // namespace ej
