/*
 * Answers the engine's questions about one user-dictionary entry, reading its records from the
 * file on demand. The entry itself holds only unit numbers: the low half of a position picks one
 * of them, and the high half picks a row of UDFinePOSTable. Grammar codes and form strings come
 * from the row, texts and flag letters from the record. Readings arise by matching a record
 * against the table, and the paraphrase calls then reuse the reading's position. A read lock is
 * held from constructor to destructor.
 */
#include "engine/dictionary/user/user_entry.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/dictionary/forms/form_classes.h"
#include "engine/dictionary/forms/form_rules.h"
#include "engine/dictionary/model/generic_iterator_reps.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "engine/dictionary/user/user_dict_tables.h"
#include "engine/dictionary/user/user_dictionary.h"
#include "engine/lookup/derived/derived_form_table.h"

namespace ej {
namespace {

constexpr std::uint32_t kNounCode = 22;

// Row 3 and index 1 pack to 0x30001, from which RowOf gives 3 and IndexOf gives 1. The masks keep
// both halves to 16 bits whatever the width of RecordPosition.
std::uint32_t RowOf(RecordPosition pos) { return static_cast<std::uint32_t>(pos >> 16) & 0xFFFF; }
std::uint32_t IndexOf(RecordPosition pos) { return static_cast<std::uint32_t>(pos) & 0xFFFF; }

// Null marks a row beyond the table; callers answer it with a zero code or an empty result instead
// of throwing.
const UDFinePOSRow* RowAt(RecordPosition pos) {
  const std::uint32_t row = RowOf(pos);
  return row < UDFinePOSTable.size() ? &UDFinePOSTable[row] : nullptr;
}

bool StartsWithCapital(const std::string& text) { return !text.empty() && text[0] >= 'A' && text[0] <= 'Z'; }

// The rows a record reads as, in table order.
std::vector<std::uint32_t> RowsOfRecord(const udrec_t& record) {
  // The flags text holds a priority letter and then an optional 'Y', as in "NY"; the size test
  // keeps one-letter flags from being read past their end.
  const bool past = record.text[4].size() >= 2 && record.text[4][1] == 'Y';
  const bool noun = StartsWithCapital(record.text[0]);
  std::vector<std::uint32_t> rows;
  for (std::uint32_t row = 0; row < UDFinePOSTable.size(); ++row) {
    const UDFinePOSRow& r = UDFinePOSTable[row];
    // In the past and noun columns, 2 bars the row when the record has the property and 1 bars it
    // when the record lacks it; other values leave the row open. A record flagged "NY" thus skips
    // rows with past == 2 and may still match those with past == 1.
    if ((past && r.past == 2) || (!past && r.past == 1) || (noun && r.noun == 2) || (!noun && r.noun == 1)) {
      continue;
    }
    // There is no break, because one stored name may fit several rows and each match becomes a
    // reading of its own.
    if (record.text[1] == r.stored) {
      rows.push_back(row);
    }
  }
  return rows;
}

// The user's Japanese coded for its kind; false when no form rule takes it.
bool AnalyseCaseFrame(const udrec_t& record, std::string* coded, int* formClass) {
  const int kind = RecordCaseFrameKind(record.text[1]);
  if (kind < 0) {
    return false;
  }
  // An empty frame text is passed on as no wish at all, not as a wish for an empty frame.
  std::optional<std::string_view> wanted;
  if (!record.text[3].empty()) {
    wanted = record.text[3];
  }
  return FormStemText(coded, formClass, kind, record.text[2], wanted) == 0;
}

const DomainWordPair kZeroPair{};

}  // namespace

EntryRep_EJ_35UserDict::EntryRep_EJ_35UserDict(DictionaryRep_EJ_35UserDict* owner, ud_t* ud,
                                               std::vector<std::uint32_t> units)
    : ReadOnlyEntryRep_EX(owner), dictionary_(owner), ud_(ud), units_(std::move(units)) {
  ud_->AddReadLock();
}

// A destructor is noexcept by default, so an exception leaving it would end the process; a failed
// unlock is swallowed instead.
EntryRep_EJ_35UserDict::~EntryRep_EJ_35UserDict() {
  try {
    ud_->DropReadLock();
  } catch (...) {
  }
}

// Looks only at the low half of the position, so a plain record index works too. The visitor
// copies the record, which lets the result outlive the visit. A bad index throws
// std::out_of_range, while a file failure throws the UDStatus value itself.
udrec_t EntryRep_EJ_35UserDict::RecordAt(RecordPosition pos) const {
  const std::uint32_t index = IndexOf(pos);
  if (index >= units_.size()) {
    throw std::out_of_range("no record at that position of the user dictionary entry");
  }
  udrec_t out;
  const UDStatus status = ud_->VisitRecord(units_[index], [&](const udrec_t& r) {
    out = r;
    return 0;
  });
  if (status != ud_status::kOk) {
    throw status;
  }
  return out;
}

std::uint32_t EntryRep_EJ_35UserDict::HeadwordLength() const {
  return static_cast<std::uint32_t>(RecordAt(0).text[0].size());
}

// Pads with zeros but adds no terminator when the word fills the buffer: "cat" into 8 bytes gives
// three letters and five zeros, into 3 bytes just the letters.
void EntryRep_EJ_35UserDict::CopyHeadword(char* buffer, std::size_t size) const {
  const std::string headword = RecordAt(0).text[0];
  const std::size_t n = std::min(size, headword.size());
  std::memcpy(buffer, headword.data(), n);
  std::memset(buffer + n, 0, size - n);
}

bool EntryRep_EJ_35UserDict::IsSameEntry(const EntryRep_EX& other) const {
  if (&other == this) {
    return true;
  }
  const auto* same = dynamic_cast<const EntryRep_EJ_35UserDict*>(&other);
  return same != nullptr && same->dictionary_ == dictionary_ && same->units_ == units_;
}

std::vector<FinePOS_EX> EntryRep_EJ_35UserDict::ReadingsOfRecord(std::uint32_t index) {
  std::vector<FinePOS_EX> readings;
  for (std::uint32_t row : RowsOfRecord(RecordAt(index))) {
    readings.emplace_back(this, Position(row, index));
  }
  return readings;
}

// When another entry has to be built, the readings point at that entry's rep and use its record
// index, not this one's. The cast relies on BuildEntryOfUnit returning an entry of this class.
std::vector<FinePOS_EX> EntryRep_EJ_35UserDict::ReadingsOfUnit(std::uint32_t unit) {
  const auto here = std::find(units_.begin(), units_.end(), unit);
  if (here != units_.end()) {
    return ReadingsOfRecord(static_cast<std::uint32_t>(here - units_.begin()));
  }
  Entry_EX other = dictionary_->BuildEntryOfUnit(unit);
  auto* rep = static_cast<EntryRep_EJ_35UserDict*>(other.Rep());
  const auto there = std::find(rep->units_.begin(), rep->units_.end(), unit);
  if (there == rep->units_.end()) {
    return {};
  }
  return rep->ReadingsOfRecord(static_cast<std::uint32_t>(there - rep->units_.begin()));
}

ForwardIterator<FinePOS_EX> EntryRep_EJ_35UserDict::FinePOSes() {
  std::vector<FinePOS_EX> all;
  for (std::uint32_t index = 0; index < units_.size(); ++index) {
    const std::vector<FinePOS_EX> readings = ReadingsOfRecord(index);
    all.insert(all.end(), readings.begin(), readings.end());
  }
  return MakeVectorIterator<FinePOS_EX>(std::move(all));
}

// Goes from any inflected form to the base record of its group. If that record matches no table
// row, the reading asked about is returned unchanged.
FinePOS_EX EntryRep_EJ_35UserDict::BaseFinePOS(RecordPosition pos) {
  const std::uint32_t index = IndexOf(pos);
  if (index >= units_.size()) {
    throw std::out_of_range("no record at that position of the user dictionary entry");
  }
  const std::uint32_t base = ud_->BaseRecordOf(units_[index]);
  const std::vector<FinePOS_EX> readings = ReadingsOfUnit(base);
  if (readings.empty()) {
    return FinePOS_EX(this, pos);
  }
  const UDFinePOSRow* row = RowAt(pos);
  // Two-way verbs keep their two uses apart by row parity: from an odd row the first base reading
  // in an odd row is taken. Without a match the first base reading serves.
  if (row != nullptr && IsTwoWayVerbName(row->stored)) {
    for (const FinePOS_EX& reading : readings) {
      if (RowOf(reading.Position()) % 2 == RowOf(pos) % 2) {
        return reading;
      }
    }
  }
  return readings.front();
}

ForwardIterator<FinePOS_EX> EntryRep_EJ_35UserDict::CFs(RecordPosition pos) {
  const std::uint32_t index = IndexOf(pos);
  if (index >= units_.size()) {
    throw std::out_of_range("no record at that position of the user dictionary entry");
  }
  const UDFinePOSRow* row = RowAt(pos);
  const bool sameParityOnly = row != nullptr && IsTwoWayVerbName(row->stored);
  std::vector<FinePOS_EX> all;
  // Starting at the base gives the forms in link order, whichever record of the group pos names.
  std::uint32_t unit = ud_->BaseRecordOf(units_[index]);
  // A group has at most five records; the bound also ends a damaged cycle of links.
  for (std::uint32_t steps = 0; unit != 0 && steps < ud_->UnitCount(); ++steps) {
    for (const FinePOS_EX& reading : ReadingsOfUnit(unit)) {
      if (!sameParityOnly || RowOf(reading.Position()) % 2 == RowOf(pos) % 2) {
        all.push_back(reading);
      }
    }
    const std::uint32_t next = ud_->ReadUnitWord20(unit);
    // A link to itself, past the file or to a unit that starts no record ends the walk. Zero is
    // the regular end and is left to the loop condition.
    if (next == unit || next >= ud_->UnitCount() ||
        (next != 0 && ud_->ReadUnitState(next) != ud_t::kFirstUnit)) {
      break;
    }
    unit = next;
  }
  return MakeVectorIterator<FinePOS_EX>(std::move(all));
}

std::int16_t EntryRep_EJ_35UserDict::POSCode(RecordPosition pos) const {
  const UDFinePOSRow* row = RowAt(pos);
  std::uint32_t code = 0;
  if (row != nullptr) {
    FindDerivedForm(row->reading, &code);
  }
  return static_cast<std::int16_t>(code);
}

// The letters match the priorities StoreGroup writes: 'A' gives 5, 'P' gives 2, and 'N' or empty
// flags give 1.
int EntryRep_EJ_35UserDict::FinePOSClass(RecordPosition pos) const {
  const std::string flags = RecordAt(pos).text[4];
  if (!flags.empty() && flags[0] == 'A') {
    return 5;
  }
  if (!flags.empty() && flags[0] == 'P') {
    return 2;
  }
  return 1;
}

FormStringSet& EntryRep_EJ_35UserDict::FormStrings(FormStringSet& buffer, RecordPosition pos) const {
  // Cleared first, so a position without a table row yields an empty set, not the caller's old
  // contents.
  buffer = FormStringSet();
  const UDFinePOSRow* row = RowAt(pos);
  if (row == nullptr || !FindDerivedForm(row->reading, nullptr, &buffer)) {
    return buffer;
  }
  if (std::strcmp(buffer.field[0].data(), "#") == 0) {
    // The word itself stands in the first form string.
    std::string word = RecordAt(pos).text[0];
    if (!word.empty()) {
      // Only the first character is adjusted, to a lower-case letter: "New York" ends as
      // "new_York", and "3D" as "qD".
      const char first = word[0];
      if (first >= 'A' && first <= 'Z') {
        word[0] = static_cast<char>(first + ('a' - 'A'));
      } else if (!(first >= 'a' && first <= 'z')) {
        word[0] = 'q';
      }
    }
    std::replace(word.begin(), word.end(), ' ', '_');
    word.resize(std::min(word.size(), kFormStringMaxLength));
    buffer.field[0].fill('\0');
    std::memcpy(buffer.field[0].data(), word.data(), word.size());
  }
  return buffer;
}

ForwardIterator<Paraphrase_EX> EntryRep_EJ_35UserDict::Paraphrases(RecordPosition pos) {
  return MakeSingleElementIterator(Paraphrase_EX(this, pos));
}

std::string EntryRep_EJ_35UserDict::ParaphraseTranslationText(RecordPosition pos) {
  return RecordAt(pos).text[2];
}

// Prefers the text coded by the form rules and falls back to the stored Japanese when no rule
// accepts it.
std::string EntryRep_EJ_35UserDict::ParaphraseText(RecordPosition pos) const {
  const udrec_t record = RecordAt(pos);
  std::string coded;
  if (AnalyseCaseFrame(record, &coded, nullptr)) {
    return coded;
  }
  return record.text[2];
}

int EntryRep_EJ_35UserDict::ParaphraseInflectionCode(RecordPosition pos) const {
  int formClass = 0;
  if (!AnalyseCaseFrame(RecordAt(pos), nullptr, &formClass)) {
    return 0;
  }
  return FormClassTargetSymbol(formClass);
}

// The value is the record's unit number, taken from memory without reading the file.
std::int32_t EntryRep_EJ_35UserDict::ParaphraseValue(RecordPosition pos) const {
  const std::uint32_t index = IndexOf(pos);
  if (index >= units_.size()) {
    throw std::out_of_range("no record at that position of the user dictionary entry");
  }
  return static_cast<std::int32_t>(units_[index]);
}

// The buffer must have room for three slots. Readings other than nouns get cleared slots, so
// nothing stale remains; nouns are split by a capital first letter in the headword.
SemanticSlot* EntryRep_EJ_35UserDict::SemanticSlots(SemanticSlot* buffer, RecordPosition pos) const {
  const UDFinePOSRow* row = RowAt(pos);
  std::uint32_t code = 0;
  if (row != nullptr && FindDerivedForm(row->reading, &code) && code == kNounCode) {
    const SemanticFrame& frame =
        StartsWithCapital(RecordAt(pos).text[0]) ? NamedThingNounFrame() : ArtifactNounFrame();
    for (int i = 0; i < 3; ++i) {
      buffer[i].Assign(frame.slots[i]);
    }
  } else {
    for (int i = 0; i < 3; ++i) {
      buffer[i].Clear();
    }
  }
  return buffer;
}

DomainWordPair& EntryRep_EJ_35UserDict::ParaphraseValuePair(DomainWordPair& out, RecordPosition) const {
  out = DomainWordPair{};
  return out;
}

// Points at a constant of static lifetime, so the result stays valid after the entry is gone.
const DomainWordPair* EntryRep_EJ_35UserDict::ParaphraseValuePairInPlace(RecordPosition) const {
  return &kZeroPair;
}

std::string EntryRep_EJ_35UserDict::ParaphraseSecondText(RecordPosition pos) const {
  const std::string key = RecordAt(pos).text[5];
  if (key.empty()) {
    return std::string();
  }
  // A key that is not in the particle table gives the same empty text as a record without a key.
  const UDParticle* particle = FindParticleByKey(key);
  return particle != nullptr ? particle->caseFrame : std::string();
}

}  // namespace ej
