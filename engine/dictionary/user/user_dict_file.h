// ud_t: one open user dictionary file (format 3.5) and its records.
//
// Layout (every integer a big-endian u32): a 256-byte header, a 256-byte description, then the
// unit area of N 64-byte units (unit 0 holds N), then, while valid, a checksummed free-unit bitmap
// and a checksummed key index of 4,001 buckets. A record is one form of one user word, streamed as
// six NUL-terminated strings through a first unit and its continuation units; it is identified by
// the number of its first unit. Header fields 12 and 16 (bitmap and key index offsets) are set to 0
// before any unit changes and written again only once the structure behind them is complete, so a
// writer that dies part-way leaves a file that the next opener rebuilds from its units.
//
// Sharing: ud_t is a SimpleFileLock_. Readers take read uses, a writer a write use on top of a read
// use. At each first read use the change counter at offset 36 is compared with the cached one and
// the caches are reloaded when another process changed the file. A stored bitmap or key index that
// is missing or damaged is rebuilt from the units: by a writable opener that can have the write
// lock, which also writes the repaired structures back; by any other opener in memory only, so
// read-only openers (the translation engine) read on and leave the repair to a writer.
//
// Failures are thrown: the file error family, NotAUserDictionaryFile, UserDictionaryFileCorrupt,
// and status numbers as UDStatus. Not thread-safe: one user at a time.
#pragma once

#include <array>
#include <cstdint>
#include <forward_list>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/dictionary/base/file_lock.h"
#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/units/unit_bitmap.h"
#include "engine/dictionary/user/user_dict_keys.h"
#include "engine/dictionary/user/user_dict_status.h"
#include "platform/files/buffered_file.h"

namespace ej {

/// One record in memory: the six strings, then the four words of its first unit.
struct udrec_t {
  /// 0 headword, 1 stored part-of-speech name, 2 Japanese, 3 case frame, 4 flag letters,
  /// 5 particle key.
  std::array<std::string, 6> text;
  std::uint32_t word12 = 0;
  std::uint32_t useCounter = 0;
  std::uint32_t firstUnit = 0;
  std::uint32_t previousLink = 0;
  std::uint32_t nextLink = 0;
};

/// Longest stored length of each record string.
inline constexpr std::array<std::size_t, 6> kRecordStringLimits = {255, 31, 1023, 1039, 255, 8};

/// One node of a bucket list: a key and its records' first units in record order.
struct UserDictKeyNode {
  std::string key;
  std::vector<std::uint32_t> units;
};

class ud_t : public SimpleFileLock_, public Dictionary<Entry_EX>::LockingInterface_ {
 public:
  static constexpr std::uint32_t kMagic = 0x2FAD0806;
  static constexpr std::uint32_t kVersion = 2;
  static constexpr std::uint32_t kUnitSize = 64;
  static constexpr std::uint32_t kHeaderSize = 256;
  static constexpr std::uint32_t kChangeCounterOffset = 36;
  static constexpr std::uint32_t kUseCounterLimit = 4000000000u;

  enum UnitState : std::uint32_t { kFreeUnit = 1, kFirstUnit = 2, kContinuationUnit = 3 };

  /// A unit's words and data. For a first unit `data` holds 32 text bytes, for a continuation
  /// unit 56.
  struct UnitHeader {
    std::uint32_t state = kFreeUnit;
    std::uint32_t next = 0;
    std::uint32_t useCounter = 0;
    std::uint32_t word12 = 0;
    std::uint32_t previousLink = 0;
    std::uint32_t nextLink = 0;
    std::array<unsigned char, 56> data{};
  };

  /// Opens the dictionary on `stream` (which must outlive this object): an empty file becomes a
  /// new dictionary, any other is checked (NotAUserDictionaryFile, status 202 or 5).
  explicit ud_t(platform::files::BufferedFile& stream);
  ~ud_t() override;

  const std::string& Description() const { return description_; }
  std::uint32_t UnitCount() const { return unitCount_; }
  std::uint32_t GroupCount() const { return groupCount_; }
  std::size_t RecordCount() const { return recordCount_; }
  std::size_t KeyNodeCount() const { return nodeCount_; }
  bool Writable() const { return stream_.Writable(); }

  // Units (callers hold the lock their operation needs).
  std::uint32_t ReadUnitState(std::uint32_t unit);
  UnitHeader ReadUnit(std::uint32_t unit);
  void WriteUnit(std::uint32_t unit, const UnitHeader& header);
  std::uint32_t AllocateUnit();
  void FreeUnit(std::uint32_t unit);
  void RewriteUnitZero();
  void MarkBitmapInvalid();
  void MarkKeyIndexInvalid();
  /// Takes a write-lock use, adds the delta to the group count and stores it.
  std::uint32_t AdjustGroupCount(std::int16_t delta);

  // Records, under the write lock (add, remove, update) or a read lock (the rest).
  using RecordVisitor = std::function<int(const udrec_t&)>;
  UDStatus AddRecord(udrec_t& record, bool refuseDuplicate);
  UDStatus RemoveRecord(std::uint32_t firstUnit);
  UDStatus VisitRecordsWithKey(const std::string& headword, const RecordVisitor& visitor);
  UDStatus VisitRecord(std::uint32_t firstUnit, const RecordVisitor& visitor);
  /// which 1 adds to the use counter (not past 4,000,000,000), 5 sets it, 6 sets word 12,
  /// 3 sets the previous link, 4 the next link; any other rewrites the unit unchanged.
  UDStatus UpdateRecordWord(std::uint32_t firstUnit, int which, std::uint32_t value);
  std::uint32_t ReadUnitWord8(std::uint32_t unit);
  std::uint32_t ReadUnitWord12(std::uint32_t unit);
  std::uint32_t ReadUnitWord16(std::uint32_t unit);
  std::uint32_t ReadUnitWord20(std::uint32_t unit);
  /// Learned values: written in place under a read lock; the change counter does not move.
  void WriteUnitWord8(std::uint32_t unit, std::uint32_t value);
  void WriteUnitWord12(std::uint32_t unit, std::uint32_t value);
  /// Follows previous links to the group's base record (at most N steps, so a damaged file with
  /// a cycle of links ends at the unit where the cycle was noticed).
  std::uint32_t BaseRecordOf(std::uint32_t firstUnit);
  /// The key node of a key (as MakeUserDictKey makes it), or null.
  const UserDictKeyNode* FindKeyNode(const std::string& key) const;
  /// Reads the record whose first unit is `firstUnit`: 0, 202 for a short chain or an overlong
  /// string; UserDictionaryFileCorrupt when the unit is not a first unit.
  UDStatus ReadRecord(std::uint32_t firstUnit, udrec_t& out);

  /// Crash simulation for tests: called with 1, 2, 3, ... before each write to the file.
  void SetWriteStepHook(std::function<void(int)> hook) { writeStepHook_ = std::move(hook); }

 protected:
  void AfterReadLock() override;
  void AfterWriteLock() override;
  void BeforeReadUnlock() override;
  void BeforeWriteUnlock() override;

 private:
  using BucketList = std::forward_list<UserDictKeyNode>;

  void CreateNewFile();
  UDStatus ReadHeader();
  void DropCaches();
  UDStatus LoadBitmap();
  UDStatus LoadKeyIndex();
  void RebuildBitmap(bool writeHeader);
  void RebuildKeyIndex(bool writeHeader, bool freeTornRecords);
  void RecountGroups(bool writeHeader);
  void RecoverStructures();
  void WriteBitmap();
  std::uint32_t WriteKeyIndex();
  void WriteBack(bool countChanges);
  void InsertIntoIndex(const udrec_t& record, const std::string& key);
  // Finds the node of `key` in its bucket; `before` gets the node after which a new node goes.
  UserDictKeyNode* SearchBucket(BucketList& list, const std::string& key, BucketList::iterator* before);
  // Position among a node's units where `record` goes; `equal` reports an identical record.
  std::size_t InsertPosition(const UserDictKeyNode& node, const udrec_t& record, bool* equal);
  void WriteRecordUnits(udrec_t& record);
  void FreeChain(std::uint32_t firstUnit);
  // ReadRecord that also lists the units of the record's chain.
  UDStatus ReadRecordChain(std::uint32_t firstUnit, udrec_t& out, std::vector<std::uint32_t>* chain);

  bool ReadAt(std::uint64_t offset, void* data, std::size_t size);
  void WriteAt(std::uint64_t offset, const void* data, std::size_t size);
  std::uint32_t ReadWordAt(std::uint64_t offset);
  void WriteWordAt(std::uint64_t offset, std::uint32_t value);
  // Flushes a learned word: a failure raises the file error family (FileNoSpaceError for 28).
  void FlushLearnedWord();
  // A header word written where a failure must not stop recovery: errors are swallowed.
  void WriteWordQuietly(std::uint64_t offset, std::uint32_t value);
  std::uint64_t UnitOffset(std::uint32_t unit) const;
  std::int64_t Length();

  platform::files::BufferedFile& stream_;
  std::string description_;
  std::int64_t cachedCounter_ = -1;
  std::uint32_t changeCounter_ = 0;
  std::vector<BucketList> buckets_;
  bool indexLoaded_ = false;
  std::size_t recordCount_ = 0;
  std::size_t nodeCount_ = 0;
  std::uint32_t unitCount_ = 1;
  std::uint32_t groupCount_ = 0;
  UnitBitmap bitmap_;
  bool bitmapLoaded_ = false;
  std::uint32_t descriptionOffset_ = 256;
  std::uint32_t dataOffset_ = 512;
  std::uint32_t bitmapOffset_ = 0;
  std::uint32_t keyIndexOffset_ = 0;
  bool unitCountGrew_ = false;
  bool changedDuringVisit_ = false;
  // Half-written records were found by a rebuild that could not repair the file; the next
  // write lock of a writable opener frees them.
  bool sweepPending_ = false;
  int visitDepth_ = 0;
  std::function<void(int)> writeStepHook_;
  int writeStep_ = 0;
};

}  // namespace ej
