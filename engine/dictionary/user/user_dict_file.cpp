// The file structure of ud_t: header, units, free-unit bitmap, key index, lock hooks and
// recovery. The record operations are in user_dict_records.cpp.
#include "engine/dictionary/user/user_dict_file.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include "engine/dictionary/base/big_endian.h"
#include "engine/dictionary/base/checked_io.h"
#include "engine/dictionary/base/file_lock.h"
#include "engine/dictionary/base/file_routines.h"
#include "engine/dictionary/model/headword_compare.h"
#include "engine/dictionary/units/unit_survey.h"

namespace ej {
namespace {

// Keeps the file of a user dictionary and its copy in memory in step: header, 64-byte units, a
// bitmap of free units and a hashed key index. A read lock compares the change counter in the file
// with the cached one and reloads bitmap and index when they differ, or rebuilds them from the
// units when the stored ones fail their checks. An offset of 0 in the header marks a structure as
// not stored, and releasing the write lock writes back each structure in that state. The units are
// therefore the source from which the rest can be restored after an interrupted write.
constexpr const char* kName = kUserDictionaryErrorName;
constexpr std::size_t kStreamBufferSize = 64;
constexpr const char* kNewDescription = "hi mom";

// Rounds up to whole bytes: 8 units need 1 byte, 9 need 2.
std::uint32_t BitmapBytes(std::uint32_t units) { return (units + 7) / 8; }

// The sum argument continues an earlier sum, so separate blocks can share one checksum; overflow
// wraps modulo 2^32.
std::uint32_t ByteSum(const unsigned char* data, std::size_t size, std::uint32_t sum = 0) {
  for (std::size_t i = 0; i < size; ++i) {
    sum += data[i];
  }
  return sum;
}

// Gives what ByteSum gives for the word's four stored bytes: 4,001 is 0x0FA1, so 15 + 161 = 176.
std::uint32_t WordByteSum(std::uint32_t word) {
  return (word >> 24) + ((word >> 16) & 0xFF) + ((word >> 8) & 0xFF) + (word & 0xFF);
}

// The status is thrown as a plain value, so callers must catch UDStatus; a handler for
// std::exception does not see it.
[[noreturn]] void ThrowStatus(UDStatus status) { throw status; }

}  // namespace

// The stream is kept by reference and must outlive this object. An empty file gets its initial
// structure here; for an existing one just the header is checked, and bitmap and index wait for
// the first read lock.
ud_t::ud_t(platform::files::BufferedFile& stream) : stream_(stream), buckets_(kUserDictBucketCount) {
  AttachLockFile(stream_.Descriptor());
  const std::int64_t length = Length();
  if (length == 0) {
    CreateNewFile();
    return;
  }
  description_.clear();
  const UDStatus status = ReadHeader();
  if (status != ud_status::kOk) {
    ThrowStatus(status);
  }
}

ud_t::~ud_t() { DetachLockFile(); }

// --- file access -------------------------------------------------------------------------------

std::int64_t ud_t::Length() {
  // Cleared first so that a failure is not reported with an error number left by an earlier call.
  errno = 0;
  const std::int64_t length = stream_.Length();
  if (length < 0) {
    RaiseFileError(kName);
  }
  return length;
}

// False means the file ended before size bytes were read; a real read error is raised instead, so
// callers can treat false as a damaged or short file.
bool ud_t::ReadAt(std::uint64_t offset, void* data, std::size_t size) {
  CheckedSeek(stream_, static_cast<std::int64_t>(offset), SEEK_SET, kName);
  errno = 0;
  const std::size_t got = stream_.Read(data, 1, size);
  if (got == size) {
    return true;
  }
  const bool failed = stream_.Error();
  // Saved before ClearError, which would otherwise take the error number with it.
  const int error = stream_.LastError();
  stream_.ClearError();
  if (failed) {
    RaiseFileErrorFor(kName, error);
  }
  return false;
}

// The hook runs before the seek and the write with a count of 1, 2, 3 and so on, so an exception
// from it leaves that write undone.
void ud_t::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
  if (writeStepHook_) {
    writeStepHook_(++writeStep_);
  }
  CheckedSeek(stream_, static_cast<std::int64_t>(offset), SEEK_SET, kName);
  CheckedWrite(data, 1, size, stream_, kName);
}

std::uint32_t ud_t::ReadWordAt(std::uint64_t offset) {
  unsigned char word[4];
  if (!ReadAt(offset, word, sizeof word)) {
    ThrowStatus(ud_status::kShortOrInconsistent);
  }
  return ReadU32BE(word);
}

void ud_t::WriteWordAt(std::uint64_t offset, std::uint32_t value) {
  unsigned char word[4];
  WriteU32BE(word, value);
  WriteAt(offset, word, sizeof word);
}

// Used where the file copy may lag behind memory: a failed write is dropped and the stream made
// usable again. Exceptions other than FileException still pass.
void ud_t::WriteWordQuietly(std::uint64_t offset, std::uint32_t value) {
  try {
    WriteWordAt(offset, value);
  } catch (const FileException&) {
    stream_.ClearError();
  }
}

// Computed in 64 bits, since 64 bytes times unit 67,108,864 already reaches 2^32.
std::uint64_t ud_t::UnitOffset(std::uint32_t unit) const {
  return static_cast<std::uint64_t>(dataOffset_) + static_cast<std::uint64_t>(kUnitSize) * unit;
}

// --- opening -----------------------------------------------------------------------------------

void ud_t::CreateNewFile() {
  description_ = kNewDescription;
  buckets_.assign(kUserDictBucketCount, BucketList());
  recordCount_ = nodeCount_ = 0;
  // Unit 0 exists in every file and holds the unit count, so an empty dictionary counts one unit.
  unitCount_ = 1;
  groupCount_ = 0;
  descriptionOffset_ = kHeaderSize;
  dataOffset_ = 2 * kHeaderSize;
  bitmapOffset_ = keyIndexOffset_ = 0;
  // Marks unit 0 as used, so it is not handed out for a record.
  bitmap_.MarkAllUsed(unitCount_);
  bitmapLoaded_ = indexLoaded_ = true;

  unsigned char head[kHeaderSize + kHeaderSize + kUnitSize] = {};
  // The zeros at bytes 12 and 16 say that neither bitmap nor key index is stored yet.
  const std::uint32_t words[] = {kMagic, descriptionOffset_, dataOffset_, 0, 0, 0, kVersion, 1, 0};
  for (std::size_t i = 0; i < std::size(words); ++i) {
    WriteU32BE(head + 4 * i, words[i]);
  }
  std::memcpy(head + kHeaderSize, description_.data(), description_.size());
  WriteU32BE(head + 2 * kHeaderSize, unitCount_);
  WriteAt(0, head, sizeof head);
  // Header and unit 0 reach the disk before the bitmap and index are written; a stop in between
  // leaves a file that can be opened and rebuilt.
  if (FlushToDisk(stream_) != 0) {
    RaiseFileErrorFor(kName, stream_.LastError());
  }
  changeCounter_ = 0;
  // Creating the structures is not counted as a change, so the counter stays 0 and matches the
  // cached value set below.
  WriteBack(false);
  cachedCounter_ = 0;
}

UDStatus ud_t::ReadHeader() {
  const std::int64_t length = Length();
  unsigned char head[28];
  // The magic is read by itself, so a short file of another kind is reported as no user dictionary
  // rather than as a damaged one.
  if (length < 4 || !ReadAt(0, head, 4) || ReadU32BE(head) != kMagic) {
    throw NotAUserDictionaryFile();
  }
  if (length < 28 || !ReadAt(0, head, sizeof head)) {
    return ud_status::kShortOrInconsistent;
  }
  descriptionOffset_ = ReadU32BE(head + 4);
  dataOffset_ = ReadU32BE(head + 8);
  bitmapOffset_ = ReadU32BE(head + 12);
  keyIndexOffset_ = ReadU32BE(head + 16);
  groupCount_ = ReadU32BE(head + 20);
  if (ReadU32BE(head + 24) != kVersion) {
    return ud_status::kWrongVersion;
  }
  char description[kHeaderSize];
  if (length < static_cast<std::int64_t>(descriptionOffset_) + kHeaderSize ||
      !ReadAt(descriptionOffset_, description, sizeof description)) {
    return ud_status::kShortOrInconsistent;
  }
  // Ends the text even when the stored description fills the whole block.
  description[kHeaderSize - 1] = '\0';
  description_ = description;
  unsigned char count[4];
  if (length < static_cast<std::int64_t>(dataOffset_) + 4 || !ReadAt(dataOffset_, count, 4)) {
    return ud_status::kShortOrInconsistent;
  }
  const std::uint32_t units = ReadU32BE(count);
  // Unit 0 always exists; a count of 0 cannot describe any file.
  if (units == 0 || static_cast<std::uint64_t>(length) < UnitOffset(units)) {
    return ud_status::kShortOrInconsistent;
  }
  unitCount_ = units;
  unitCountGrew_ = false;
  return ud_status::kOk;
}

// --- lock hooks --------------------------------------------------------------------------------

void ud_t::AfterReadLock() {
  stream_.SetBufferSize(kStreamBufferSize);
  changeCounter_ = ReadWordAt(kChangeCounterOffset);
  // The cached value is 64 bits wide so that -1 can mean "nothing cached"; no 32-bit counter
  // equals it.
  if (static_cast<std::int64_t>(changeCounter_) != cachedCounter_) {
    DropCaches();
  }
  if (!bitmapLoaded_ || !indexLoaded_) {
    // Set before loading, so an exception further down makes the next read lock drop whatever was
    // half loaded.
    cachedCounter_ = -1;
    // Another writer may have added units and moved both structures, so offsets and unit count are
    // read again first.
    const UDStatus status = ReadHeader();
    if (status != ud_status::kOk) {
      ThrowStatus(status);
    }
    bool loaded = false;
    try {
      // The bitmap comes first and a failure skips the index. Apart from a wrong magic, every
      // failure leads to recovery instead of to the caller.
      loaded = LoadBitmap() == ud_status::kOk && LoadKeyIndex() == ud_status::kOk;
    } catch (const NotAUserDictionaryFile&) {
      throw;
    } catch (...) {
      loaded = false;
    }
    if (!loaded) {
      RecoverStructures();
    }
  }
  // Recovery may have written the file and raised the counter, so the cached value is taken from
  // the file again.
  changeCounter_ = ReadWordAt(kChangeCounterOffset);
  cachedCounter_ = changeCounter_;
}

void ud_t::AfterWriteLock() {
  // Set when a rebuild without write access found units belonging to no readable record; now that
  // the write lock is held they can be freed.
  if (sweepPending_ && stream_.Writable()) {
    RebuildKeyIndex(true, true);
  }
}

// Buffering lasts as long as the read lock, because another process may change the file once it is
// released.
void ud_t::BeforeReadUnlock() { stream_.SetBufferSize(0); }

void ud_t::BeforeWriteUnlock() {
  WriteBack(true);
  // Follows the write back, so this handle's own changes do not make it drop its caches at the
  // next read lock.
  cachedCounter_ = changeCounter_;
}

// Rebuilds what failed to load. A writable opener that can have the write lock repairs the file
// (the write use's release writes the structures back); any other opener rebuilds in memory only
// and reads on, since it must not write and may not be able to lock.
void ud_t::RecoverStructures() {
  DropCaches();
  bool repair = false;
  if (stream_.Writable()) {
    try {
      // A refused write lock is no failure: another handle is using the file, and the rebuild goes
      // on in memory.
      AddWriteLock();
      repair = true;
    } catch (const LockAttemptFailed&) {
      repair = false;
    }
  }
  try {
    // Each structure is tried again on its own, so a bad index does not cost a good bitmap.
    if (LoadBitmap() != ud_status::kOk) {
      RebuildBitmap(repair);
    }
    UDStatus indexStatus = ud_status::kStoredStructureInvalid;
    try {
      indexStatus = LoadKeyIndex();
    } catch (const FileException&) {
      // A read error in the stored index counts as an invalid index; the stream has to be usable
      // again for reading the units.
      stream_.ClearError();
    }
    if (indexStatus != ud_status::kOk) {
      RebuildKeyIndex(repair, repair);
    }
    // The header's group count may be off after an interrupted change, so it is derived from the
    // units as well.
    RecountGroups(repair);
  } catch (...) {
    if (repair) {
      try {
        // A failure while giving up the lock is swallowed so that the original exception is the
        // one rethrown below.
        DropWriteLock();
      } catch (...) {
      }
    }
    DropCaches();
    throw;
  }
  if (repair) {
    try {
      DropWriteLock();
    } catch (const FileException&) {
      // The rebuilt structures stay in memory; the header offsets are still 0, so the
      // next writer writes them again.
      stream_.ClearError();
    }
  }
}

// Empties bitmap and index but leaves header fields such as the unit count alone; ReadHeader
// refreshes those.
void ud_t::DropCaches() {
  bitmap_.Clear();
  bitmapLoaded_ = false;
  buckets_.assign(kUserDictBucketCount, BucketList());
  indexLoaded_ = false;
  recordCount_ = nodeCount_ = 0;
}

// --- bitmap ------------------------------------------------------------------------------------

UDStatus ud_t::LoadBitmap() {
  const std::uint32_t bytes = BitmapBytes(unitCount_);
  // Writers put the bitmap right after the last unit. One among the units would offer live
  // units for reuse, and the key index written after it would cover records.
  if (bitmapOffset_ == 0 || bitmapOffset_ < UnitOffset(unitCount_) ||
      Length() < static_cast<std::int64_t>(bitmapOffset_) + 8 + static_cast<std::int64_t>(bytes)) {
    return ud_status::kStoredStructureInvalid;
  }
  std::vector<unsigned char> stored(8 + static_cast<std::size_t>(bytes));
  if (!ReadAt(bitmapOffset_, stored.data(), stored.size()) ||
      !bitmap_.Load(stored.data(), stored.size(), unitCount_)) {
    return ud_status::kStoredStructureInvalid;
  }
  bitmapLoaded_ = true;
  return ud_status::kOk;
}

void ud_t::RebuildBitmap(bool writeHeader) {
  if (writeHeader) {
    // The stored offset goes to 0 before the rebuild, so a stop midway leaves the bitmap marked as
    // missing.
    WriteWordQuietly(12, 0);
  }
  bitmapOffset_ = 0;
  // Starts with every unit used and frees those whose stored state says so; the loop begins at 1,
  // which keeps unit 0 used.
  bitmap_.MarkAllUsed(unitCount_);
  for (std::uint32_t unit = 1; unit < unitCount_; ++unit) {
    if (ReadUnitState(unit) == kFreeUnit) {
      bitmap_.Free(unit);
    }
  }
  bitmapLoaded_ = true;
}

void ud_t::WriteBitmap() {
  const std::vector<std::uint8_t> image = bitmap_.Block(unitCount_);
  // The bitmap lies where the next appended unit would go, so its header offset must be 0 before
  // the file grows over it.
  WriteAt(UnitOffset(unitCount_), image.data(), image.size());
}

// A number at or past the end extends the count in memory; the file learns of it when unit 0 is
// rewritten.
std::uint32_t ud_t::AllocateUnit() {
  const std::uint32_t unit = bitmap_.Allocate();
  if (unit >= unitCount_) {
    unitCount_ = unit + 1;
    unitCountGrew_ = true;
  }
  return unit;
}

void ud_t::FreeUnit(std::uint32_t unit) {
  // The unit is overwritten on disk before the bitmap offers it again, and WriteUnit zeroes its
  // old contents.
  WriteUnit(unit, UnitHeader{});
  bitmap_.Free(unit);
}

// --- units -------------------------------------------------------------------------------------

std::uint32_t ud_t::ReadUnitState(std::uint32_t unit) {
  // Unit 0 holds the unit count in its first word, so reading a state from it would be
  // meaningless.
  if (unit == 0 || unit >= unitCount_) {
    ThrowStatus(ud_status::kShortOrInconsistent);
  }
  // The state is in the low four bits; the other bits of the word are ignored.
  const std::uint32_t state = ReadWordAt(UnitOffset(unit)) & 0xF;
  if (state < kFreeUnit || state > kContinuationUnit) {
    ThrowStatus(ud_status::kShortOrInconsistent);
  }
  return state;
}

// A first unit has 32 bytes of data after its header fields, a continuation unit 56. A record of
// 100 bytes therefore takes three units: 32, 56 and the remaining 12.
ud_t::UnitHeader ud_t::ReadUnit(std::uint32_t unit) {
  if (unit == 0 || unit >= unitCount_) {
    ThrowStatus(ud_status::kShortOrInconsistent);
  }
  unsigned char raw[kUnitSize];
  if (!ReadAt(UnitOffset(unit), raw, sizeof raw)) {
    ThrowStatus(ud_status::kShortOrInconsistent);
  }
  UnitHeader header;
  header.state = ReadU32BE(raw) & 0xF;
  header.next = ReadU32BE(raw + 4);
  if (header.state == kFirstUnit) {
    header.useCounter = ReadU32BE(raw + 8);
    header.word12 = ReadU32BE(raw + 12);
    header.previousLink = ReadU32BE(raw + 16);
    header.nextLink = ReadU32BE(raw + 20);
    std::memcpy(header.data.data(), raw + 32, 32);
  } else if (header.state == kContinuationUnit) {
    std::memcpy(header.data.data(), raw + 8, 56);
  } else if (header.state != kFreeUnit) {
    ThrowStatus(ud_status::kShortOrInconsistent);
  }
  return header;
}

void ud_t::WriteUnit(std::uint32_t unit, const UnitHeader& header) {
  // Starts from zeros, so fields that UnitHeader does not carry, such as bytes 24 to 31 of a first
  // unit, are cleared by a rewrite.
  unsigned char raw[kUnitSize] = {};
  WriteU32BE(raw, header.state);
  if (header.state == kFirstUnit) {
    WriteU32BE(raw + 4, header.next);
    WriteU32BE(raw + 8, header.useCounter);
    WriteU32BE(raw + 12, header.word12);
    WriteU32BE(raw + 16, header.previousLink);
    WriteU32BE(raw + 20, header.nextLink);
    std::memcpy(raw + 32, header.data.data(), 32);
  } else if (header.state == kContinuationUnit) {
    WriteU32BE(raw + 4, header.next);
    std::memcpy(raw + 8, header.data.data(), 56);
  }
  WriteAt(UnitOffset(unit), raw, sizeof raw);
}

// Puts the count in memory into the file; until then a reader opening the file does not know the
// appended units.
void ud_t::RewriteUnitZero() {
  unsigned char raw[kUnitSize] = {};
  WriteU32BE(raw, unitCount_);
  WriteAt(dataOffset_, raw, sizeof raw);
  unitCountGrew_ = false;
}

void ud_t::MarkBitmapInvalid() {
  // The stored offset is cleared before the one in memory, and the 0 in memory is what makes
  // WriteBack store a new bitmap.
  WriteWordAt(12, 0);
  bitmapOffset_ = 0;
}

void ud_t::MarkKeyIndexInvalid() {
  WriteWordAt(16, 0);
  keyIndexOffset_ = 0;
}

std::uint32_t ud_t::AdjustGroupCount(std::int16_t delta) {
  FileLockSet use(this, LockKind::kWrite);
  const std::int64_t count = static_cast<std::int64_t>(groupCount_) + delta;
  // Computed in 64 signed bits and held at 0: a count of 0 with a delta of -1 stays 0 instead of
  // wrapping to 4,294,967,295.
  groupCount_ = count < 0 ? 0 : static_cast<std::uint32_t>(count);
  WriteWordAt(20, groupCount_);
  use.ReleaseAllWrite();  // the release writes back: its failure is the caller's to see
  return groupCount_;
}

void ud_t::RecountGroups(bool writeHeader) {
  std::uint32_t count = 0;
  for (std::uint32_t unit = 1; unit < unitCount_; ++unit) {
    const UnitHeader header = ReadUnit(unit);
    // A group is counted at its head, the record without a previous link, so a verb of five
    // chained records counts once.
    if (header.state == kFirstUnit && header.previousLink == 0) {
      ++count;
    }
  }
  groupCount_ = count;
  if (writeHeader) {
    WriteWordQuietly(20, count);
  }
}

// --- key index ---------------------------------------------------------------------------------

UDStatus ud_t::LoadKeyIndex() {
  // The index is parsed into locals, and the members are replaced after the last check has passed,
  // so an invalid one leaves them untouched.
  constexpr UDStatus kInvalid = ud_status::kStoredStructureInvalid;
  const std::int64_t length = Length();
  if (keyIndexOffset_ == 0 || length < static_cast<std::int64_t>(keyIndexOffset_) + 8) {
    return kInvalid;
  }
  unsigned char head[8];
  if (!ReadAt(keyIndexOffset_, head, sizeof head)) {
    return kInvalid;
  }
  const std::uint32_t checksum = ReadU32BE(head);
  const std::uint32_t bucketCount = ReadU32BE(head + 4);
  // The buckets are found by hashing modulo 4,001, so an index of any other size cannot be used.
  if (bucketCount != kUserDictBucketCount) {
    return kInvalid;
  }
  // The offset table has one entry more than there are buckets, the last marking the end of the
  // nodes: 12 + 4 × 4,001 = 16,016 bytes before the first node.
  const std::uint64_t tableEnd = static_cast<std::uint64_t>(keyIndexOffset_) + 12 + 4ull * bucketCount;
  if (static_cast<std::uint64_t>(length) < tableEnd) {
    return kInvalid;
  }
  std::vector<unsigned char> table(4ull * (bucketCount + 1));
  if (!ReadAt(keyIndexOffset_ + 8ull, table.data(), table.size())) {
    return kInvalid;
  }
  std::vector<std::uint32_t> offsets(bucketCount + 1);
  // The checksum covers everything behind itself: bucket count, offset table and nodes.
  std::uint32_t sum = WordByteSum(bucketCount) + ByteSum(table.data(), table.size());
  for (std::uint32_t i = 0; i <= bucketCount; ++i) {
    offsets[i] = ReadU32BE(table.data() + 4 * i);
    // Equal neighbours are an empty bucket; a falling offset would give a bucket a negative
    // length.
    if (i > 0 && offsets[i] < offsets[i - 1]) {
      return kInvalid;
    }
  }
  // As the offsets do not fall, checking the first and the last keeps all of them inside the file.
  if (offsets[0] < tableEnd || static_cast<std::uint64_t>(length) < offsets[bucketCount]) {
    return kInvalid;
  }
  std::vector<unsigned char> nodes(offsets[bucketCount] - offsets[0]);
  if (!nodes.empty() && !ReadAt(offsets[0], nodes.data(), nodes.size())) {
    return kInvalid;
  }
  sum = ByteSum(nodes.data(), nodes.size(), sum);
  if (sum != checksum) {
    return kInvalid;
  }

  std::vector<BucketList> buckets(kUserDictBucketCount);
  std::size_t records = 0;
  std::size_t nodeCount = 0;
  for (std::uint32_t b = 0; b < bucketCount; ++b) {
    std::size_t pos = offsets[b] - offsets[0];
    const std::size_t end = offsets[b + 1] - offsets[0];
    // Inserting after the tail keeps the nodes of a bucket in their stored order.
    auto tail = buckets[b].before_begin();
    while (pos < end) {
      std::size_t keyLength = 0;
      // Stops at the bucket's end and at the longest permitted key, so a missing zero byte cannot
      // run into the next bucket.
      while (pos + keyLength < end && keyLength <= kMaxUserDictKeyLength && nodes[pos + keyLength] != 0) {
        ++keyLength;
      }
      if (pos + keyLength >= end || keyLength > kMaxUserDictKeyLength) {
        return kInvalid;
      }
      UserDictKeyNode node;
      node.key.assign(reinterpret_cast<const char*>(nodes.data() + pos), keyLength);
      pos += keyLength + 1;
      // The unit list ends with a zero word. Key "dog" with units 1 and 4 takes 4 bytes for the
      // key and its zero, then three words, 16 bytes in all.
      for (;;) {
        if (pos + 4 > end) {
          return kInvalid;
        }
        const std::uint32_t unit = ReadU32BE(nodes.data() + pos);
        pos += 4;
        if (unit == 0) {
          break;
        }
        if (unit >= unitCount_) {
          return kInvalid;
        }
        node.units.push_back(unit);
      }
      if (node.units.empty()) {
        return kInvalid;
      }
      // Counts units, not keys: records that share a key share a node.
      records += node.units.size();
      ++nodeCount;
      tail = buckets[b].insert_after(tail, std::move(node));
    }
  }
  buckets_ = std::move(buckets);
  recordCount_ = records;
  nodeCount_ = nodeCount;
  indexLoaded_ = true;
  return ud_status::kOk;
}

// Fills the index from the units alone. Without freeTornRecords no unit is written, so a reader
// can use it; with it, the caller must hold the write lock.
void ud_t::RebuildKeyIndex(bool writeHeader, bool freeTornRecords) {
  if (writeHeader) {
    WriteWordQuietly(16, 0);
  }
  keyIndexOffset_ = 0;
  buckets_.assign(kUserDictBucketCount, BucketList());
  recordCount_ = nodeCount_ = 0;

  // Units reached from a readable record; what else is in use belongs to a record that a
  // writer left half-written or half-removed.
  std::map<std::uint32_t, std::pair<udrec_t, std::string>> read;
  const UnitSurvey survey = SurveyUnits(
      unitCount_, [this](std::uint32_t unit) { return ReadUnitState(unit); },
      [&](std::uint32_t unit, std::vector<std::uint32_t>& chain) {
        udrec_t record;
        if (ReadRecordChain(unit, record, &chain) != ud_status::kOk) {
          return false;
        }
        std::optional<std::string> key = MakeUserDictKey(record.text[0]);
        // A record whose headword gives no valid key could not be looked up, so it is treated like
        // an unreadable one.
        if (!key || HeadwordHasLongToken(record.text[0])) {
          return false;
        }
        read.emplace(unit, std::make_pair(std::move(record), std::move(*key)));
        return true;
      });
  for (std::uint32_t unit : survey.records) {
    auto& [record, key] = read.at(unit);
    InsertIntoIndex(record, key);
    ++recordCount_;
  }
  indexLoaded_ = true;
  if (!freeTornRecords) {
    // Without the right to write, the leftover units are merely remembered; AfterWriteLock sweeps
    // them later.
    sweepPending_ = !survey.orphans.empty();
    return;
  }
  sweepPending_ = false;
  // Only a writer gets here: give the units of unreadable records back, and cut links that
  // point at no record, so every record left is readable and heads or joins a group.
  bool changed = false;
  // Must precede the link check: a link to one of these units is then recognised as pointing at a
  // free unit and is cut.
  for (std::uint32_t unit : survey.orphans) {
    FreeUnit(unit);
    changed = true;
  }
  for (std::uint32_t unit = 1; unit < unitCount_; ++unit) {
    const UnitHeader header = ReadUnit(unit);
    if (header.state == kFirstUnit) {
      UnitHeader fixed = header;
      auto isRecord = [&](std::uint32_t link) {
        // A link must name another unit inside the file that starts a record; a link to the unit
        // itself would make a walk along the chain endless.
        return link != 0 && link < unitCount_ && link != unit && ReadUnitState(link) == kFirstUnit;
      };
      if (fixed.previousLink != 0 && !isRecord(fixed.previousLink)) {
        fixed.previousLink = 0;
      }
      if (fixed.nextLink != 0 && !isRecord(fixed.nextLink)) {
        fixed.nextLink = 0;
      }
      if (fixed.previousLink != header.previousLink || fixed.nextLink != header.nextLink) {
        WriteUnit(unit, fixed);
        changed = true;
      }
    }
  }
  if (changed) {
    // The stored bitmap no longer matches the units; with the offset at 0 in memory, the release
    // of the write lock stores a new one.
    WriteWordQuietly(12, 0);
    bitmapOffset_ = 0;
  }
}

std::uint32_t ud_t::WriteKeyIndex() {
  // The index follows the bitmap directly, so bitmapOffset_ must be set already. With a bitmap at
  // 1,000 and 9 units it starts at 1,000 + 8 + 2 = 1,010.
  const std::uint64_t offset = static_cast<std::uint64_t>(bitmapOffset_) + 8 + BitmapBytes(unitCount_);
  std::vector<unsigned char> image(12 + 4ull * kUserDictBucketCount);
  WriteU32BE(image.data() + 4, kUserDictBucketCount);
  for (std::uint32_t b = 0; b < kUserDictBucketCount; ++b) {
    // The current end of the image is where this bucket's nodes begin; an empty bucket adds
    // nothing and shares its offset with the next.
    WriteU32BE(image.data() + 8 + 4 * b, static_cast<std::uint32_t>(offset + image.size()));
    for (const UserDictKeyNode& node : buckets_[b]) {
      image.insert(image.end(), node.key.begin(), node.key.end());
      image.push_back(0);
      for (std::uint32_t unit : node.units) {
        unsigned char word[4];
        WriteU32BE(word, unit);
        image.insert(image.end(), word, word + 4);
      }
      image.insert(image.end(), 4, 0);
    }
  }
  WriteU32BE(image.data() + 8 + 4 * kUserDictBucketCount, static_cast<std::uint32_t>(offset + image.size()));
  // Computed last, when the offset table is complete, over all bytes but the checksum's own four.
  WriteU32BE(image.data(), ByteSum(image.data() + 4, image.size() - 4));
  WriteAt(offset, image.data(), image.size());
  return static_cast<std::uint32_t>(offset);
}

void ud_t::WriteBack(bool countChanges) {
  // A new bitmap forces a new index too, so the counter rises by 2 then, by 1 for the index alone,
  // and stays as it is when neither was invalid.
  if (bitmapOffset_ == 0) {
    if (countChanges) {
      ++changeCounter_;
    }
    // The new bitmap may cover the stored key index.
    MarkKeyIndexInvalid();
    WriteBitmap();
    const auto offset = static_cast<std::uint32_t>(UnitOffset(unitCount_));
    // The offset is stored after the contents, so a write that stops before this point leaves 0
    // and the bitmap is rebuilt.
    WriteWordAt(12, offset);
    bitmapOffset_ = offset;
  }
  if (keyIndexOffset_ == 0 && bitmapOffset_ != 0) {
    if (countChanges) {
      ++changeCounter_;
    }
    const std::uint32_t offset = WriteKeyIndex();
    WriteWordAt(16, offset);
    keyIndexOffset_ = offset;
  }
  // Written after the structures, so a reader that sees the new counter finds offsets that belong
  // to it.
  WriteWordAt(kChangeCounterOffset, changeCounter_);
  stream_.SetBufferSize(0);
  if (FlushToDisk(stream_) != 0) {
    RaiseFileErrorFor(kName, stream_.LastError());
  }
}

}  // namespace ej
