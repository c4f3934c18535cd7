// The record operations of ud_t: record text through unit chains, the key index's bucket lists
// and record order, and the learned words of first units.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "engine/dictionary/base/big_endian.h"
#include "engine/dictionary/base/file_lock.h"
#include "engine/dictionary/model/headword_compare.h"
#include "engine/dictionary/user/user_dict_file.h"

namespace ej {
namespace {

// The largest entry of kRecordStringLimits, used by the reader as one bound for all six strings.
constexpr std::size_t kLongestRecordString = 1039;
// Reader and writer share these two sizes, so a record's byte stream is cut at the same places by
// both: after 32 bytes, then 88, then 144.
constexpr std::size_t kFirstUnitTextBytes = 32;
constexpr std::size_t kContinuationTextBytes = 56;

[[noreturn]] void ThrowStatus(UDStatus status) { throw status; }

// strcmp stops at a NUL, which suits record texts: AddRecord strips NULs and the reader ends a
// string at one.
int PlainCompare(const std::string& a, const std::string& b) {
  return std::strcmp(a.c_str(), b.c_str()) < 0 ? -1 : (a == b ? 0 : 1);
}

// Record order inside a key node: headword, part of speech and Japanese under the headword
// comparison, then the same three as plain bytes.
int CompareRecords(const udrec_t& a, const udrec_t& b) {
  // All three fields are compared this way before any plain byte comparison, so a difference in
  // the Japanese under HeadwordCompare outranks a mere byte difference in the headword.
  for (std::size_t i = 0; i < 3; ++i) {
    if (const int c = HeadwordCompare(a.text[i].c_str(), b.text[i].c_str()); c != 0) {
      return c;
    }
  }
  // Reached when HeadwordCompare finds no difference. A final 0 thus means that these three
  // strings are byte for byte the same; case frame, flag letters and particle key play no part in
  // order or in duplicate detection.
  for (std::size_t i = 0; i < 3; ++i) {
    if (const int c = PlainCompare(a.text[i], b.text[i]); c != 0) {
      return c;
    }
  }
  return 0;
}

}  // namespace

// --- reading records ---------------------------------------------------------------------------

UDStatus ud_t::ReadRecord(std::uint32_t firstUnit, udrec_t& out) {
  return ReadRecordChain(firstUnit, out, nullptr);
}

// A bad starting unit throws, while a chain that breaks off later returns a status and leaves
// `out` and `chain` partly filled, so callers must test the status before using either.
UDStatus ud_t::ReadRecordChain(std::uint32_t firstUnit, udrec_t& out, std::vector<std::uint32_t>* chain) {
  // Unit 0 holds the unit count, so it can never start a record.
  if (firstUnit == 0 || firstUnit >= unitCount_) {
    throw UserDictionaryFileCorrupt();
  }
  UnitHeader unit = ReadUnit(firstUnit);
  if (unit.state != kFirstUnit) {
    throw UserDictionaryFileCorrupt();
  }
  out = udrec_t();
  out.firstUnit = firstUnit;
  out.useCounter = unit.useCounter;
  out.word12 = unit.word12;
  out.previousLink = unit.previousLink;
  out.nextLink = unit.nextLink;
  if (chain != nullptr) {
    chain->assign(1, firstUnit);
  }
  std::size_t available = kFirstUnitTextBytes;
  std::size_t pos = 0;
  std::uint32_t unitsRead = 1;
  for (std::string& text : out.text) {
    for (;;) {
      // The next unit is fetched only when another byte is needed, so strings may cross unit
      // borders and a record that exactly fills a unit asks for no further one.
      if (pos == available) {
        // A chain can hold each unit once; more steps mean a cycle.
        if (unit.next == 0 || unit.next >= unitCount_ || ++unitsRead > unitCount_) {
          return ud_status::kShortOrInconsistent;
        }
        const std::uint32_t next = unit.next;
        unit = ReadUnit(next);
        if (unit.state != kContinuationUnit) {
          return ud_status::kShortOrInconsistent;
        }
        if (chain != nullptr) {
          chain->push_back(next);
        }
        available = kContinuationTextBytes;
        pos = 0;
      }
      const char c = static_cast<char>(unit.data[pos++]);
      if (c == '\0') {
        break;
      }
      // Tested after the NUL check, so a string of exactly 1,039 bytes passes and the 1,040th byte
      // fails.
      if (text.size() == kLongestRecordString) {
        return ud_status::kShortOrInconsistent;
      }
      text.push_back(c);
    }
  }
  // The empty seventh string may open one more unit; it belongs to the chain.
  if (chain != nullptr) {
    // This tail is followed leniently: a link that is out of range or leads to another kind of
    // unit just ends the list. The size test stops a cycle.
    std::uint32_t next = unit.next;
    while (next != 0 && next < unitCount_ && chain->size() <= unitCount_ &&
           ReadUnitState(next) == kContinuationUnit) {
      chain->push_back(next);
      next = ReadUnit(next).next;
    }
  }
  return ud_status::kOk;
}

// --- the key index -----------------------------------------------------------------------------

const UserDictKeyNode* ud_t::FindKeyNode(const std::string& key) const {
  // Nodes stand in ascending HeadwordCompare order, so the first greater key proves the sought one
  // absent. The returned pointer holds until RemoveRecord erases the node with its last record.
  for (const UserDictKeyNode& node : buckets_[UserDictBucketOf(key)]) {
    const int c = HeadwordCompare(node.key.c_str(), key.c_str());
    if (c == 0) {
      return &node;
    }
    if (c > 0) {
      break;
    }
  }
  return nullptr;
}

UserDictKeyNode* ud_t::SearchBucket(BucketList& list, const std::string& key, BucketList::iterator* before) {
  // Starting before the first node lets insert_after put a new node at the front, or into an empty
  // bucket.
  auto previous = list.before_begin();
  for (auto it = list.begin(); it != list.end(); previous = it++) {
    const int c = HeadwordCompare(it->key.c_str(), key.c_str());
    if (c == 0) {
      return &*it;
    }
    // `previous` is now the last node with a smaller key; inserting after it keeps the bucket
    // sorted, which the early exits here and in FindKeyNode rely on.
    if (c > 0) {
      break;
    }
  }
  *before = previous;
  return nullptr;
}

std::size_t ud_t::InsertPosition(const UserDictKeyNode& node, const udrec_t& record, bool* equal) {
  *equal = false;
  // The index keeps only unit numbers, so each listed record is read from the file until one is
  // not smaller than the new one. The cost grows with the number of records under the key.
  for (std::size_t i = 0; i < node.units.size(); ++i) {
    udrec_t listed;
    if (const UDStatus status = ReadRecord(node.units[i], listed); status != ud_status::kOk) {
      ThrowStatus(status);
    }
    const int c = CompareRecords(listed, record);
    if (c >= 0) {
      *equal = c == 0;
      return i;
    }
  }
  return node.units.size();
}

// Files a record that already has its units. It leaves recordCount_ alone, unlike AddRecord.
void ud_t::InsertIntoIndex(const udrec_t& record, const std::string& key) {
  BucketList& list = buckets_[UserDictBucketOf(key)];
  BucketList::iterator before;
  UserDictKeyNode* node = SearchBucket(list, key, &before);
  if (node == nullptr) {
    list.insert_after(before, UserDictKeyNode{key, {record.firstUnit}});
    ++nodeCount_;
    return;
  }
  // A unit listed twice would make VisitRecordsWithKey deliver its record twice.
  if (std::find(node->units.begin(), node->units.end(), record.firstUnit) != node->units.end()) {
    return;
  }
  // The result is not used: the record is already stored, so an identical one is listed beside its
  // twin.
  bool equal = false;
  const std::size_t pos = InsertPosition(*node, record, &equal);
  node->units.insert(node->units.begin() + static_cast<std::ptrdiff_t>(pos), record.firstUnit);
}

// --- changing records --------------------------------------------------------------------------

void ud_t::WriteRecordUnits(udrec_t& record) {
  std::string bytes;
  for (const std::string& text : record.text) {
    bytes.append(text);
    bytes.push_back('\0');
  }
  // This byte can cost a unit: texts of 26 bytes with their six NULs fill the 32 bytes of the
  // first unit, and this NUL opens a continuation unit. ReadRecordChain collects that unit at its
  // end.
  bytes.push_back('\0');

  const std::uint32_t first = AllocateUnit();
  std::uint32_t current = first;
  UnitHeader header;
  header.state = kFirstUnit;
  header.useCounter = record.useCounter;
  header.word12 = record.word12;
  header.previousLink = record.previousLink;
  header.nextLink = record.nextLink;
  std::size_t capacity = kFirstUnitTextBytes;
  std::size_t fill = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A unit is written only once its successor is allocated, because its `next` word must name
    // it. A stream of 120 bytes takes three units, filled with 32, 56 and 32 bytes.
    if (fill == capacity) {
      const std::uint32_t next = AllocateUnit();
      header.next = next;
      WriteUnit(current, header);
      current = next;
      // Clears the data as well, so bytes of the previous unit do not remain behind the end of the
      // last one.
      header = UnitHeader();
      header.state = kContinuationUnit;
      capacity = kContinuationTextBytes;
      fill = 0;
    }
    header.data[fill++] = static_cast<unsigned char>(bytes[i]);
  }
  header.next = 0;
  WriteUnit(current, header);
  // Unit 0 stores the unit count, so it must follow when the allocations extended the unit area.
  if (unitCountGrew_) {
    RewriteUnitZero();
  }
  record.firstUnit = first;
}

// Changes the caller's record: overlong strings are cut, NULs are removed, and firstUnit is set on
// success.
UDStatus ud_t::AddRecord(udrec_t& record, bool refuseDuplicate) {
  for (std::size_t i = 0; i < record.text.size(); ++i) {
    if (record.text[i].size() > kRecordStringLimits[i]) {
      record.text[i].resize(kRecordStringLimits[i]);
    }
    // A NUL would end the stored string early and shift every later one.
    record.text[i].erase(std::find(record.text[i].begin(), record.text[i].end(), '\0'), record.text[i].end());
  }
  // Tested after the NULs are gone, so a headword made only of NULs counts as empty, and before
  // the marks, so this refusal leaves the file untouched.
  if (record.text[0].empty()) {
    return ud_status::kEmpty;
  }
  MarkBitmapInvalid();
  MarkKeyIndexInvalid();
  const std::optional<std::string> key = MakeUserDictKey(record.text[0]);
  // The key covers the first token only; the second test refuses an overlong token further on in
  // the headword.
  if (!key || HeadwordHasLongToken(record.text[0])) {
    return ud_status::kTooLong;
  }
  if (visitDepth_ > 0) {
    changedDuringVisit_ = true;
  }
  BucketList& list = buckets_[UserDictBucketOf(*key)];
  BucketList::iterator before;
  if (UserDictKeyNode* node = SearchBucket(list, *key, &before)) {
    bool equal = false;
    // Without refuseDuplicate an equal record is accepted and goes in front of its twin.
    const std::size_t pos = InsertPosition(*node, record, &equal);
    if (equal && refuseDuplicate) {
      return ud_status::kDuplicate;
    }
    // Units come first because they supply the number to be listed. If writing throws, the node's
    // list is still unchanged.
    WriteRecordUnits(record);
    node->units.insert(node->units.begin() + static_cast<std::ptrdiff_t>(pos), record.firstUnit);
  } else {
    WriteRecordUnits(record);
    list.insert_after(before, UserDictKeyNode{*key, {record.firstUnit}});
    ++nodeCount_;
  }
  ++recordCount_;
  return ud_status::kOk;
}

// Expects a first unit already checked by the caller, as RemoveRecord does through ReadRecord.
// When it throws, the units freed so far stay freed.
void ud_t::FreeChain(std::uint32_t firstUnit) {
  std::uint32_t unit = firstUnit;
  for (std::uint32_t steps = 0; unit != 0; ++steps) {
    if (steps >= unitCount_) {
      ThrowStatus(ud_status::kShortOrInconsistent);
    }
    // The copy is taken before FreeUnit, since the link to the next unit is still needed
    // afterwards.
    const UnitHeader header = ReadUnit(unit);
    if (unit != firstUnit && header.state != kContinuationUnit) {
      ThrowStatus(ud_status::kShortOrInconsistent);
    }
    FreeUnit(unit);
    unit = header.next;
    if (unit >= unitCount_) {
      ThrowStatus(ud_status::kShortOrInconsistent);
    }
  }
}

UDStatus ud_t::RemoveRecord(std::uint32_t firstUnit) {
  udrec_t record;
  // Read before anything is marked: the stored headword gives the key, and a damaged record is
  // returned as a status with nothing changed. Records linked to this one keep their links as they
  // are.
  if (const UDStatus status = ReadRecord(firstUnit, record); status != ud_status::kOk) {
    return status;
  }
  const std::optional<std::string> key = MakeUserDictKey(record.text[0]);
  MarkBitmapInvalid();
  MarkKeyIndexInvalid();
  if (visitDepth_ > 0) {
    changedDuringVisit_ = true;
  }
  if (key) {
    BucketList& list = buckets_[UserDictBucketOf(*key)];
    BucketList::iterator before;
    if (UserDictKeyNode* node = SearchBucket(list, *key, &before)) {
      auto& units = node->units;
      // The number leaves the index before the units are freed, so the index does not list a freed
      // unit even if FreeChain throws.
      units.erase(std::remove(units.begin(), units.end(), firstUnit), units.end());
      if (units.empty()) {
        // `before` is only set when the search fails; find the node's predecessor.
        auto previous = list.before_begin();
        // A singly linked list can erase only after a predecessor, so the walk trails one node
        // behind. It ends because `node` came from this same list.
        for (auto it = list.begin(); &*it != node; previous = it++) {
        }
        list.erase_after(previous);
        --nodeCount_;
      }
    }
  }
  FreeChain(firstUnit);
  // Guards the unsigned count against wrapping below zero.
  if (recordCount_ > 0) {
    --recordCount_;
  }
  return ud_status::kOk;
}

// Delivers every record that shares the first token, so a visit for "take" also meets "take off"
// and the visitor must pick. A missing key, a full walk and a stop by a nonzero answer all return
// kOk.
UDStatus ud_t::VisitRecordsWithKey(const std::string& headword, const RecordVisitor& visitor) {
  const std::optional<std::string> key = MakeUserDictKey(headword);
  if (!key) {
    return ud_status::kTooLong;
  }
  const UserDictKeyNode* node = FindKeyNode(*key);
  if (node == nullptr) {
    return ud_status::kOk;
  }
  // Still set while an outer visit has yet to notice a change made by its visitor; a nested visit
  // begun after that change is refused.
  if (changedDuringVisit_) {
    return ud_status::kChangedDuringVisit;
  }
  // The visitor may change the node; the visit walks the units as they were.
  const std::vector<std::uint32_t> units = node->units;
  for (std::uint32_t unit : units) {
    udrec_t record;
    if (const UDStatus status = ReadRecord(unit, record); status != ud_status::kOk) {
      ThrowStatus(status);
    }
    // A depth above zero tells AddRecord and RemoveRecord that a visitor is calling them, so they
    // raise changedDuringVisit_.
    ++visitDepth_;
    int answer = 0;
    try {
      answer = visitor(record);
    } catch (...) {
      // Without this, the flag would outlive the failed visit and make the next one report a
      // change.
      changedDuringVisit_ = false;
      --visitDepth_;
      throw;
    }
    --visitDepth_;
    if (changedDuringVisit_) {
      // Only the outermost visit clears the flag. If a visitor at depth 2 adds a record, the inner
      // visit returns at depth 1 with the flag still set, so the outer one stops too and clears it
      // at depth 0.
      if (visitDepth_ == 0) {
        changedDuringVisit_ = false;
      }
      return ud_status::kChangedDuringVisit;
    }
    if (answer != 0) {
      break;
    }
  }
  return ud_status::kOk;
}

UDStatus ud_t::VisitRecord(std::uint32_t firstUnit, const RecordVisitor& visitor) {
  udrec_t record;
  if (const UDStatus status = ReadRecord(firstUnit, record); status != ud_status::kOk) {
    return status;
  }
  // The answer is ignored, as there is no next record to stop. visitDepth_ is not raised, so
  // changes made by this visitor alone do not set changedDuringVisit_.
  visitor(record);
  return ud_status::kOk;
}

UDStatus ud_t::UpdateRecordWord(std::uint32_t firstUnit, int which, std::uint32_t value) {
  if (firstUnit == 0 || firstUnit >= unitCount_) {
    throw UserDictionaryFileCorrupt();
  }
  // The whole unit is read and written back around one changed word, which keeps its text and
  // chain link. Neither key nor unit state changes, so bitmap and key index need no marking.
  UnitHeader header = ReadUnit(firstUnit);
  if (header.state != kFirstUnit) {
    throw UserDictionaryFileCorrupt();
  }
  switch (which) {
    case 1:
      if (header.useCounter < kUseCounterLimit) {
        // Summed in 64 bits and capped at 4,294,967,295, so a large value cannot wrap the counter
        // round to a small one.
        const std::uint64_t sum = static_cast<std::uint64_t>(header.useCounter) + value;
        header.useCounter = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
      }
      break;
    case 3:
      header.previousLink = value;
      break;
    case 4:
      header.nextLink = value;
      break;
    case 5:
      header.useCounter = value;
      break;
    case 6:
      header.word12 = value;
      break;
    default:
      break;
  }
  WriteUnit(firstUnit, header);
  return ud_status::kOk;
}

// --- words of first units ----------------------------------------------------------------------

namespace {
constexpr std::uint32_t kWordOffsets[] = {8, 12, 16, 20};
}

std::uint32_t ud_t::ReadUnitWord8(std::uint32_t unit) {
  // Taken before the range test, because the first read use may reload the caches and with them
  // unitCount_. A unit that starts no record reads as 0, the same as a stored 0.
  FileLockSet use(this);
  return unit != 0 && unit < unitCount_ && ReadUnitState(unit) == kFirstUnit ? ReadUnit(unit).useCounter : 0;
}

std::uint32_t ud_t::ReadUnitWord12(std::uint32_t unit) {
  FileLockSet use(this);
  return unit != 0 && unit < unitCount_ && ReadUnitState(unit) == kFirstUnit ? ReadUnit(unit).word12 : 0;
}

// Takes no lock use of its own, unlike the readers of words 8 and 12, so the caller must hold one;
// the same goes for ReadUnitWord20.
std::uint32_t ud_t::ReadUnitWord16(std::uint32_t unit) {
  return unit != 0 && unit < unitCount_ && ReadUnitState(unit) == kFirstUnit ? ReadUnit(unit).previousLink
                                                                             : 0;
}

std::uint32_t ud_t::ReadUnitWord20(std::uint32_t unit) {
  return unit != 0 && unit < unitCount_ && ReadUnitState(unit) == kFirstUnit ? ReadUnit(unit).nextLink : 0;
}

// A counter whose buffered bytes never reach the file must not pass for written.
void ud_t::FlushLearnedWord() {
  // Cleared so that a failure which sets no errno is not reported with a stale number.
  errno = 0;
  if (stream_.Flush() != 0) {
    RaiseFileErrorFor(kUserDictionaryErrorName, errno);
  }
}

void ud_t::WriteUnitWord8(std::uint32_t unit, std::uint32_t value) {
  FileLockSet use(this);
  // A wrong unit throws here, where the matching reader returns 0: at this offset other kinds of
  // unit hold no use counter.
  if (unit == 0 || unit >= unitCount_ || ReadUnitState(unit) != kFirstUnit) {
    throw UserDictionaryFileCorrupt();
  }
  // Writes the single word, not the whole unit, so the record's other words are left alone. The
  // flush follows while `use` still holds the lock.
  WriteWordAt(UnitOffset(unit) + kWordOffsets[0], value);
  FlushLearnedWord();
}

void ud_t::WriteUnitWord12(std::uint32_t unit, std::uint32_t value) {
  FileLockSet use(this);
  if (unit == 0 || unit >= unitCount_ || ReadUnitState(unit) != kFirstUnit) {
    throw UserDictionaryFileCorrupt();
  }
  WriteWordAt(UnitOffset(unit) + kWordOffsets[1], value);
  FlushLearnedWord();
}

std::uint32_t ud_t::BaseRecordOf(std::uint32_t firstUnit) {
  std::uint32_t unit = firstUnit;
  for (std::uint32_t steps = 0; steps < unitCount_; ++steps) {
    const std::uint32_t previous = ReadUnitWord16(unit);
    // A zero link marks the base; a link to itself, out of range or to another kind of unit ends
    // the walk at the last good record. With links 9 to 5 to 2 and none from 2, the result is 2.
    if (previous == 0 || previous == unit || previous >= unitCount_ ||
        ReadUnitState(previous) != kFirstUnit) {
      return unit;
    }
    unit = previous;
  }
  return unit;
}

}  // namespace ej
