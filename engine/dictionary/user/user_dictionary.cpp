/*
 * Presents one user dictionary file object as a dictionary of entries. Exact lookup goes through
 * the key index, while prefix lookup and the iterators walk the units in order; all of them end in
 * BuildEntry, which gathers the records sharing a headword. Facilities are handed out by name and
 * stay owned by the dictionary, most of them made on first request. They work on the same file
 * object, so they must be destroyed before it.
 */
#include "engine/dictionary/user/user_dictionary.h"

#include <algorithm>

#include "engine/dictionary/base/file_lock.h"
#include "engine/dictionary/facilities/lookup_facilities.h"
#include "engine/dictionary/model/generic_iterator_reps.h"
#include "engine/dictionary/model/headword_compare.h"
#include "engine/dictionary/model/model_exceptions.h"
#include "engine/dictionary/user/ud_statistics.h"
#include "engine/dictionary/user/user_entry.h"
#include "engine/dictionary/user/user_groups.h"

namespace ej {
namespace {

// The length test comes first, so a headword shorter than the key is never a match.
bool BeginsWith(const std::string& headword, const std::string& key) {
  return headword.size() >= key.size() && HeadwordCompareN(headword.c_str(), key.c_str(), key.size()) == 0;
}

// Gives each facility class a maker of the same signature, so that GetInterface can keep them in
// one table of function pointers.
template <class Facility>
DictionaryInterface_* MakeLookupFacility(DictionaryRep_<Entry_EX>* rep) {
  return new Facility(rep);
}

}  // namespace

DictionaryRep_EJ_35UserDict::DictionaryRep_EJ_35UserDict(int fd, bool writable)
    : DictionaryRep_EX(kUserDictionaryKindCode), writable_(writable), stream_(fd, writable) {
  stream_.SetBufferSize(0);
  ud_ = std::make_unique<ud_t>(stream_);
  if (writable) {
    // This hands the file object to the facility, so it must come after ud_ is made.
    SwitchStatistics(true);
  }
}

// The order matters: the in-order facility was given the address of the groups, the facilities use
// the file object, and the file object works on the stream. Each goes before what it depends on.
DictionaryRep_EJ_35UserDict::~DictionaryRep_EJ_35UserDict() {
  inOrder_.reset();
  groups_.reset();
  statistics_.reset();
  lookupFacilities_.clear();
  ud_.reset();
  stream_.Close();
}

// Refused even when the file was opened writable, as are AddEntry and RemoveEntry.
void DictionaryRep_EJ_35UserDict::SetStamp(const DictionaryStamp&) {
  throw NotSupportedOnDictionary<Dictionary_EX>(Dictionary_EX(this));
}

Entry_EX DictionaryRep_EJ_35UserDict::AddEntry(const std::string&) {
  throw NotSupportedOnDictionary<Dictionary_EX>(Dictionary_EX(this));
}

void DictionaryRep_EJ_35UserDict::RemoveEntry(const Entry_EX&) {
  throw NotSupportedOnDictionary<Dictionary_EX>(Dictionary_EX(this));
}

Entry_EX DictionaryRep_EJ_35UserDict::BuildEntry(const udrec_t& record) {
  std::vector<std::uint32_t> units;
  if (const std::optional<std::string> key = MakeUserDictKey(FirstTokenEnd(record.text[0], 81))) {
    if (const UserDictKeyNode* node = ud_->FindKeyNode(*key)) {
      // Works on a copy of the list, so the loop does not depend on the index node staying
      // unchanged while records are read.
      const std::vector<std::uint32_t> listed = node->units;
      for (std::uint32_t unit : listed) {
        udrec_t other;
        if (const UDStatus status = ud_->ReadRecord(unit, other); status != ud_status::kOk) {
          throw status;
        }
        // If units 4, 9 and 12 are listed under the key and 9 has another headword, the entry gets
        // 4 and 12.
        if (other.text[0] == record.text[0]) {
          units.push_back(unit);
        }
      }
    }
  }
  // A record the index does not list still makes an entry of its own.
  if (std::find(units.begin(), units.end(), record.firstUnit) == units.end()) {
    units.push_back(record.firstUnit);
  }
  return Entry_EX(new EntryRep_EJ_35UserDict(this, ud_.get(), std::move(units)));
}

Entry_EX DictionaryRep_EJ_35UserDict::BuildEntryOfUnit(std::uint32_t firstUnit) {
  udrec_t record;
  if (const UDStatus status = ud_->ReadRecord(firstUnit, record); status != ud_status::kOk) {
    throw status;
  }
  return BuildEntry(record);
}

ForwardIterator<Entry_EX> DictionaryRep_EJ_35UserDict::Lookup(const char* key, std::size_t length,
                                                              MaybeAnyLongerCallback* callback) {
  // Held until return, so it spans both the visit and the building of the entries.
  FileLockSet use(ud_.get());
  const std::string wanted(key, length);
  std::vector<udrec_t> matches;
  // A key whose first token cannot be a key gives no entries: the status is not an error here.
  ud_->VisitRecordsWithKey(wanted, [&](const udrec_t& record) {
    // The callback hears of each visited record that begins with the key, an exact match included,
    // before the full comparison drops the longer ones.
    if (callback != nullptr && BeginsWith(record.text[0], wanted)) {
      callback->MaybeAnyLonger();
    }
    if (HeadwordCompare(record.text[0].c_str(), wanted.c_str()) != 0) {
      return 0;
    }
    // Two records with identical headwords would otherwise give the same entry twice, since
    // BuildEntry already collects both. Headwords that compare equal but differ in their bytes
    // stay separate entries.
    const bool seen = std::any_of(matches.begin(), matches.end(),
                                  [&](const udrec_t& m) { return m.text[0] == record.text[0]; });
    if (!seen) {
      matches.push_back(record);
    }
    return 0;
  });
  std::vector<Entry_EX> entries;
  for (const udrec_t& record : matches) {
    entries.push_back(BuildEntry(record));
  }
  return MakeVectorIterator<Entry_EX>(std::move(entries));
}

// Scans the units instead of using the key index and makes one entry per matching record: a
// headword stored in three records comes back three times, each time with all three.
ForwardIterator<Entry_EX> DictionaryRep_EJ_35UserDict::LookupPrefix(const std::string& key) {
  FileLockSet use(ud_.get());
  std::vector<Entry_EX> entries;
  for (std::uint32_t unit = 1; unit < ud_->UnitCount(); ++unit) {
    udrec_t record;
    // A unit that cannot be read is skipped and the scan goes on. BuildEntry is outside this
    // block, so its failures reach the caller.
    try {
      if (ud_->ReadUnitState(unit) != ud_t::kFirstUnit || ud_->ReadRecord(unit, record) != ud_status::kOk) {
        continue;
      }
    } catch (...) {
      continue;
    }
    if (BeginsWith(record.text[0], key)) {
      entries.push_back(BuildEntry(record));
    }
  }
  return MakeVectorIterator<Entry_EX>(std::move(entries));
}

UD35EntryGroupInterface_EJ& DictionaryRep_EJ_35UserDict::Groups() {
  if (!groups_) {
    groups_ = std::make_unique<UD35EntryGroupInterface_EJ>(this);
  }
  return *groups_;
}

// Switching off deletes the facility, so a pointer obtained earlier must not be used afterwards.
UDStatisticsInterface* DictionaryRep_EJ_35UserDict::SwitchStatistics(bool on) {
  if (!on) {
    statistics_.reset();
  } else if (!statistics_) {
    statistics_ = std::make_unique<UDStatisticsInterface>(ud_.get());
  }
  return statistics_.get();
}

// The caller must not delete the result. Null means an unknown name, or the learning facility
// while statistics are off.
DictionaryInterface_* DictionaryRep_EJ_35UserDict::GetInterface(const std::string& name) {
  if (name == kUDEntryGroupInterfaceName) {
    return &Groups();
  }
  if (name == kLearningInterfaceName) {
    return statistics_.get();
  }
  using Maker = DictionaryInterface_* (*)(DictionaryRep_<Entry_EX>*);
  const std::pair<std::string_view, Maker> lookups[] = {
      {kGrammaticalFormWordsInterfaceName, &MakeLookupFacility<GrammaticalFormWordsInterface_Lookup>},
      {kLowerCaseWordsInterfaceName, &MakeLookupFacility<LowerCaseWordsInterface_Lookup>},
      {kCanUseUpPeriodInterfaceName, &MakeLookupFacility<CanUseUpPeriodInterface_Lookup>},
      {kSingleWordsWithPeriodsInterfaceName, &MakeLookupFacility<SingleWordsWithPeriodsInterface_Lookup>},
  };
  for (const auto& [facilityName, make] : lookups) {
    if (name != facilityName) {
      continue;
    }
    // The two vectors run in parallel: the name at index i belongs to the facility at index i.
    // Growth moves only the owning pointers, so facilities already handed out keep their
    // addresses.
    for (std::size_t i = 0; i < lookupFacilityNames_.size(); ++i) {
      if (lookupFacilityNames_[i] == name) {
        return lookupFacilities_[i].get();
      }
    }
    lookupFacilities_.emplace_back(make(this));
    lookupFacilityNames_.push_back(name);
    return lookupFacilities_.back().get();
  }
  if (name == kInOrderDictionaryIteratorInterfaceName) {
    if (!inOrder_) {
      inOrder_ = std::make_unique<Dict_UD35_InOrderDictionaryIteratorInterface>(this, &Groups());
    }
    return inOrder_.get();
  }
  if (name == kUserDictionaryLockingInterfaceName) {
    return ud_.get();
  }
  return nullptr;
}

BidirectionalIterator<Entry_EX> DictionaryRep_EJ_35UserDict::Begin() {
  return BidirectionalIterator<Entry_EX>(new EntryIteratorRep_Entry_EJ_35UserDict(this));
}

// Reaches the end by stepping through the whole file, so the cost grows with the number of units.
BidirectionalIterator<Entry_EX> DictionaryRep_EJ_35UserDict::End() {
  BidirectionalIterator<Entry_EX> it = Begin();
  while (!it.AtEnd()) {
    it.Advance();
  }
  return it;
}

BidirectionalIterator<Entry_EX> DictionaryRep_EJ_35UserDict::Find(const Entry_EX& entry) {
  BidirectionalIterator<Entry_EX> it = Begin();
  // The null test must come first, as the rep is dereferenced after it. An entry without a rep
  // matches nothing, and the result is the end.
  while (!it.AtEnd() && !(entry.Rep() != nullptr && it.Current().Rep()->IsSameEntry(*entry.Rep()))) {
    it.Advance();
  }
  return it;
}

Dictionary_EX OpenUserDictionary(int fd, bool writable) {
  if (fd < 0) {
    throw FileException("UserDictionary", 0);
  }
  return Dictionary_EX(new DictionaryRep_EJ_35UserDict(fd, writable));
}

// --- the entry iterator ------------------------------------------------------------------------

EntryIteratorRep_Entry_EJ_35UserDict::EntryIteratorRep_Entry_EJ_35UserDict(
    DictionaryRep_EJ_35UserDict* dictionary)
    : dictionary_(dictionary), ud_(&dictionary->File()), unit_(0) {
  // Taken before the first unit is read, so the search for the start already runs under the lock.
  ud_->AddReadLock();
  unit_ = NextFirstUnit(1);
}

EntryIteratorRep_Entry_EJ_35UserDict::EntryIteratorRep_Entry_EJ_35UserDict(
    const EntryIteratorRep_Entry_EJ_35UserDict& other)
    : BidirectionalIteratorRep_<Entry_EX>(),
      dictionary_(other.dictionary_),
      ud_(other.ud_),
      unit_(other.unit_) {
  // A copy takes its own use because each destructor drops one.
  ud_->AddReadLock();
}

EntryIteratorRep_Entry_EJ_35UserDict::~EntryIteratorRep_Entry_EJ_35UserDict() {
  // An exception leaving a destructor would end the program, so a failure to drop the lock is
  // swallowed.
  try {
    ud_->DropReadLock();
  } catch (...) {
  }
}

BidirectionalIteratorRep_<Entry_EX>* EntryIteratorRep_Entry_EJ_35UserDict::Clone() const {
  return new EntryIteratorRep_Entry_EJ_35UserDict(*this);
}

// Returns the first record start at or after `from`, or the unit count as the end. With 6 units
// and starts at 1 and 4, 2 gives 4 and 5 gives 6; a `from` beyond the count is also brought back
// to 6.
std::uint32_t EntryIteratorRep_Entry_EJ_35UserDict::NextFirstUnit(std::uint32_t from) const {
  std::uint32_t unit = std::max<std::uint32_t>(from, 1);
  while (unit < ud_->UnitCount() && ud_->ReadUnitState(unit) != ud_t::kFirstUnit) {
    ++unit;
  }
  return std::min(unit, ud_->UnitCount());
}

// Reads the file and builds a new entry on each call; a record that cannot be read raises its
// status.
Entry_EX EntryIteratorRep_Entry_EJ_35UserDict::Current() const {
  return dictionary_->BuildEntryOfUnit(unit_);
}

void EntryIteratorRep_Entry_EJ_35UserDict::Advance() {
  if (unit_ < ud_->UnitCount()) {
    unit_ = NextFirstUnit(unit_ + 1);
  }
}

// With 6 units and starts at 1 and 4, the end steps back to 4, then 1, then 0. Position 0 lies
// before the first record, and Advance from there finds unit 1 again.
void EntryIteratorRep_Entry_EJ_35UserDict::Retreat() {
  std::uint32_t unit = std::min(unit_, ud_->UnitCount());
  while (unit > 1) {
    --unit;
    if (ud_->ReadUnitState(unit) == ud_t::kFirstUnit) {
      unit_ = unit;
      return;
    }
  }
  unit_ = 0;
}

// Only positions are compared, so both iterators must belong to the same dictionary.
bool EntryIteratorRep_Entry_EJ_35UserDict::IsEqual(const BidirectionalIteratorRep_<Entry_EX>& other) const {
  const auto* same = dynamic_cast<const EntryIteratorRep_Entry_EJ_35UserDict*>(&other);
  return same != nullptr && same->unit_ == unit_;
}

// True when no record starts before the position, which includes position 0 and a dictionary
// without records.
bool EntryIteratorRep_Entry_EJ_35UserDict::AtBegin() const {
  for (std::uint32_t unit = 1; unit < unit_ && unit < ud_->UnitCount(); ++unit) {
    if (ud_->ReadUnitState(unit) == ud_t::kFirstUnit) {
      return false;
    }
  }
  return true;
}

// Searches again from the current position, so the answer follows the unit states and count as
// they are now.
bool EntryIteratorRep_Entry_EJ_35UserDict::AtEnd() const { return NextFirstUnit(unit_) >= ud_->UnitCount(); }

}  // namespace ej
