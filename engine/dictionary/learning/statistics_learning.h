// Learning values of a compiled dictionary kept in a learning statistics file.
//
// Attach a file with Dictionary_EX::AttachStatisticsFile (stream); the dictionary then answers
// "DictionaryLearningInterface" with an RKLNDictionaryLearningInterface and
// "Dictionary_EX_40Compiled_LearningFileLockingInterface_kInterfaceName" with the file's lock,
// which a translation job adds to its lock set (cross-cast it to SimpleFileLock_).
#pragma once

#include <cstdio>
#include <memory>

#include "engine/dictionary/learning/statistics_file.h"
#include "engine/dictionary/model/dictionary.h"

namespace ej {

struct Dictionary_EX_40Compiled {
  // The form in which a compiled dictionary hands out its statistics file's lock.
  class LearningFileLockingInterface_ : public virtual SimpleFileLock_, public DictionaryInterface_ {};
};

// The learning key of a fine POS reading and of a paraphrase.
LearningKey FinePOSKey(const FinePOS_EX& record);
LearningKey ParaphraseKey(const Paraphrase_EX& paraphrase);

class RKLNDictionaryLearningInterface final : public DictionaryLearningInterface_EX {
 public:
  // The statistics file: one lock shared by its two bases.
  class StatsFile final : public Dictionary_EX_40Compiled::LearningFileLockingInterface_, public statfile_t {
   public:
    explicit StatsFile(std::FILE* stream) : statfile_t(stream) {}

   protected:
    void AfterReadLock() override { SyncAfterReadLock(); }
    void AfterWriteLock() override {}
    void BeforeReadUnlock() override {}
    void BeforeWriteUnlock() override { FlushBeforeWriteUnlock(); }
  };

  // Builds the statistics file on the stream (see statfile_t).
  explicit RKLNDictionaryLearningInterface(std::FILE* stream) : file_(std::make_unique<StatsFile>(stream)) {}

  StatsFile& File() { return *file_; }

  // Takes the read and the write lock and removes every record; a status raised as a 16-bit
  // exception.
  void ClearAll() override;
  // The counts of every reading of that compiled entry rep read 0 from now on; nothing is
  // written. Raises std::bad_cast for a reading of another kind.
  void SuppressFinePOSCount(FinePOS_EX record) override;
  std::uint32_t GetParaphraseCount(Paraphrase_EX paraphrase) override;
  std::uint32_t GetFinePOSCount(FinePOS_EX record) override;
  void SetParaphraseCount(Paraphrase_EX paraphrase, std::uint32_t value) override;
  void SetFinePOSCount(FinePOS_EX record, std::uint32_t value) override;
  void IncrementParaphraseCount(Paraphrase_EX paraphrase) override;
  void IncrementFinePOSCount(FinePOS_EX record) override;
  std::uint32_t GetParaphraseMark(Paraphrase_EX paraphrase) override;
  std::uint32_t GetFinePOSMark(FinePOS_EX record) override;
  void SetParaphraseMark(Paraphrase_EX paraphrase, std::uint32_t value) override;
  void SetFinePOSMark(FinePOS_EX record, std::uint32_t value) override;

 private:
  void Set(const LearningKey& key, bool mark, std::uint32_t value);

  std::unique_ptr<StatsFile> file_;
};

}  // namespace ej
