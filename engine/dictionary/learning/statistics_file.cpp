/*
 * Stores mark and count values in a file of fixed-size units, where a record fills a first unit
 * and, if needed, a chain of continuation units. A bitmap of taken units and an index from
 * headword key to first units are held in memory and saved as blocks behind the last unit. Changes
 * to records zero the block offsets in the header first; FlushBeforeWriteUnlock writes the blocks
 * again and raises the change counter. SyncAfterReadLock compares that counter and, where needed,
 * loads the blocks or rebuilds them from the units. LookupValues and UpdateValues work under lock
 * guards.
 */
#include "engine/dictionary/learning/statistics_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "engine/dictionary/base/big_endian.h"
#include "engine/dictionary/base/checked_io.h"
#include "engine/dictionary/base/file_routines.h"
#include "engine/dictionary/units/unit_survey.h"

namespace ej {

using namespace statfile;

namespace {

// Byte limits by text position, applied in AddRecord. The largest, 1023, stays below
// kMaxStoredText, so a text cut to its limit can be read back.
constexpr std::size_t kTextLimits[5] = {255, 31, 1023, 31, 255};
constexpr std::size_t kMaxStoredText = 1024;  // a text of this many bytes without NUL is broken
// Six words of four bytes come first: state, next unit, count, mark, third and fourth. A
// continuation unit has only the state and the next unit, hence 8.
constexpr std::size_t kFirstUnitText = 24;    // text bytes start here in a first unit
constexpr std::size_t kNextUnitText = 8;      // and here in a continuation unit

// 0 is no state, so a unit of zero bytes is rejected by ReadUnit and is not taken for a free one.
enum UnitState { kFree = 1, kFirst = 2, kContinuation = 3 };

// The record stores the learned values of exactly this key.
bool RecordHasKey(const LearningRecord& r, const LearningKey& key) {
  // The order of the texts in a record differs from that in the key: symbol and forms come before
  // kind. Store fills them in this same order. The comparison is exact, since the index finds
  // headwords without regard to case.
  return r.texts[0] == key.headword && r.texts[3] == key.kind && r.texts[1] == key.symbol &&
         r.texts[2] == key.forms;
}

}  // namespace

// Sorts without regard to case first and uses the exact bytes only to break ties. The kind text
// takes no part, so two records that differ only in kind compare equal.
int CompareLearningRecords(const LearningRecord& a, const LearningRecord& b) {
  for (int i = 0; i < 3; ++i)
    if (int c = CompareKeyNoCase(a.texts[i], b.texts[i])) return c;
  for (int i = 0; i < 3; ++i)
    if (int c = a.texts[i].compare(b.texts[i])) return c < 0 ? -1 : 1;
  return 0;
}

std::uint32_t statfile_t::Unit::Word(int i) const { return ReadU32BE(bytes.data() + 4 * i); }
void statfile_t::Unit::SetWord(int i, std::uint32_t v) { WriteU32BE(bytes.data() + 4 * i, v); }

// --- file access -------------------------------------------------------------------------------

std::int64_t statfile_t::Length() {
  std::int64_t n = FileLength(file_);
  if (n < 0) RaiseFileError(label_);
  return n;
}

void statfile_t::ReadAt(std::uint64_t offset, void* data, std::size_t n) {
  CheckedSeek(file_, static_cast<std::int64_t>(offset), SEEK_SET, label_);
  CheckedRead(data, 1, n, file_, label_);
}

void statfile_t::WriteAt(std::uint64_t offset, const void* data, std::size_t n) {
  // The hook runs before the write it numbers, so a hook that throws keeps that write from
  // happening.
  if (write_step_hook_) write_step_hook_(++write_step_);
  CheckedSeek(file_, static_cast<std::int64_t>(offset), SEEK_SET, label_);
  CheckedWrite(data, 1, n, file_, label_);
}

std::uint32_t statfile_t::ReadWord(std::uint64_t offset) {
  unsigned char b[4];
  ReadAt(offset, b, 4);
  return ReadU32BE(b);
}

void statfile_t::WriteWord(std::uint64_t offset, std::uint32_t value) {
  unsigned char b[4];
  WriteU32BE(b, value);
  WriteAt(offset, b, 4);
}

// For header fields whose loss does no harm, as when the file is open for reading only and a
// rebuilt block lives in memory alone. Clearing the error keeps it from disturbing later accesses.
void statfile_t::WriteWordIgnoringFailure(std::uint64_t offset, std::uint32_t value) {
  try {
    WriteWord(offset, value);
  } catch (const FileException&) {
    file_.ClearError();
  }
}

// --- opening -----------------------------------------------------------------------------------

statfile_t::statfile_t(std::FILE* stream) {
  // Reading goes through a duplicate descriptor, so what the stream still buffers must reach the
  // file first.
  std::fflush(stream);
  int fd = ::fileno(stream);
  int flags = fd >= 0 ? ::fcntl(fd, F_GETFL) : -1;
  int copy = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
  if (copy < 0) RaiseFileErrorFor(kOpenedLabel, errno);
  // The duplicate shares the open file description, so its byte-range locks are the stream's.
  file_ = platform::files::BufferedFile(copy, (flags & O_ACCMODE) != O_RDONLY);
  file_.SetBufferSize(kUnitSize);
  AttachLockFile(copy);
  bool initialise = false;
  try {
    OpenExisting();
  } catch (const StatisticsFileCorrupt&) {
    // Not a statistics file at all (another magic, or too short to hold one): an empty file is
    // how a new one is made; anything else is left as it is.
    if (Length() != 0) throw;
    initialise = true;
  } catch (std::uint16_t status) {
    // Another version is refused untouched; a file of this format cut short is made new.
    if (status != kShortOrBroken) throw;
    initialise = true;
  }
  if (initialise) InitialiseNew();
  // From here on the destructor closes the stream. If the constructor throws, the stream stays
  // with the caller.
  stream_ = stream;
}

statfile_t::~statfile_t() {
  // The lock file is detached while its descriptor is still open.
  DetachLockFile();
  file_.Close();
  if (stream_ != nullptr) std::fclose(stream_);
}

// The order matters: ReadName and ReadUnitCount use offsets that ReadHeader has loaded. A failure
// leaves as a thrown status, which the constructor sorts into files to refuse and files to make
// new.
void statfile_t::OpenExisting() {
  label_ = kOpenedLabel;
  int status = ReadHeader();
  if (status == kOk) status = ReadName();
  if (status == kOk) status = ReadUnitCount();
  if (status != kOk) throw static_cast<std::uint16_t>(status);
}

// Tells foreign files from damaged ones. A wrong magic or fewer than 4 bytes raises an exception,
// while a file of 10 bytes with the right magic returns kShortOrBroken and can be made new.
int statfile_t::ReadHeader() {
  std::int64_t length = Length();
  if (length < 4) throw NotAStatisticsFile(label_);
  if (ReadWord(0) != kMagic) throw NotAStatisticsFile(nullptr);
  if (length < 28) return kShortOrBroken;
  unsigned char h[28];
  ReadAt(0, h, sizeof h);
  name_offset_ = ReadU32BE(h + 4);
  data_offset_ = ReadU32BE(h + 8);
  bitmap_offset_ = ReadU32BE(h + kBitmapOffsetField);
  index_offset_ = ReadU32BE(h + kIndexOffsetField);
  recovery_count_ = ReadU32BE(h + kRecoveryCountField);
  if (ReadU32BE(h + kVersionField) != kVersion) return kBadVersion;
  return kOk;
}

int statfile_t::ReadName() {
  if (Length() < std::int64_t(name_offset_) + 256) return kShortOrBroken;
  char name[256];
  ReadAt(name_offset_, name, sizeof name);
  name_.assign(name, strnlen(name, 255));
  return kOk;
}

int statfile_t::ReadUnitCount() {
  if (Length() < std::int64_t(data_offset_) + 4) return kShortOrBroken;
  unit_count_ = ReadWord(data_offset_);
  // Unit 0 itself always counts, and every unit the count promises must be in the file.
  if (unit_count_ == 0) return kShortOrBroken;
  if (Length() < std::int64_t(data_offset_) + std::int64_t(kUnitSize) * unit_count_) return kShortOrBroken;
  return kOk;
}

void statfile_t::InitialiseNew() {
  name_.assign(kDefaultName, strnlen(kDefaultName, 255));
  label_ = kNewLabel;
  ResetIndex(kDefaultBuckets);
  record_count_ = key_count_ = 0;
  unit_count_ = 1;
  recovery_count_ = 0;
  bitmap_.MarkAllUsed(1);
  orphans_.clear();
  have_bitmap_ = have_index_ = true;
  name_offset_ = kNameOffset;
  data_offset_ = kDataOffset;
  bitmap_offset_ = index_offset_ = 0;
  change_counter_ = 0;
  // A damaged file of this format may be longer than the new one.
  if (Length() != 0) {
    // Read-ahead of the old content must not outlive the truncation.
    file_.DropBuffer();
    if (::ftruncate(file_.Descriptor(), 0) != 0) RaiseFileError(label_);
  }
  // The header goes out with both block offsets at 0 and is flushed with the name and unit 0
  // before the blocks are written. A stop in between leaves a valid empty file whose blocks count
  // as absent.
  WriteHeader();
  WriteName();
  WriteUnitZero();
  if (FlushToDisk(file_) != 0) RaiseFileError(label_);
  WriteBitmap();
  WriteIndex();
  WriteWord(kChangeCounterField, change_counter_);
  if (FlushToDisk(file_) != 0) RaiseFileError(label_);
}

void statfile_t::WriteHeader() {
  unsigned char h[256] = {};
  WriteU32BE(h, kMagic);
  WriteU32BE(h + 4, name_offset_);
  WriteU32BE(h + 8, data_offset_);
  WriteU32BE(h + kBitmapOffsetField, bitmap_offset_);
  WriteU32BE(h + kIndexOffsetField, index_offset_);
  WriteU32BE(h + kRecoveryCountField, recovery_count_);
  WriteU32BE(h + kVersionField, kVersion);
  WriteU32BE(h + 28, 1);
  WriteU32BE(h + kChangeCounterField, change_counter_);
  WriteAt(0, h, sizeof h);
}

void statfile_t::WriteName() {
  char name[256] = {};
  std::memcpy(name, name_.data(), std::min<std::size_t>(name_.size(), 255));
  WriteAt(name_offset_, name, sizeof name);
}

// Unit 0 has the unit count where other units have their state, which is why loops over units
// start at 1.
void statfile_t::WriteUnitZero() {
  Unit unit;
  unit.SetWord(0, unit_count_);
  WriteUnit(0, unit);
}

// --- units -------------------------------------------------------------------------------------

int statfile_t::ReadUnit(std::uint32_t n, Unit& unit) {
  if (n >= unit_count_) return kShortOrBroken;
  ReadAt(std::uint64_t(data_offset_) + std::uint64_t(kUnitSize) * n, unit.bytes.data(), kUnitSize);
  // The first word of unit 0 is a count, so there is no state to check.
  if (n == 0) return kOk;
  int state = unit.State();
  return state >= kFree && state <= kContinuation ? kOk : kShortOrBroken;
}

void statfile_t::WriteUnit(std::uint32_t n, const Unit& unit) {
  WriteAt(std::uint64_t(data_offset_) + std::uint64_t(kUnitSize) * n, unit.bytes.data(), kUnitSize);
}

// The bitmap may hand out a number past the last unit, and then the file grows. The flag tells
// WriteRecord to store the new count once the units themselves are written.
std::uint32_t statfile_t::AllocateUnit() {
  const std::uint32_t unit = bitmap_.Allocate();
  if (unit >= unit_count_) {
    unit_count_ = unit + 1;
    unit_count_grew_ = true;
  }
  return unit;
}

// The whole unit is overwritten, including its link to the next one, so a caller walking a chain
// must fetch the link beforehand.
void statfile_t::FreeUnit(std::uint32_t n) {
  Unit unit;
  unit.SetWord(0, kFree);
  WriteUnit(n, unit);
  bitmap_.Free(n);
}

// --- records -----------------------------------------------------------------------------------

int statfile_t::ReadRecord(std::uint32_t first_unit, LearningRecord& record,
                           std::vector<std::uint32_t>* chain) {
  // The list is filled as the units are visited, so after a failure it still shows how far the
  // chain was followed.
  if (chain != nullptr) chain->assign(1, first_unit);
  Unit unit;
  int status = ReadUnit(first_unit, unit);
  if (status != kOk) return status;
  if (unit.State() != kFirst) return kShortOrBroken;
  record.count = unit.Word(2);
  record.mark = unit.Word(3);
  record.third = unit.Word(4);
  record.fourth = unit.Word(5);
  record.first_unit = first_unit;
  // The texts lie one after another, each ended by a NUL, and may be split at any byte between two
  // units.
  std::size_t at = kFirstUnitText;
  for (auto& text : record.texts) {
    text.clear();
    for (;;) {
      if (at == kUnitSize) {
        std::uint32_t next = unit.Word(1);
        if (next == 0) return kShortOrBroken;
        if (chain != nullptr) {
          // A chain that loops is broken, not endless.
          if (chain->size() > unit_count_) return kShortOrBroken;
          chain->push_back(next);
        }
        status = ReadUnit(next, unit);
        if (status != kOk) return status;
        if (unit.State() != kContinuation) return kShortOrBroken;
        at = kNextUnitText;
      }
      char c = static_cast<char>(unit.bytes[at++]);
      if (c == '\0') break;
      text += c;
      // This limit also ends the reading of a looping chain when no unit list is kept.
      if (text.size() >= kMaxStoredText) return kShortOrBroken;
    }
  }
  return kOk;
}

// Writes the chain front to back: a unit goes out as soon as the number of its successor is known,
// so the link can be stored with it. Stopping halfway leaves a chain that ReadRecord may find
// broken.
void statfile_t::WriteRecord(LearningRecord& record) {
  ++record_count_;
  std::uint32_t current = AllocateUnit();
  record.first_unit = current;
  Unit unit;
  unit.SetWord(0, kFirst);
  unit.SetWord(2, record.count);
  unit.SetWord(3, record.mark);
  unit.SetWord(4, record.third);
  unit.SetWord(5, record.fourth);
  std::size_t at = kFirstUnitText;
  // Two empty texts follow the five real ones and add one NUL each; ReadRecord stops after the
  // fifth.
  const std::string empty;
  const std::string* texts[7] = {&record.texts[0],
                                 &record.texts[1],
                                 &record.texts[2],
                                 &record.texts[3],
                                 &record.texts[4],
                                 &empty,
                                 &empty};
  for (const std::string* t : texts) {
    std::string_view rest(t->c_str(), t->size() + 1);  // with its NUL
    // A text that just fills the unit opens no new one. The next text does, since even an empty
    // one needs a byte for its NUL.
    while (rest.size() > kUnitSize - at) {
      std::size_t part = kUnitSize - at;
      std::memcpy(unit.bytes.data() + at, rest.data(), part);
      rest.remove_prefix(part);
      std::uint32_t next = AllocateUnit();
      unit.SetWord(1, next);
      WriteUnit(current, unit);
      current = next;
      unit = Unit();
      unit.SetWord(0, kContinuation);
      at = kNextUnitText;
    }
    std::memcpy(unit.bytes.data() + at, rest.data(), rest.size());
    at += rest.size();
  }
  unit.SetWord(1, 0);
  WriteUnit(current, unit);
  // The count is stored last. Until then a process that reads the file ignores the added units, as
  // they lie beyond the old count.
  if (unit_count_grew_) {
    WriteUnitZero();
    unit_count_grew_ = false;
  }
}

// Changes one word in place. Texts and chain stay as they are, so the bitmap and the index remain
// valid and the blocks need not be withdrawn.
int statfile_t::SetUnitValue(std::uint32_t n, bool mark, std::uint32_t value) {
  Unit unit;
  if (ReadUnit(n, unit) != kOk || unit.State() != kFirst) throw StatisticsFileCorrupt(label_);
  unit.SetWord(mark ? 3 : 2, value);
  WriteUnit(n, unit);
  return kOk;
}

// Must run before units or index change. With the offsets at 0, a process that loads the file
// after an interrupted change finds no blocks and rebuilds them; the zeros also tell
// FlushBeforeWriteUnlock to write. New units may overwrite the place of the old blocks.
void statfile_t::InvalidateBlocks() {
  if (bitmap_offset_ != 0) {
    WriteWord(kBitmapOffsetField, 0);
    bitmap_offset_ = 0;
  }
  if (index_offset_ != 0) {
    WriteWord(kIndexOffsetField, 0);
    index_offset_ = 0;
  }
}

// --- index -------------------------------------------------------------------------------------

void statfile_t::ResetIndex(std::uint16_t buckets) {
  buckets_.assign(buckets, {});
  record_count_ = key_count_ = 0;
}

// Both outputs are set even when the key is absent: they then give the bucket and the place where
// it belongs in sorted order, which InsertIntoIndex uses.
bool statfile_t::FindKeyNode(const std::string& key, std::size_t& bucket, std::size_t& place) {
  bucket = IndexKeyBucket(key, static_cast<std::uint16_t>(buckets_.size()));
  const auto& nodes = buckets_[bucket];
  place = 0;
  while (place < nodes.size() && CompareKeyNoCase(nodes[place].key, key) < 0) ++place;
  return place < nodes.size() && CompareKeyNoCase(nodes[place].key, key) == 0;
}

// Keeps the units of a key sorted by record. The index holds only unit numbers, so each stored
// record is read from the file for the comparison. RebuildIndex passes write as false, because its
// records are already in the file and know their first unit.
int statfile_t::InsertIntoIndex(const std::string& key, LearningRecord& record, bool refuse_duplicates,
                                bool write) {
  std::size_t bucket = 0, place = 0;
  if (FindKeyNode(key, bucket, place)) {
    KeyNode& node = buckets_[bucket][place];
    std::size_t at = 0;
    for (; at < node.units.size(); ++at) {
      LearningRecord stored;
      int status = ReadRecord(node.units[at], stored);
      if (status != kOk) return status;
      int c = CompareLearningRecords(record, stored);
      if (c <= 0) {
        if (c == 0 && refuse_duplicates) return kDuplicate;
        break;
      }
    }
    // Writing waits until the place is known, so a duplicate or an unreadable record leaves both
    // file and index as they were.
    if (write) WriteRecord(record);
    node.units.insert(node.units.begin() + static_cast<std::ptrdiff_t>(at), record.first_unit);
  } else {
    if (write) WriteRecord(record);
    KeyNode node{key, {record.first_unit}};
    node.units.reserve(4);
    buckets_[bucket].insert(buckets_[bucket].begin() + static_cast<std::ptrdiff_t>(place), std::move(node));
    ++key_count_;
  }
  return kOk;
}

// An unknown headword is no error: the result is kOk and the function is not called.
int statfile_t::ForEachRecord(const std::string& headword,
                              const std::function<int(const LearningRecord&)>& function) {
  std::string key;
  if (!StatisticsIndexKey(headword, key)) return kKeyTooLong;
  std::size_t bucket = 0, place = 0;
  if (!FindKeyNode(key, bucket, place)) return kOk;
  if (changed_during_enumeration_) return kChangedDuringEnumeration;
  // The node may change under the callback; walk a copy of its unit list.
  std::vector<std::uint32_t> units = buckets_[bucket][place].units;
  for (std::uint32_t u : units) {
    LearningRecord record;
    int status = ReadRecord(u, record);
    if (status != kOk) return status;
    ++enumeration_depth_;
    int result = 0;
    try {
      result = function(record);
    } catch (...) {
      changed_during_enumeration_ = false;
      --enumeration_depth_;
      throw;
    }
    --enumeration_depth_;
    // AddRecord or RemoveRecord ran inside the callback, so the copied unit list may name freed
    // units and the walk must stop. Only the outermost walk clears the flag, so that the enclosing
    // ones see it and stop too.
    if (changed_during_enumeration_) {
      if (enumeration_depth_ == 0) changed_during_enumeration_ = false;
      return kChangedDuringEnumeration;
    }
    // A non-zero result ends the walk early but still counts as success.
    if (result != 0) break;
  }
  return kOk;
}

int statfile_t::AddRecord(LearningRecord& record, bool refuse_duplicates) {
  if (record.texts[0].empty()) return kEmptyHeadword;
  // Longer texts are cut in the caller's own record and not refused: a headword of 300 bytes keeps
  // its first 255.
  for (int i = 0; i < 5; ++i)
    if (record.texts[i].size() > kTextLimits[i]) record.texts[i].resize(kTextLimits[i]);
  InvalidateBlocks();
  std::string key;
  if (!StatisticsIndexKey(record.texts[0], key) || KeyHasLongWord(record.texts[0])) return kKeyTooLong;
  if (enumeration_depth_ != 0) changed_during_enumeration_ = true;
  return InsertIntoIndex(key, record, refuse_duplicates, true);
}

// Reads the whole record before changing anything, because its headword is needed to find the
// index entry and a broken record should be reported untouched. The index entry goes next and the
// units last.
int statfile_t::RemoveRecord(std::uint32_t first_unit) {
  Unit unit;
  if (ReadUnit(first_unit, unit) != kOk || unit.State() != kFirst) throw StatisticsFileCorrupt(label_);
  LearningRecord record;
  int status = ReadRecord(first_unit, record);
  if (status != kOk) return status;
  std::string key;
  bool has_key = StatisticsIndexKey(record.texts[0], key);
  InvalidateBlocks();
  if (enumeration_depth_ != 0) changed_during_enumeration_ = true;
  std::size_t bucket = 0, place = 0;
  if (has_key && FindKeyNode(key, bucket, place)) {
    auto& nodes = buckets_[bucket];
    auto& units = nodes[place].units;
    units.erase(std::remove(units.begin(), units.end(), first_unit), units.end());
    // A key without units must not remain, since ReadIndex rejects a block that contains one.
    if (units.empty()) {
      nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(place));
      --key_count_;
    }
  }
  // Taken before FreeUnit wipes the link. With the first unit freed first, an interrupted removal
  // leaves only continuation units that belong to no record.
  std::uint32_t next = unit.Word(1);
  FreeUnit(first_unit);
  std::uint32_t steps = 0;
  while (next != 0) {
    if (++steps > unit_count_) return kShortOrBroken;  // a chain that loops
    status = ReadUnit(next, unit);
    if (status != kOk) return status;
    if (unit.State() != kContinuation) return kShortOrBroken;
    std::uint32_t after = unit.Word(1);
    FreeUnit(next);
    next = after;
  }
  if (record_count_ > 0) --record_count_;
  return kOk;
}

// Goes by unit number and not through the index, so unindexed records are reached too. Removing a
// record does not lower the unit count, so the bound holds throughout.
int statfile_t::RemoveAll() {
  for (std::uint32_t u = 1; u < unit_count_; ++u) {
    Unit unit;
    int status = ReadUnit(u, unit);
    if (status != kOk) return status;
    if (unit.State() == kFirst) {
      status = RemoveRecord(u);
      if (status != kOk) return status;
    }
  }
  return kOk;
}

// --- blocks ------------------------------------------------------------------------------------

int statfile_t::ReadBitmap() {
  // Offset 0 means that the block was withdrawn. A block that reaches past the end of the file is
  // also reported by status and not by a read error.
  if (bitmap_offset_ == 0) return kBadBlock;
  const std::size_t n = BitmapBytes();
  if (Length() < std::int64_t(bitmap_offset_) + 8 + std::int64_t(n)) return kBadBlock;
  std::vector<std::uint8_t> block(8 + n);
  ReadAt(bitmap_offset_, block.data(), block.size());
  if (!bitmap_.Load(block.data(), block.size(), unit_count_)) return kBadBlock;
  have_bitmap_ = true;
  return kOk;
}

// The block holds a checksum, the bucket count, one offset more than there are buckets, and then
// the data. Bucket b runs from offset b to offset b + 1, so an empty bucket has two equal offsets.
int statfile_t::ReadIndex() {
  const std::int64_t length = Length();
  if (index_offset_ == 0 || length < std::int64_t(index_offset_) + 8) return kBadBlock;
  unsigned char head[8];
  ReadAt(index_offset_, head, sizeof head);
  const std::uint32_t buckets = ReadU32BE(head + 4);
  if (buckets == 0 || buckets > 0xFFFF) return kBadBlock;
  // 8 bytes of head and 4 for each of buckets + 1 offsets: 100 buckets need 8 + 404 = 412 bytes.
  if (length < std::int64_t(index_offset_) + 4 * std::int64_t(buckets) + 12) return kBadBlock;
  std::vector<unsigned char> table(4 * (buckets + 1));
  ReadAt(std::uint64_t(index_offset_) + 8, table.data(), table.size());
  std::vector<std::uint32_t> offsets(buckets + 1);
  for (std::uint32_t i = 0; i <= buckets; ++i) offsets[i] = ReadU32BE(table.data() + 4 * i);
  const std::uint64_t data_start = std::uint64_t(index_offset_) + 8 + table.size();
  if (offsets[buckets] > length || offsets[0] < data_start) return kBadBlock;
  // Rising offsets keep the size computed below from wrapping and each bucket inside the data.
  for (std::uint32_t i = 1; i <= buckets; ++i)
    if (offsets[i] < offsets[i - 1]) return kBadBlock;
  std::vector<unsigned char> data(offsets[buckets] - offsets[0]);
  try {
    ReadAt(offsets[0], data.data(), data.size());
  } catch (const FileException&) {
    throw FileReadError(label_, 0);
  }

  // A plain sum of bytes over bucket count, offsets, keys and unit numbers, as WriteIndex forms
  // it. The NULs are left out, as they add nothing.
  std::uint32_t sum = head[4] + head[5] + head[6] + head[7];
  for (unsigned char b : table) sum += b;
  std::vector<std::vector<KeyNode>> read(buckets);
  std::uint32_t records = 0, keys = 0;
  for (std::uint32_t b = 0; b < buckets; ++b) {
    std::size_t at = offsets[b] - offsets[0];
    const std::size_t end = offsets[b + 1] - offsets[0];
    while (at < end) {
      KeyNode node;
      while (at < end && data[at] != 0) node.key += static_cast<char>(data[at++]);
      if (at >= end || node.key.size() > kMaxKeyLength) return kBadBlock;
      for (char c : node.key) sum += static_cast<unsigned char>(c);
      ++at;  // the NUL
      for (;;) {
        // The position is at most the end here, so the unsigned difference cannot wrap.
        if (end - at < 4) return kBadBlock;
        std::uint32_t unit = ReadU32BE(data.data() + at);
        for (int i = 0; i < 4; ++i) sum += data[at + i];
        at += 4;
        // Unit 0 holds no record, so its number is free to end the list.
        if (unit == 0) break;
        if (unit >= unit_count_) return kBadBlock;
        node.units.push_back(unit);
      }
      if (node.units.empty()) return kBadBlock;
      records += static_cast<std::uint32_t>(node.units.size());
      ++keys;
      read[b].push_back(std::move(node));
    }
  }
  // The members are replaced only after the sum agrees; a bad block leaves the index in memory as
  // it was.
  if (sum != ReadU32BE(head)) return kBadBlock;
  buckets_ = std::move(read);
  record_count_ = records;
  key_count_ = keys;
  have_index_ = true;
  return kOk;
}

// The index block lies right behind the bitmap, so a bitmap written after the file has grown may
// run over the old index. Its offset is therefore zeroed first, and WriteIndex has to follow.
void statfile_t::WriteBitmap() {
  if (index_offset_ != 0) {
    WriteWord(kIndexOffsetField, 0);
    index_offset_ = 0;
  }
  const std::vector<std::uint8_t> block = bitmap_.Block(unit_count_);
  const std::uint32_t at = data_offset_ + kUnitSize * unit_count_;
  WriteAt(at, block.data(), block.size());
  // The offset is stored after the block, so the header does not point to a block still being
  // written.
  WriteWord(kBitmapOffsetField, at);
  bitmap_offset_ = at;
}

// Its place depends on the unit count and the bitmap size, so both must be final when this runs.
void statfile_t::WriteIndex() {
  const std::uint32_t at =
      data_offset_ + kUnitSize * unit_count_ + 8 + static_cast<std::uint32_t>(BitmapBytes());
  const std::uint32_t buckets = static_cast<std::uint32_t>(buckets_.size());
  std::vector<unsigned char> block(8 + 4 * (buckets + 1));
  WriteU32BE(block.data() + 4, buckets);
  std::uint32_t sum = block[4] + block[5] + block[6] + block[7];
  for (std::uint32_t b = 0; b < buckets; ++b) {
    WriteU32BE(block.data() + 8 + 4 * b, at + static_cast<std::uint32_t>(block.size()));
    for (const KeyNode& node : buckets_[b]) {
      for (char c : node.key) {
        block.push_back(static_cast<unsigned char>(c));
        sum += static_cast<unsigned char>(c);
      }
      block.push_back(0);
      auto word = [&](std::uint32_t v) {
        unsigned char w[4];
        WriteU32BE(w, v);
        block.insert(block.end(), w, w + 4);
        sum += w[0] + w[1] + w[2] + w[3];
      };
      for (std::uint32_t u : node.units) word(u);
      word(0);
    }
  }
  // The extra offset marks the end of the last bucket. The table bytes enter the sum only now,
  // when each offset is filled in.
  WriteU32BE(block.data() + 8 + 4 * buckets, at + static_cast<std::uint32_t>(block.size()));
  for (std::uint32_t i = 0; i <= buckets; ++i)
    for (int k = 0; k < 4; ++k) sum += block[8 + 4 * i + k];
  WriteU32BE(block.data(), sum);
  WriteAt(at, block.data(), block.size());
  WriteWord(kIndexOffsetField, at);
  index_offset_ = at;
}

// Returns the state unchecked, unlike ReadUnit, so that a rebuild can also look at units with an
// unknown state.
std::uint32_t statfile_t::RawUnitState(std::uint32_t n) {
  Unit unit;
  ReadAt(std::uint64_t(data_offset_) + std::uint64_t(kUnitSize) * n, unit.bytes.data(), kUnitSize);
  return static_cast<std::uint32_t>(unit.State());
}

int statfile_t::RebuildBitmap() {
  WriteWordIgnoringFailure(kBitmapOffsetField, 0);
  bitmap_offset_ = 0;
  bitmap_.MarkAllUsed(unit_count_);
  // Units of another state stay taken until a writer's sweep frees them.
  for (std::uint32_t u = 1; u < unit_count_; ++u)
    if (RawUnitState(u) == kFree) bitmap_.Free(u);
  have_bitmap_ = true;
  return kOk;
}

// Surveys the units for records that can be read to their end and have an index key, then inserts
// them in a second step. Units that the survey reports as orphans are only noted for SweepOrphans.
int statfile_t::RebuildIndex() {
  WriteWordIgnoringFailure(kIndexOffsetField, 0);
  index_offset_ = 0;
  ResetIndex(kDefaultBuckets);
  record_count_ = key_count_ = 0;
  // A record a dead writer left half-written is left out here and freed by the next writer, so
  // that every record written whole stays reachable.
  std::map<std::uint32_t, std::pair<LearningRecord, std::string>> read;
  const UnitSurvey survey = SurveyUnits(
      unit_count_, [this](std::uint32_t u) { return RawUnitState(u); },
      [&](std::uint32_t first, std::vector<std::uint32_t>& chain) {
        LearningRecord record;
        std::string key;
        if (ReadRecord(first, record, &chain) != kOk || !StatisticsIndexKey(record.texts[0], key))
          return false;
        read.emplace(first, std::make_pair(std::move(record), std::move(key)));
        return true;
      });
  for (std::uint32_t first : survey.records) {
    auto& [record, key] = read.at(first);
    int status = InsertIntoIndex(key, record, false, false);
    if (status != kOk) return status;
    // Counted here because WriteRecord, which counts added records, is not called on this path.
    ++record_count_;
  }
  orphans_ = survey.orphans;
  have_index_ = true;
  return kOk;
}

// Freeing writes to the file, so this is work for a holder of the write lock. The blocks are
// withdrawn first because the bitmap is about to change.
void statfile_t::SweepOrphans() {
  if (orphans_.empty()) return;
  InvalidateBlocks();
  for (std::uint32_t u : orphans_)
    if (u < unit_count_) FreeUnit(u);
  orphans_.clear();
}

void statfile_t::CountRecoverableUnits() {
  std::uint32_t count = 0;
  for (std::uint32_t u = 1; u < unit_count_; ++u) {
    Unit unit;
    // An unreadable state skips the unit and does not end the count, since this runs during
    // recovery.
    if (ReadUnit(u, unit) != kOk) continue;
    if (unit.State() == kFirst && unit.Word(4) == 0) ++count;
  }
  recovery_count_ = count;
  WriteWordIgnoringFailure(kRecoveryCountField, count);
}

// --- lock hooks --------------------------------------------------------------------------------

void statfile_t::SyncAfterReadLock() {
  // What other processes wrote must be read from the file, not from our buffer.
  file_.DropBuffer();
  file_.SetBufferSize(kUnitSize);
  std::uint32_t counter = ReadWord(kChangeCounterField);
  // An equal counter means that bitmap and index in memory still match the file. Otherwise both
  // are dropped and loaded again.
  if (counter != change_counter_) have_bitmap_ = have_index_ = false;
  if (have_bitmap_ && have_index_) return;
  // Replaces the remembered counter until loading has finished, so that after a failure on the way
  // the old value is not taken for a match.
  change_counter_ = 0xFFFFFFFFu;
  orphans_.clear();
  // The unit count must be fresh before the blocks are read, since both are checked against it.
  int status = ReadHeader();
  if (status == kOk) status = ReadUnitCount();
  if (status != kOk) throw static_cast<std::uint16_t>(status);
  try {
    status = ReadBitmap();
    if (status != kOk) throw static_cast<std::uint16_t>(status);
    status = ReadIndex();
    if (status != kOk) throw static_cast<std::uint16_t>(status);
  } catch (...) {
    // Recovery: whatever failed, the blocks are read again or rebuilt from the units.
    have_bitmap_ = have_index_ = false;
    file_.ClearError();
    CountRecoverableUnits();
    bool ok = false;
    // Each block gets its own second try. If only the index is damaged, the bitmap is loaded as
    // stored and just the index is rebuilt.
    try {
      ok = ReadBitmap() == kOk;
    } catch (const FileException&) {
      file_.ClearError();
    }
    if (!ok && (status = RebuildBitmap()) != kOk) throw static_cast<std::uint16_t>(status);
    ok = false;
    try {
      ok = ReadIndex() == kOk;
    } catch (const FileException&) {
      file_.ClearError();
    }
    if (!ok && (status = RebuildIndex()) != kOk) throw static_cast<std::uint16_t>(status);
  }
  // Remembered only now, when bitmap and index are both in place.
  change_counter_ = ReadWord(kChangeCounterField);
}

// The bitmap must come first because writing it withdraws the index. After an added record both
// offsets are 0 and the counter rises by 2. After a mere change of value it stays, and other
// processes keep their index.
void statfile_t::FlushBeforeWriteUnlock() {
  if (bitmap_offset_ == 0) {
    WriteBitmap();
    ++change_counter_;
  }
  if (index_offset_ == 0) {
    WriteIndex();
    ++change_counter_;
  }
  // Written after the blocks, so a new counter value announces blocks that are already in the
  // file.
  WriteWord(kChangeCounterField, change_counter_);
  if (FlushToDisk(file_) != 0) RaiseFileError(label_);
}

// --- values ------------------------------------------------------------------------------------

void statfile_t::LookupValues(const LearningKey& key, std::uint32_t& mark, std::uint32_t& count) {
  FileLockSet guard(this);
  std::uint32_t found_mark = 0, found_count = 0;
  // The walk does not stop at a match, so if several records had the same key, the last in index
  // order would count.
  int status = ForEachRecord(key.headword, [&](const LearningRecord& r) {
    if (RecordHasKey(r, key)) {
      found_mark = r.mark;
      found_count = r.count;
    }
    return 0;
  });
  // A headword too long for a key cannot have been stored, so it reads as 0 and 0 and is no error.
  if (status != kOk && status != kKeyTooLong) throw static_cast<std::uint16_t>(status);
  mark = status == kOk ? found_mark : 0;
  count = status == kOk ? found_count : 0;
}

// Finds the record and stores the values under one pair of locks, so the unit number found stays
// valid until it is used. A headword too long for a key is silently passed over.
void statfile_t::UpdateValues(const LearningKey& key, std::uint32_t mark, std::uint32_t count) {
  FileLockSet read(this);
  FileLockSet write(this, LockKind::kWrite);
  std::uint32_t stored_mark = 0, stored_count = 0, unit = 0;
  bool matched = false;
  int status = ForEachRecord(key.headword, [&](const LearningRecord& r) {
    if (RecordHasKey(r, key)) {
      matched = true;
      stored_mark = r.mark;
      stored_count = r.count;
      unit = r.first_unit;
    }
    return 0;
  });
  if (status != kOk && status != kKeyTooLong) throw static_cast<std::uint16_t>(status);
  if (status == kKeyTooLong) return;
  // Called after the walk and not from the callback, where a removal would end the enumeration
  // with kChangedDuringEnumeration.
  Store(matched, unit, stored_mark, stored_count, key, mark, count);
  // Ending the guards here lets a failed flush at the write unlock reach the caller.
  write.ReleaseAllWrite();
  read.ReleaseAll();
}

// Mark and count both 0 are kept as no record at all, which LookupValues reads as the same values:
// an existing record is removed and a missing one is not created.
void statfile_t::Store(bool matched, std::uint32_t unit, std::uint32_t stored_mark,
                       std::uint32_t stored_count, const LearningKey& key, std::uint32_t mark,
                       std::uint32_t count) {
  int status = kOk;
  if (matched) {
    if (mark == 0 && count == 0) {
      status = RemoveRecord(unit);
    } else {
      // Only what differs is written: going from mark 2, count 5 to mark 2, count 6 rewrites the
      // count alone.
      if (mark != stored_mark) status = SetUnitValue(unit, true, mark);
      if (status == kOk && count != stored_count) status = SetUnitValue(unit, false, count);
    }
    if (status != kOk) throw static_cast<std::uint16_t>(status);
  } else if (mark != 0 || count != 0) {
    LearningRecord record;
    record.texts = {key.headword, key.symbol, key.forms, key.kind, std::string()};
    record.count = count;
    record.mark = mark;
    // Duplicates are allowed because the record order ignores the kind text; otherwise a second
    // kind with the same headword, symbol and forms would be refused.
    status = AddRecord(record, false);
    if (status != kOk && status != kKeyTooLong) throw static_cast<std::uint16_t>(status);
  }
}

}  // namespace ej
