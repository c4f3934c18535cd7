// The learning statistics file engine (.sta): records of learned values under an in-memory
// hash index, a free-unit bitmap, and the reader-and-writer locks shared with other processes.
//
// File layout (every integer a 32-bit big-endian word):
//   0..255    header: magic 0x2FAD0907, name offset 256, data offset 512, bitmap offset (0 while
//             no valid bitmap block), index offset (0 likewise), the count of the last recovery,
//             version 1, 1, change counter (offset 32), zeros
//   256..511  the name, NUL-padded
//   512..     64-byte units; unit 0 holds the unit count; others are free (1), first units of a
//             record (2: next unit, count, mark, two more values, 40 text bytes) or
//             continuation units (3: next unit, 56 text bytes)
//   then      the bitmap block (checksum, unit count, one bit per unit, set = free) and the
//             index block (checksum, bucket count, bucket offsets, key nodes)
//
// Only the bitmap and the index stay in memory; records are read from the file under the read
// lock. The first read lock loads or refreshes the blocks (the change counter tells when another
// process changed them); the last write unlock writes them back and raises the counter.
//
// Statuses are raised as std::uint16_t exceptions where the operations below say so; file
// failures raise the FileException family naming the file's label. Not thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/dictionary/base/file_exception.h"
#include "engine/dictionary/base/file_lock.h"
#include "engine/dictionary/learning/learning_key.h"
#include "engine/dictionary/units/unit_bitmap.h"
#include "platform/files/buffered_file.h"

namespace ej {

namespace statfile {
inline constexpr std::uint32_t kMagic = 0x2FAD0907;
inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::uint32_t kNameOffset = 256;
inline constexpr std::uint32_t kDataOffset = 512;
inline constexpr std::uint32_t kUnitSize = 64;
inline constexpr std::uint16_t kDefaultBuckets = 4001;
inline constexpr std::size_t kMaxKeyLength = 79;
// Header word offsets.
inline constexpr std::uint32_t kBitmapOffsetField = 12;
inline constexpr std::uint32_t kIndexOffsetField = 16;
inline constexpr std::uint32_t kRecoveryCountField = 20;
inline constexpr std::uint32_t kVersionField = 24;
inline constexpr std::uint32_t kChangeCounterField = 32;
// Statuses.
inline constexpr int kOk = 0;
inline constexpr int kBadVersion = 5;
inline constexpr int kBadBlock = 201;
inline constexpr int kShortOrBroken = 202;
inline constexpr int kKeyTooLong = 203;
inline constexpr int kDuplicate = 204;
inline constexpr int kChangedDuringEnumeration = 205;
inline constexpr int kEmptyHeadword = 206;
// The fixed texts: the labels that stand for the file in errors, and a new file's name.
inline constexpr char kOpenedLabel[] = "learning statistics file";
inline constexpr char kNewLabel[] = "new learning statistics file";
inline constexpr char kDefaultName[] = "Quorel E-to-J learning statistics";
}  // namespace statfile

// One stored learning record.
struct LearningRecord {
  // headword, symbol name, form strings, kind text, extra text
  std::array<std::string, 5> texts;
  std::uint32_t count = 0, mark = 0, third = 0, fourth = 0;
  std::uint32_t first_unit = 0;
};

// Texts 1-3 without case, then texts 1-3 byte for byte.
int CompareLearningRecords(const LearningRecord& a, const LearningRecord& b);

class statfile_t : public virtual SimpleFileLock_ {
 public:
  // Opens the statistics file on the stream (which this object owns from then on and closes
  // when it is destroyed). An empty file, or a file of this format damaged beyond its header,
  // is initialised as new; a file that is not a statistics file (NotAStatisticsFile) or of
  // another version (status 5) is refused and left as it is. On failure the stream stays the
  // caller's.
  explicit statfile_t(std::FILE* stream);
  ~statfile_t() override;

  // The mark and count of the key (0 and 0 when nothing is learned); under the read lock.
  void LookupValues(const LearningKey& key, std::uint32_t& mark, std::uint32_t& count);
  // Stores the mark and count of the key (both 0 removes its record); under the read and
  // write locks. A key whose headword has a word of 80 bytes or more is not stored.
  void UpdateValues(const LearningKey& key, std::uint32_t mark, std::uint32_t count);
  // Removes every record; a status.
  int RemoveAll();

  // The lock hooks.
  void SyncAfterReadLock();
  void FlushBeforeWriteUnlock();

  const std::string& Name() const { return name_; }
  const char* Label() const { return label_; }
  std::uint32_t UnitCount() const { return unit_count_; }
  std::uint32_t RecordCount() const { return record_count_; }
  std::uint32_t KeyCount() const { return key_count_; }

  // Record-level operations, public for tests of the engine itself.
  int ForEachRecord(const std::string& headword, const std::function<int(const LearningRecord&)>& function);
  int AddRecord(LearningRecord& record, bool refuse_duplicates);
  int RemoveRecord(std::uint32_t first_unit);
  // Called before each write with its number from 1, so tests can stop a writer at any write.
  void SetWriteStepHook(std::function<void(int)> hook) { write_step_hook_ = std::move(hook); }

 protected:
  void AfterReadLock() override { SyncAfterReadLock(); }
  // The first writer after a dead one frees what it left half-done.
  void AfterWriteLock() override { SweepOrphans(); }
  void BeforeReadUnlock() override {}
  void BeforeWriteUnlock() override { FlushBeforeWriteUnlock(); }

 private:
  struct KeyNode {
    std::string key;
    std::vector<std::uint32_t> units;
  };
  struct Unit {
    std::array<std::uint8_t, statfile::kUnitSize> bytes{};
    std::uint32_t Word(int i) const;
    void SetWord(int i, std::uint32_t v);
    int State() const { return static_cast<int>(Word(0) & 0xF); }
  };

  // File access naming the label.
  std::int64_t Length();
  void ReadAt(std::uint64_t offset, void* data, std::size_t n);
  void WriteAt(std::uint64_t offset, const void* data, std::size_t n);
  std::uint32_t ReadWord(std::uint64_t offset);
  void WriteWord(std::uint64_t offset, std::uint32_t value);
  // Writes a header word, ignoring a failure (the next reader repairs what it finds).
  void WriteWordIgnoringFailure(std::uint64_t offset, std::uint32_t value);

  void OpenExisting();
  int ReadHeader();
  int ReadName();
  int ReadUnitCount();
  void InitialiseNew();
  void WriteHeader();
  void WriteName();
  void WriteUnitZero();

  int ReadUnit(std::uint32_t n, Unit& unit);
  void WriteUnit(std::uint32_t n, const Unit& unit);
  std::uint32_t AllocateUnit();
  void FreeUnit(std::uint32_t n);
  // Reads the record at first_unit; chain, when given, gets the units read.
  int ReadRecord(std::uint32_t first_unit, LearningRecord& record,
                 std::vector<std::uint32_t>* chain = nullptr);
  // The state bits of a unit, whatever they are.
  std::uint32_t RawUnitState(std::uint32_t n);
  void SweepOrphans();
  void WriteRecord(LearningRecord& record);
  int SetUnitValue(std::uint32_t unit, bool mark, std::uint32_t value);
  void InvalidateBlocks();
  // The change UpdateValues makes once the key is looked up.
  void Store(bool matched, std::uint32_t unit, std::uint32_t stored_mark, std::uint32_t stored_count,
             const LearningKey& key, std::uint32_t mark, std::uint32_t count);

  // The bucket of key and the place in it where it is or would be; true when found.
  bool FindKeyNode(const std::string& key, std::size_t& bucket, std::size_t& place);
  int InsertIntoIndex(const std::string& key, LearningRecord& record, bool refuse_duplicates, bool write);
  std::size_t BitmapBytes() const { return (unit_count_ + 7) / 8; }
  void ResetIndex(std::uint16_t buckets);
  int ReadBitmap();
  int ReadIndex();
  void WriteBitmap();
  void WriteIndex();
  int RebuildBitmap();
  int RebuildIndex();
  void CountRecoverableUnits();

  std::FILE* stream_ = nullptr;
  platform::files::BufferedFile file_;
  std::string name_;
  const char* label_ = statfile::kOpenedLabel;
  std::vector<std::vector<KeyNode>> buckets_;
  bool have_index_ = false;
  std::uint32_t record_count_ = 0, key_count_ = 0;
  std::uint32_t unit_count_ = 1;
  std::uint32_t recovery_count_ = 0;
  UnitBitmap bitmap_;
  // Units a rebuild found in use by no whole record; the next write lock frees them.
  std::vector<std::uint32_t> orphans_;
  std::function<void(int)> write_step_hook_;
  int write_step_ = 0;
  bool have_bitmap_ = false;
  std::uint32_t name_offset_ = statfile::kNameOffset, data_offset_ = statfile::kDataOffset;
  std::uint32_t bitmap_offset_ = 0, index_offset_ = 0;
  bool unit_count_grew_ = false;
  bool changed_during_enumeration_ = false;
  int enumeration_depth_ = 0;
  std::uint32_t change_counter_ = 0;
};

}  // namespace ej
