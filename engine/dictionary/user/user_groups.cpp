/*
 * Edits and browses a user dictionary as groups, a group being one word with its forms, stored as
 * up to five linked records. Construction reads the file into two headword-ordered maps, records_
 * for the readable records and groups_ for those that begin a group; later changes must keep file
 * and maps in step. Adding runs through StoreGroup, which validates and writes, and then
 * InsertGroup, which makes the group visible in groups_. Replacing stores the new group before it
 * removes the old one. The classes at the end present the order of groups_ as a sequence of
 * dictionary entries.
 */
#include "engine/dictionary/user/user_groups.h"

#include <algorithm>

#include "engine/dictionary/base/sjis.h"
#include "engine/dictionary/forms/form_rules.h"
#include "engine/dictionary/user/user_dict_tables.h"
#include "engine/dictionary/user/user_dictionary.h"
#include "engine/dictionary/user/user_entry.h"

namespace ej {
namespace {

// Equals the five form slots of a verb, the largest number FormSlotCount returns.
constexpr std::size_t kMaxGroupRecords = 5;
// Both this limit and the case-frame limit count bytes and are exclusive: Japanese of 1023 bytes
// passes, 1024 is refused.
constexpr std::size_t kJapaneseLimit = 1024;
constexpr std::size_t kCaseFrameLimit = 1040;
constexpr std::size_t kFormLimit = 255;

// Holds one read or write use of the lock for a scope. Uses nest: ReplaceGroup holds a write use
// while StoreGroup and RemoveGroup take their own, and ReadGroup takes a read use inside
// AddGroup's write use. The lock must therefore accept repeated uses by one holder.
class Use {
 public:
  Use(SimpleFileLock_& lock, bool write) : lock_(lock), write_(write) {
    write_ ? lock_.AddWriteLock() : lock_.AddReadLock();
  }
  // On a normal exit a failed unlock reaches the caller, hence noexcept(false). During unwinding a
  // second exception would end the process, so it is dropped. Comparing with the count saved at
  // construction, not with zero, keeps this right for a Use created while another exception is
  // already in flight.
  ~Use() noexcept(false) {
    if (std::uncaught_exceptions() > exceptions_) {
      try {
        Drop();
      } catch (...) {
      }
    } else {
      Drop();
    }
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

 private:
  void Drop() { write_ ? lock_.DropWriteLock() : lock_.DropReadLock(); }
  SimpleFileLock_& lock_;
  bool write_;
  int exceptions_ = std::uncaught_exceptions();
};

[[noreturn]] void Fail(UDStatus status) { throw status; }

// The slot matters only for nouns and verbs, and must lie below FormSlotCount(kind) because it
// indexes the table unchecked. Kind 4, verb type 0, slot 3 gives "VT_3RD".
const char* StoredName(int kind, int verbType, int prepositionType, int slot) {
  static constexpr const char* kVerbs[3][5] = {
      {"VT_INF", "VT_PAST", "VT_PASTP", "VT_3RD", "VT_GER"},
      {"VI_INF", "VI_PAST", "VI_PASTP", "VI_3RD", "VI_GER"},
      {"V_INF", "V_PAST", "V_PASTP", "V_3RD", "V_GER"},
  };
  switch (kind) {
    case 1:
      return "ADJ";
    case 2:
      return "ADV";
    case 3:
      return slot == 0 ? "N_SING" : "N_PLURAL";
    case 4:
      return verbType >= 0 && verbType <= 2 ? kVerbs[verbType][slot] : "";
    case 5:
      return "CONJ";
    case 6:
      return prepositionType == 0 ? "PREPADJ" : (prepositionType == 1 ? "PREPADV" : "");
    case 7:
      return "PP";
    default:
      return "";
  }
}

// Translates a group's kind to the numbering the form rules use, where kinds 1 and 7 share 0. The
// -1 for an unknown kind or preposition type makes StoreGroup refuse the group.
int GroupCaseFrameKind(const UDEntryGroupInfo_EX& info) {
  switch (info.kind) {
    case 1:
    case 7:
      return 0;
    case 2:
      return 1;
    case 3:
      return 2;
    case 4:
      return 3;
    case 5:
      return 4;
    case 6:
      return info.prepositionType == 0 ? 5 : (info.prepositionType == 1 ? 6 : -1);
    default:
      return -1;
  }
}

bool IsValidSjis(const std::string& text) {
  return SjisFirstInvalidChar(text.data(), text.data() + text.size()) == text.data() + text.size();
}

// Folds one record into the group. Called for the records in link order, it puts each form in its
// own slot, while shared fields such as the Japanese and the priority are overwritten and end with
// the last record's values. "N_SING" fills slot 0 and "N_PLURAL" slot 1 of the same info.
void ApplyRecord(UDEntryGroupInfo_EX& info, const udrec_t& r) {
  info.japanese = r.text[2];
  const char priority = r.text[4].empty() ? 'N' : r.text[4][0];
  info.priority = priority == 'A' ? 2 : (priority == 'P' ? 1 : 0);
  const std::string& name = r.text[1];
  int family = 0;
  int slot = 0;
  if (name == "ADJ") {
    info.kind = 1;
    info.forms[0] = r.text[0];
    info.caseFrame = r.text[3];
  } else if (name == "ADV") {
    info.kind = 2;
    info.forms[0] = r.text[0];
  } else if (name == "N_SING" || name == "N_PLURAL") {
    info.kind = 3;
    info.forms[name == "N_SING" ? 0 : 1] = r.text[0];
  } else if (VerbNameSlot(name, &family, &slot)) {
    info.kind = 4;
    info.verbType = family;  // 0 "VT_", 1 "VI_", 2 "V_"
    info.forms[static_cast<std::size_t>(slot)] = r.text[0];
    info.caseFrame = r.text[3];
    const UDParticle* particle = FindParticleByKey(r.text[5]);
    // A key missing from the table reads as the particle of the table's first row.
    info.particle = particle != nullptr ? particle->kana : UDParticleTable[0].kana;
  } else if (name == "CONJ") {
    info.kind = 5;
    info.forms[0] = r.text[0];
  } else if (name == "PREPADJ" || name == "PREPADV") {
    info.kind = 6;
    info.prepositionType = name == "PREPADJ" ? 0 : 1;
    info.forms[0] = r.text[0];
  } else if (name == "PP") {
    info.kind = 7;
    info.forms[0] = r.text[0];
    info.caseFrame = r.text[3];
  }
}

// The short comparison covers kind, Japanese and the forms that kind uses. The full one adds
// priority, the preposition type, and for verbs the frame, particle and verb type. Learned values
// count in neither, so use of a word does not make it a different group.
bool SameGroup(const UDEntryGroupInfo_EX& a, const UDEntryGroupInfo_EX& b, bool full) {
  if (a.kind != b.kind || a.japanese != b.japanese) {
    return false;
  }
  for (int i = 0; i < FormSlotCount(a.kind); ++i) {
    if (a.forms[static_cast<std::size_t>(i)] != b.forms[static_cast<std::size_t>(i)]) {
      return false;
    }
  }
  if (!full) {
    return true;
  }
  if (a.kind == 4 && (a.caseFrame != b.caseFrame || a.particle != b.particle || a.verbType != b.verbType)) {
    return false;
  }
  if (a.kind == 6 && a.prepositionType != b.prepositionType) {
    return false;
  }
  return a.priority == b.priority;
}

}  // namespace

int FormSlotCount(int kind) { return kind == 3 ? 2 : (kind == 4 ? 5 : 1); }

UD35EntryGroupInterface_EJ::UD35EntryGroupInterface_EJ(DictionaryRep_EJ_35UserDict* dictionary)
    : dictionary_(dictionary), ud_(&dictionary->File()) {
  ud_->AddReadLock();
  try {
    // Starts at 1 because 0 means "no record" in the links.
    for (std::uint32_t unit = 1; unit < ud_->UnitCount(); ++unit) {
      if (ud_->ReadUnitState(unit) != ud_t::kFirstUnit) {
        continue;
      }
      udrec_t record;
      if (ud_->ReadRecord(unit, record) != ud_status::kOk) {
        continue;  // left by a writer that died; the next writer frees it
      }
      records_.emplace(record.text[0], unit);
      // A record without a predecessor begins its group, so groups_ gets one element per group
      // while records_ also gets the other forms.
      if (record.previousLink == 0) {
        groups_.emplace(record.text[0], unit);
      }
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the read use has to be
    // given back here.
    ud_->DropReadLock();
    throw;
  }
}

UD35EntryGroupInterface_EJ::~UD35EntryGroupInterface_EJ() {
  records_.clear();
  groups_.clear();
  try {
    ud_->DropReadLock();
  } catch (...) {
  }
}

UDGroupIterator UD35EntryGroupInterface_EJ::At(UDHeadwordMap::iterator place) {
  return UDGroupIterator(new InOrderGroupIteratorRep_EJ_35UserDict(this, &groups_, place));
}

// An iterator of another class or another facility maps to end(), because places from different
// maps must not be compared or erased here. Callers treat that as "no group".
UDHeadwordMap::iterator UD35EntryGroupInterface_EJ::PlaceOf(const UDGroupIterator& group) {
  const auto* rep = dynamic_cast<const InOrderGroupIteratorRep_EJ_35UserDict*>(group.rep());
  if (rep == nullptr || rep->Facility() != this) {
    return groups_.end();
  }
  return rep->Place();
}

std::uint32_t UD35EntryGroupInterface_EJ::BaseUnitOf(const UDGroupIterator& group) {
  const auto* rep = dynamic_cast<const InOrderGroupIteratorRep_EJ_35UserDict*>(group.rep());
  return rep != nullptr && !rep->AtEnd() ? rep->Place()->second : 0;
}

// Follows the forward links from the base: 12 linking to 15 and 15 to 0 gives {12, 15}. A full
// group, a repeated unit, a unit outside the file or one that starts no record also ends the walk,
// so damaged links cannot make it endless.
std::vector<std::uint32_t> UD35EntryGroupInterface_EJ::GroupRecords(std::uint32_t baseUnit) {
  std::vector<std::uint32_t> units;
  std::uint32_t unit = baseUnit;
  while (unit != 0 && units.size() < kMaxGroupRecords &&
         std::find(units.begin(), units.end(), unit) == units.end() && unit < ud_->UnitCount() &&
         ud_->ReadUnitState(unit) == ud_t::kFirstUnit) {
    units.push_back(unit);
    unit = ud_->ReadUnitWord20(unit);
  }
  return units;
}

UDEntryGroupInfo_EX UD35EntryGroupInterface_EJ::ReadGroup(std::uint32_t baseUnit) {
  Use use(*ud_, false);
  UDEntryGroupInfo_EX info;
  const std::vector<std::uint32_t> units = GroupRecords(baseUnit);
  for (std::size_t k = 0; k < units.size(); ++k) {
    udrec_t record;
    if (const UDStatus status = ud_->ReadRecord(units[k], record); status != ud_status::kOk) {
      Fail(status);
    }
    ApplyRecord(info, record);
    // Learned values go by the record's place in the chain, not by form slot; StoreGroup writes
    // them back by the same count.
    info.learned[k] = {ud_->ReadUnitWord12(units[k]), ud_->ReadUnitWord8(units[k])};
  }
  return info;
}

// Several records can share a headword, so the unit number decides which element goes. The
// headword must be the key the record was entered under, or nothing is erased.
void UD35EntryGroupInterface_EJ::EraseRecordElement(std::uint32_t unit, const std::string& headword) {
  auto [first, last] = records_.equal_range(headword);
  for (auto it = first; it != last; ++it) {
    if (it->second == unit) {
      records_.erase(it);
      return;
    }
  }
}

// Checks the whole group before the first write, then stores one record per non-empty form and
// returns the unit of the first. It updates records_ but not groups_, so the caller has to follow
// with InsertGroup. Refusals are thrown as UDStatus values.
std::uint32_t UD35EntryGroupInterface_EJ::StoreGroup(const UDEntryGroupInfo_EX& info,
                                                     bool allowDefaultCaseFrame) {
  Use use(*ud_, true);
  // 1, 2: the Japanese.
  if (TrimSpacesSjis(info.japanese).empty() || info.japanese.size() >= kJapaneseLimit) {
    Fail(ud_status::kEmpty);
  }
  if (!IsValidSjis(info.japanese)) {
    Fail(ud_status::kInvalidSjis);
  }
  const int kind = GroupCaseFrameKind(info);
  if (kind < 0 || !HasFormRule(info.japanese, kind)) {
    Fail(ud_status::kCaseFrameRefused);
  }
  // 3: the case frame.
  std::string caseFrame = info.caseFrame;
  if (caseFrame.size() >= kCaseFrameLimit) {
    Fail(ud_status::kTooLong);
  }
  if (!IsValidSjis(caseFrame)) {
    Fail(ud_status::kInvalidSjis);
  }
  std::optional<std::string_view> frame;
  if (!caseFrame.empty()) {
    frame = caseFrame;
  }
  if (!FormIsAlternative(kind, info.japanese, frame)) {
    // The default is used only when the caller allows it and gave no frame. A frame that was given
    // but does not fit is refused in either case.
    if (!allowDefaultCaseFrame || !caseFrame.empty()) {
      Fail(ud_status::kCaseFrameRefused);
    }
    caseFrame = FirstAlternativeForm(kind, info.japanese);
  }
  // 4: the particle.
  std::string particleKey;
  // Verbs other than type 1 must name a particle from the table; for all other groups a non-empty
  // particle is an error, not something to ignore.
  if (info.kind == 4 && info.verbType != 1) {
    const UDParticle* particle = FindParticleByKana(info.particle);
    if (particle == nullptr) {
      Fail(ud_status::kParticleRefused);
    }
    particleKey = particle->key;
  } else if (!info.particle.empty()) {
    Fail(ud_status::kParticleRefused);
  }
  // 5: the forms.
  const int slots = FormSlotCount(info.kind);
  std::array<std::string, 5> forms;
  bool anyForm = false;
  for (int i = 0; i < slots; ++i) {
    const std::optional<std::string> collapsed =
        CollapseSpaces(info.forms[static_cast<std::size_t>(i)], kFormLimit);
    if (!collapsed) {
      Fail(ud_status::kEmpty);
    }
    if (!IsAsciiText(*collapsed)) {
      Fail(ud_status::kFormNotAscii);
    }
    forms[static_cast<std::size_t>(i)] = *collapsed;
    anyForm = anyForm || !collapsed->empty();
  }
  // Single slots may stay blank, but a group without any form would have no record to serve as its
  // base.
  if (!anyForm) {
    Fail(ud_status::kEmpty);
  }
  // 6: the flag letters.
  std::string flags(1, info.priority == 2 ? 'A' : (info.priority == 1 ? 'P' : 'N'));
  // Slot 4 is the GER form. With priority 2 and that slot filled the flags become "AY", and they
  // go into each record of the group, where RowsOfRecord reads the second letter.
  if (info.kind == 4 && !forms[4].empty()) {
    flags.push_back('Y');
  }
  // 7 - 9: the records, all or none.
  std::vector<std::pair<std::uint32_t, std::string>> added;
  try {
    std::uint32_t previous = 0;
    for (int i = 0; i < slots; ++i) {
      const std::string& form = forms[static_cast<std::size_t>(i)];
      // A blank slot leaves no gap in the chain: with only slots 0 and 2 filled, the record of
      // slot 2 links straight back to that of slot 0.
      if (form.empty()) {
        continue;
      }
      udrec_t record;
      record.text = {form,          StoredName(info.kind, info.verbType, info.prepositionType, i),
                     info.japanese, caseFrame,
                     flags,         particleKey};
      // Pair k belongs to the k-th stored record, as a group is read back: a word with an
      // empty form slot keeps its learned values through a replace.
      const auto& pair = info.learned[added.size()];
      record.word12 = pair.first;
      record.useCounter = pair.second;
      record.previousLink = previous;
      if (const UDStatus status = ud_->AddRecord(record, false); status != ud_status::kOk) {
        Fail(status);
      }
      // Noted before the map is touched, so that an exception from the map still gets this record
      // removed.
      added.emplace_back(record.firstUnit, form);
      records_.emplace(form, record.firstUnit);
      // The backward link is stored with the new record, but the forward link has to wait until
      // the new record's unit is known.
      if (previous != 0) {
        ud_->UpdateRecordWord(previous, 4, record.firstUnit);
      }
      previous = record.firstUnit;
    }
    ud_->AdjustGroupCount(1);
  } catch (...) {
    // Undoes the newest record first. Errors during the undo are ignored so that the caller sees
    // the one that caused it.
    for (auto it = added.rbegin(); it != added.rend(); ++it) {
      EraseRecordElement(it->first, it->second);
      try {
        ud_->RemoveRecord(it->first);
      } catch (...) {
      }
    }
    throw;
  }
  return added.front().first;
}

// Reads the headword back from the file, so the key is the base's stored form, with its spaces
// already collapsed, and not the caller's text.
UDGroupIterator UD35EntryGroupInterface_EJ::InsertGroup(std::uint32_t baseUnit) {
  udrec_t base;
  if (const UDStatus status = ud_->ReadRecord(baseUnit, base); status != ud_status::kOk) {
    Fail(status);
  }
  return At(groups_.emplace(base.text[0], baseUnit));
}

UDGroupIterator UD35EntryGroupInterface_EJ::FindMatching(const UDEntryGroupInfo_EX& info,
                                                         bool fullComparison) {
  const std::string& form0 = info.forms[0];
  for (auto it = groups_.lower_bound(form0);
       it != groups_.end() && HeadwordCompare(it->first.c_str(), form0.c_str()) == 0; ++it) {
    // The map's ordering may treat different spellings as equal, so the loop covers that whole run
    // and asks for the exact spelling before it reads a group from the file.
    if (it->first == form0 && SameGroup(ReadGroup(it->second), info, fullComparison)) {
      return At(it);
    }
  }
  return End();
}

UDGroupIterator UD35EntryGroupInterface_EJ::AddGroup(const UDEntryGroupInfo_EX& info,
                                                     bool allowDefaultCaseFrame) {
  // Taken before the search, so no other writer can store the same group between the check and the
  // write. Only a full match is a duplicate: the same word with another priority is accepted.
  Use use(*ud_, true);
  if (!FindMatching(info, true).AtEnd()) {
    Fail(ud_status::kDuplicate);
  }
  return InsertGroup(StoreGroup(info, allowDefaultCaseFrame));
}

UDGroupIterator UD35EntryGroupInterface_EJ::ReplaceGroup(const UDGroupIterator& group,
                                                         const UDEntryGroupInfo_EX& info) {
  Use use(*ud_, true);
  const UDHeadwordMap::iterator old = PlaceOf(group);
  // Stored before the old group goes, so a refused replacement throws with the old group still in
  // place. No default case frame is filled in here.
  const std::uint32_t base = StoreGroup(info, false);
  // With an end or foreign iterator nothing is removed, and the call simply adds the new group.
  if (old != groups_.end()) {
    RemoveGroup(At(old));
  }
  for (auto it = groups_.begin(); it != groups_.end(); ++it) {
    if (it->second == base) {
      return At(it);
    }
  }
  return InsertGroup(base);
}

UDGroupIterator UD35EntryGroupInterface_EJ::FindSameGroup(const UDEntryGroupInfo_EX& info) {
  return FindMatching(info, false);
}

UDGroupIterator UD35EntryGroupInterface_EJ::Begin() { return At(groups_.begin()); }
UDGroupIterator UD35EntryGroupInterface_EJ::End() { return At(groups_.end()); }

// Searches by prefix among all forms, not only bases: "ca" can stop at "cat". The size test
// rejects a headword shorter than the key.
UDGroupIterator UD35EntryGroupInterface_EJ::FindGroup(const std::string& key) {
  const auto record = records_.lower_bound(key);
  if (record == records_.end() || HeadwordCompareN(record->first.c_str(), key.c_str(), key.size()) != 0 ||
      record->first.size() < key.size()) {
    return End();
  }
  const std::uint32_t base = ud_->BaseRecordOf(record->second);
  for (auto it = groups_.lower_bound(key); it != groups_.end(); ++it) {
    if (it->second == base) {
      return At(it);
    }
  }
  return End();
}

// Identifies the group by its base unit, since the headword alone may belong to several groups. An
// entry of another dictionary class gives End().
UDGroupIterator UD35EntryGroupInterface_EJ::GroupOfEntry(const Entry_EX& entry) {
  const auto* rep = dynamic_cast<const EntryRep_EJ_35UserDict*>(entry.Rep());
  if (rep == nullptr || rep->Units().empty()) {
    return End();
  }
  Use use(*ud_, false);
  const std::uint32_t base = ud_->BaseRecordOf(rep->Units().front());
  udrec_t record;
  if (ud_->ReadRecord(base, record) != ud_status::kOk) {
    return End();
  }
  for (auto it = groups_.lower_bound(record.text[0]);
       it != groups_.end() && HeadwordCompare(it->first.c_str(), record.text[0].c_str()) == 0; ++it) {
    if (it->second == base) {
      return At(it);
    }
  }
  return End();
}

UDGroupIterator UD35EntryGroupInterface_EJ::RemoveGroup(const UDGroupIterator& group) {
  Use use(*ud_, true);
  const UDHeadwordMap::iterator place = PlaceOf(group);
  if (place == groups_.end()) {
    return End();
  }
  // Chosen before the erase, which invalidates place but not its neighbours. The result is the
  // following group, the preceding one if the last was removed, or End() when none is left.
  UDHeadwordMap::iterator result = std::next(place);
  if (result == groups_.end() && place != groups_.begin()) {
    result = std::prev(place);
  }
  const std::uint32_t base = place->second;
  groups_.erase(place);
  // GroupRecords returns the complete list before the loop starts, because links can no longer be
  // followed once their records are removed.
  for (std::uint32_t unit : GroupRecords(base)) {
    udrec_t record;
    // The headword is needed to find the element in records_, so the record is read before it is
    // removed.
    if (const UDStatus status = ud_->ReadRecord(unit, record); status != ud_status::kOk) {
      Fail(status);
    }
    EraseRecordElement(unit, record.text[0]);
    if (const UDStatus status = ud_->RemoveRecord(unit); status != ud_status::kOk) {
      Fail(status);
    }
  }
  ud_->AdjustGroupCount(-1);
  return At(result);
}

// Changes only the file, as the maps hold no learned values. An end or foreign iterator is
// ignored.
void UD35EntryGroupInterface_EJ::ResetLearnedValues(const UDGroupIterator& group) {
  Use use(*ud_, true);
  const UDHeadwordMap::iterator place = PlaceOf(group);
  if (place == groups_.end()) {
    return;
  }
  for (std::uint32_t unit : GroupRecords(place->second)) {
    ud_->WriteUnitWord8(unit, 0);
    ud_->WriteUnitWord12(unit, 0);
  }
}

// Walks from the start, so the cost grows with the index; an index past the last group gives
// End().
UDGroupIterator UD35EntryGroupInterface_EJ::GroupAt(std::size_t index) {
  UDGroupIterator it = Begin();
  for (std::size_t i = 0; i < index && !it.AtEnd(); ++i) {
    it.Advance();
  }
  return it;
}

// Counts steps back to the beginning: the first group gives 0, and End() gives the number of
// groups.
std::size_t UD35EntryGroupInterface_EJ::IndexOf(const UDGroupIterator& group) {
  UDGroupIterator it = group;
  std::size_t steps = 0;
  while (!it.AtBegin()) {
    it.Retreat();
    ++steps;
  }
  return steps;
}

// --- the in-order dictionary facility ----------------------------------------------------------

BidirectionalIterator<Entry_EX> Dict_UD35_InOrderDictionaryIteratorInterface::Over(UDGroupIterator group) {
  return BidirectionalIterator<Entry_EX>(
      new Piggybacked_EntryGroupInorderIteratorRep_Entry_EJ_35UserDict(dictionary_, std::move(group)));
}

BidirectionalIterator<Entry_EX> Dict_UD35_InOrderDictionaryIteratorInterface::Begin() {
  return Over(groups_->Begin());
}
BidirectionalIterator<Entry_EX> Dict_UD35_InOrderDictionaryIteratorInterface::End() {
  return Over(groups_->End());
}

// Compares with IsSameEntry, which needs the same dictionary and the same units in the same order,
// and builds an entry for each place it passes. An entry without a rep matches nothing and gives
// End().
BidirectionalIterator<Entry_EX> Dict_UD35_InOrderDictionaryIteratorInterface::Find(const Entry_EX& entry) {
  BidirectionalIterator<Entry_EX> it = Begin();
  while (!it.AtEnd()) {
    if (entry.Rep() != nullptr && it.Current().Rep()->IsSameEntry(*entry.Rep())) {
      return it;
    }
    it.Advance();
  }
  return it;
}

BidirectionalIterator<Entry_EX> Dict_UD35_InOrderDictionaryIteratorInterface::At(std::size_t index) {
  return Over(groups_->GroupAt(index));
}

std::size_t Dict_UD35_InOrderDictionaryIteratorInterface::IndexOf(
    const BidirectionalIterator<Entry_EX>& place) {
  const auto* rep =
      dynamic_cast<const Piggybacked_EntryGroupInorderIteratorRep_Entry_EJ_35UserDict*>(place.rep());
  // A foreign iterator gives 0, which is also the index of the first place.
  return rep != nullptr ? groups_->IndexOf(rep->Group()) : 0;
}

BidirectionalIteratorRep_<Entry_EX>* Piggybacked_EntryGroupInorderIteratorRep_Entry_EJ_35UserDict::Clone()
    const {
  UDGroupIterator copy = group_;
  // Gives the copy a rep of its own, so that moving the clone leaves this iterator where it is.
  copy.CloneRep();
  return new Piggybacked_EntryGroupInorderIteratorRep_Entry_EJ_35UserDict(dictionary_, std::move(copy));
}

// Call only before the end: at the end BaseUnitOf gives 0, the value links use for "no record".
Entry_EX Piggybacked_EntryGroupInorderIteratorRep_Entry_EJ_35UserDict::Current() const {
  return dictionary_->BuildEntryOfUnit(UD35EntryGroupInterface_EJ::BaseUnitOf(group_));
}

bool Piggybacked_EntryGroupInorderIteratorRep_Entry_EJ_35UserDict::IsEqual(
    const BidirectionalIteratorRep_<Entry_EX>& other) const {
  const auto* same =
      dynamic_cast<const Piggybacked_EntryGroupInorderIteratorRep_Entry_EJ_35UserDict*>(&other);
  return same != nullptr && same->group_ == group_;
}

}  // namespace ej
