/*
 * Implements an in-memory dictionary entry that owns its fine POS records and, through them, their
 * paraphrases, as singly linked lists. Callers name a record by a position, which is its address;
 * an access turns the position back into a pointer and checks that it belongs to this entry. A
 * second chain links a base record with its conjugated forms, which read code pairs and
 * paraphrases from the base and may not change them. Removal first tells the dictionary's learning
 * service, if one was made, and then unlinks and frees.
 */
#include "engine/dictionary/model/temporary_entry_rep.h"

#include <cstring>
#include <stdexcept>

#include "engine/dictionary/forms/paraphrase_display.h"
#include "engine/dictionary/model/model_exceptions.h"
#include "engine/dictionary/model/temporary_dictionary_rep.h"

namespace ej {
namespace {

// Values kept in narrow signed fields read back as the field holds them.
constexpr std::int8_t Signed4(int v) { return static_cast<std::int8_t>(((v & 0xF) ^ 0x8) - 0x8); }
// Range -4 to 3: the XOR and subtraction extend the sign, so 3 stays 3, while 6 becomes 2 - 4 =
// -2.
constexpr std::int8_t Signed3(int v) { return static_cast<std::int8_t>(((v & 0x7) ^ 0x4) - 0x4); }
// Range -512 to 511: 600 becomes 88 - 512 = -424, and 1024 loses its high bit and becomes 0.
constexpr std::int16_t Signed10(int v) { return static_cast<std::int16_t>(((v & 0x3FF) ^ 0x200) - 0x200); }

void SetBit(std::uint8_t& flags, std::uint8_t bit, bool on) {
  flags = static_cast<std::uint8_t>(on ? (flags | bit) : (flags & ~bit));
}

// Copies a form-string field: at most 24 bytes of text, the rest NUL.
void CopyFormField(FormStringField& to, const FormStringField& from) {
  std::size_t n = 0;
  while (n < kFormStringMaxLength && from[n] != '\0') {
    ++n;
  }
  std::memcpy(to.data(), from.data(), n);
  std::memset(to.data() + n, 0, kFormStringFieldSize - n);
}

void FreeParaphrases(TemporaryFinePOSRecord* record) {
  TemporaryParaphraseRecord* p = record->paraphrases;
  while (p != nullptr) {
    TemporaryParaphraseRecord* next = p->next;
    delete p;
    p = next;
  }
  record->paraphrases = nullptr;
}

// Takes the record out of its conjugated-form chain and makes it a base of its own. A base
// with CF records hands the chain to its first CF record.
void DetachFromChain(TemporaryFinePOSRecord* record) {
  // For a base A with forms B and C, B becomes the base of itself and C. A keeps its code pairs
  // and paraphrases, so B and C now read those stored on B. Without forms newBase is null and the
  // loop does nothing.
  if (record->base == record) {
    TemporaryFinePOSRecord* newBase = record->nextCF;
    for (TemporaryFinePOSRecord* r = newBase; r != nullptr; r = r->nextCF) {
      r->base = newBase;
    }
  } else {
    // Links run forward only, so the record before this one is found by walking from the base; the
    // walk relies on a record being in the chain of its base.
    TemporaryFinePOSRecord* p = record->base;
    while (p->nextCF != record) {
      p = p->nextCF;
    }
    p->nextCF = record->nextCF;
  }
  // Comes last, since both branches still need the old nextCF. The entry's own list, linked by
  // next, is not touched.
  record->base = record;
  record->nextCF = nullptr;
}

// The entry's fine POS records in list order.
class FinePOSesInEntryIteratorRep_EX_Temporary final
    : public ForwardIteratorRep_<FinePOS_EX>,
      public PoolAllocated<FinePOSesInEntryIteratorRep_EX_Temporary> {
 public:
  using PoolAllocated<FinePOSesInEntryIteratorRep_EX_Temporary>::operator new;
  using PoolAllocated<FinePOSesInEntryIteratorRep_EX_Temporary>::operator delete;

  // The entry is counted so that the records stay while the iterator does.
  FinePOSesInEntryIteratorRep_EX_Temporary(EntryRep_EX* entry, TemporaryFinePOSRecord* current, bool followCF)
      : entry_(entry), current_(current), followCF_(followCF) {}
  ForwardIteratorRep_<FinePOS_EX>* Clone() const override {
    return new FinePOSesInEntryIteratorRep_EX_Temporary(entry_.get(), current_, followCF_);
  }
  FinePOS_EX Current() const override { return FinePOS_EX(current_->owner, PositionOf(current_)); }
  void Advance() override {
    if (current_ != nullptr) {
      current_ = followCF_ ? current_->nextCF : current_->next;
    }
  }
  // The mode counts as well as the place. Two iterators at the end have a null place, so with the
  // same mode they are equal even for different entries.
  bool IsEqual(const ForwardIteratorRep_<FinePOS_EX>& other) const override {
    const auto* same = dynamic_cast<const FinePOSesInEntryIteratorRep_EX_Temporary*>(&other);
    return same != nullptr && same->followCF_ == followCF_ && same->current_ == current_;
  }
  bool AtEnd() const override { return current_ == nullptr; }

 private:
  // Keeps the entry alive, but not a record removed from it; step past a record before removing
  // it.
  CountedRep<EntryRep_EX> entry_;
  TemporaryFinePOSRecord* current_;
  bool followCF_;  // a conjugated-form chain rather than the entry's list
};

class ParaphrasesInFinePOSIteratorRep_EX_Temporary final
    : public ForwardIteratorRep_<Paraphrase_EX>,
      public PoolAllocated<ParaphrasesInFinePOSIteratorRep_EX_Temporary> {
 public:
  using PoolAllocated<ParaphrasesInFinePOSIteratorRep_EX_Temporary>::operator new;
  using PoolAllocated<ParaphrasesInFinePOSIteratorRep_EX_Temporary>::operator delete;

  ParaphrasesInFinePOSIteratorRep_EX_Temporary(EntryRep_EX* entry, TemporaryParaphraseRecord* current)
      : entry_(entry), current_(current) {}
  ForwardIteratorRep_<Paraphrase_EX>* Clone() const override {
    return new ParaphrasesInFinePOSIteratorRep_EX_Temporary(entry_.get(), current_);
  }
  Paraphrase_EX Current() const override {
    return Paraphrase_EX(current_->owner->owner, PositionOf(current_));
  }
  void Advance() override {
    if (current_ != nullptr) {
      current_ = current_->next;
    }
  }
  bool IsEqual(const ForwardIteratorRep_<Paraphrase_EX>& other) const override {
    const auto* same = dynamic_cast<const ParaphrasesInFinePOSIteratorRep_EX_Temporary*>(&other);
    return same != nullptr && same->current_ == current_;
  }
  bool AtEnd() const override { return current_ == nullptr; }

 private:
  CountedRep<EntryRep_EX> entry_;
  TemporaryParaphraseRecord* current_;
};

}  // namespace

EntryRep_EX_Temporary::EntryRep_EX_Temporary(DictionaryRep_EX_Temporary* owner, const std::string& headword)
    // The headword is kept as a NUL-terminated text: an embedded NUL ends it.
    : EntryRep_EX(owner), headword_(headword.c_str()) {}

// Walking next reaches each record once, conjugated forms included, because a form stays in the
// entry's list when it joins a chain; following nextCF as well would free records twice.
EntryRep_EX_Temporary::~EntryRep_EX_Temporary() {
  TemporaryFinePOSRecord* r = finePOSes_;
  while (r != nullptr) {
    TemporaryFinePOSRecord* next = r->next;
    FreeParaphrases(r);
    delete r;
    r = next;
  }
}

// The owner test reads through the pointer, so the position must come from a record that still
// exists. Null or a record of another entry throws.
TemporaryFinePOSRecord* EntryRep_EX_Temporary::Record(RecordPosition pos) const {
  auto* record = reinterpret_cast<TemporaryFinePOSRecord*>(static_cast<std::uintptr_t>(pos));
  if (record == nullptr || record->owner != this) {
    throw std::invalid_argument("fine POS position of another entry");
  }
  return record;
}

TemporaryParaphraseRecord* EntryRep_EX_Temporary::ParaphraseRecord(RecordPosition pos) const {
  auto* paraphrase = reinterpret_cast<TemporaryParaphraseRecord*>(static_cast<std::uintptr_t>(pos));
  if (paraphrase == nullptr || paraphrase->owner == nullptr || paraphrase->owner->owner != this) {
    throw std::invalid_argument("paraphrase position of another entry");
  }
  return paraphrase;
}

// Guards changes to what a chain shares. Reads go to the base, so a value set on a conjugated form
// would not be seen; the exception reports this instead.
TemporaryFinePOSRecord* EntryRep_EX_Temporary::BaseRecordForChange(RecordPosition pos) const {
  TemporaryFinePOSRecord* record = Record(pos);
  if (record->base != record) {
    throw CannotSetThatOnCF();
  }
  return record;
}

FinePOS_EX EntryRep_EX_Temporary::Handle(TemporaryFinePOSRecord* record) {
  return FinePOS_EX(this, PositionOf(record));
}

Paraphrase_EX EntryRep_EX_Temporary::Handle(TemporaryParaphraseRecord* paraphrase) {
  return Paraphrase_EX(this, PositionOf(paraphrase));
}

// Null when the dictionary is gone or its learning service was never asked for; callers then have
// nothing to forget. The cast holds because the constructor takes only a
// DictionaryRep_EX_Temporary as owner.
TempDict_EX_DictionaryLearningInterface* EntryRep_EX_Temporary::Learning() const {
  const auto* dictionary = static_cast<const DictionaryRep_EX_Temporary*>(OwnerRep());
  return dictionary != nullptr ? dictionary->LearningIfMade() : nullptr;
}

std::uint32_t EntryRep_EX_Temporary::HeadwordLength() const {
  return static_cast<std::uint32_t>(headword_.size());
}

// Pads with NULs but adds none when the text fills the buffer: "abc" in 5 bytes gets two, in 3
// bytes none, so the caller must go by size.
void EntryRep_EX_Temporary::CopyHeadword(char* buffer, std::size_t size) const {
  const std::size_t n = std::min(size, headword_.size());
  std::memcpy(buffer, headword_.data(), n);
  std::memset(buffer + n, 0, size - n);
}

// The dictionary's set orders entries by this text, so it must not change while the entry is in
// the set.
const char* EntryRep_EX_Temporary::HeadwordText() const { return headword_.c_str(); }

bool EntryRep_EX_Temporary::IsSameEntry(const EntryRep_EX& other) const { return &other == this; }

ForwardIterator<FinePOS_EX> EntryRep_EX_Temporary::FinePOSes() {
  return ForwardIterator<FinePOS_EX>(new FinePOSesInEntryIteratorRep_EX_Temporary(this, finePOSes_, false));
}

FinePOS_EX EntryRep_EX_Temporary::AddFinePOS() {
  auto* record = new TemporaryFinePOSRecord(this);
  record->next = finePOSes_;
  finePOSes_ = record;
  return Handle(record);
}

void EntryRep_EX_Temporary::RemoveFinePOS(FinePOS_EX handle) {
  if (handle.Rep() != this) {
    return;
  }
  // link points at the pointer that leads to the record, either finePOSes_ or some next, so
  // unlinking the first record needs no special case. Only addresses are compared, so a handle to
  // a record no longer listed simply ends the walk at null.
  TemporaryFinePOSRecord** link = &finePOSes_;
  while (*link != nullptr && PositionOf(*link) != handle.Position()) {
    link = &(*link)->next;
  }
  TemporaryFinePOSRecord* record = *link;
  if (record == nullptr) {
    return;  // not a record of this entry
  }
  // Must run while the records still exist, since the service is given handles built from their
  // positions.
  if (auto* learning = Learning()) {
    learning->ForgetFinePOS(handle);
    // A CF record may still hold paraphrases from before it joined a chain; they are freed
    // with it, so no learned value may keep pointing at them.
    for (TemporaryParaphraseRecord* p = record->paraphrases; p != nullptr; p = p->next) {
      learning->ForgetParaphrase(Handle(p));
    }
  }
  // Other records of the chain may point at this one through base or nextCF, and detaching first
  // keeps them from pointing at freed memory. link stays valid, as only chain pointers change.
  // Removing a base also drops the paraphrases its forms were reading.
  DetachFromChain(record);
  *link = record->next;
  FreeParaphrases(record);
  delete record;
}

FinePOS_EX EntryRep_EX_Temporary::BaseFinePOS(RecordPosition pos) { return Handle(Record(pos)->base); }

void EntryRep_EX_Temporary::SetBaseFinePOS(RecordPosition pos, FinePOS_EX baseHandle) {
  TemporaryFinePOSRecord* record = Record(pos);
  if (baseHandle.Rep() != this) {
    throw std::invalid_argument("conjugated forms chain records of one entry only");
  }
  TemporaryFinePOSRecord* base = Record(baseHandle.Position());
  if (record == base || record->base == base) {
    return;  // already a CF of base, or asked to be its own CF
  }
  // Order matters, as detaching record can change base's own chain. With A the base of B and C,
  // making A a form of C first leaves B as base of C, so C must then be detached too before A is
  // hung on it. Former forms of record do not come along.
  DetachFromChain(record);
  if (base->base != base) {
    DetachFromChain(base);
  }
  // Goes in right behind the base, ahead of earlier forms. Paraphrases and code pairs stored on
  // record stay there but are no longer read through it, since those reads now go to base.
  record->base = base;
  record->nextCF = base->nextCF;
  base->nextCF = record;
}

// Starts at the base whichever member pos names, so the base comes first and each member of a
// chain gives the same sequence.
ForwardIterator<FinePOS_EX> EntryRep_EX_Temporary::CFs(RecordPosition pos) {
  return ForwardIterator<FinePOS_EX>(
      new FinePOSesInEntryIteratorRep_EX_Temporary(this, Record(pos)->base, true));
}

// Kept per record: this code, the flags, the marks, the class, the two values and the form strings
// are not taken from the base and may be set on a conjugated form.
std::int16_t EntryRep_EX_Temporary::POSCode(RecordPosition pos) const { return Record(pos)->posCode; }
void EntryRep_EX_Temporary::SetPOSCode(RecordPosition pos, std::int16_t code) { Record(pos)->posCode = code; }

bool EntryRep_EX_Temporary::FinePOSFlagA(RecordPosition pos) const {
  return (Record(pos)->flagsAB & TemporaryFinePOSRecord::kFlagA) != 0;
}
void EntryRep_EX_Temporary::SetFinePOSFlagA(RecordPosition pos, bool value) {
  SetBit(Record(pos)->flagsAB, TemporaryFinePOSRecord::kFlagA, value);
}
bool EntryRep_EX_Temporary::FinePOSFlagB(RecordPosition pos) const {
  return (Record(pos)->flagsAB & TemporaryFinePOSRecord::kFlagB) != 0;
}
void EntryRep_EX_Temporary::SetFinePOSFlagB(RecordPosition pos, bool value) {
  SetBit(Record(pos)->flagsAB, TemporaryFinePOSRecord::kFlagB, value);
}

int EntryRep_EX_Temporary::FinePOSClass(RecordPosition pos) const { return Record(pos)->finePOSClass; }
// Four signed bits: -8 to 7 read back unchanged, while 9 reads back as -7.
void EntryRep_EX_Temporary::SetFinePOSClass(RecordPosition pos, int value) {
  Record(pos)->finePOSClass = Signed4(value);
}

// pos names a paraphrase here and a fine POS in the next method. Both kinds share one type, so the
// compiler cannot catch a mix-up.
bool EntryRep_EX_Temporary::ParaphrasePreferred(RecordPosition pos) const {
  return ParaphraseRecord(pos)->preferred;
}
bool EntryRep_EX_Temporary::FinePOSPreferred(RecordPosition pos) const {
  return (Record(pos)->marks & TemporaryFinePOSRecord::kPreferred) != 0;
}
void EntryRep_EX_Temporary::SetParaphrasePreferred(RecordPosition pos, bool value) {
  ParaphraseRecord(pos)->preferred = value;
}
void EntryRep_EX_Temporary::SetFinePOSPreferred(RecordPosition pos, bool value) {
  SetBit(Record(pos)->marks, TemporaryFinePOSRecord::kPreferred, value);
}
bool EntryRep_EX_Temporary::FinePOSHidden(RecordPosition pos) const {
  return (Record(pos)->marks & TemporaryFinePOSRecord::kHidden) != 0;
}
void EntryRep_EX_Temporary::SetFinePOSHidden(RecordPosition pos, bool value) {
  SetBit(Record(pos)->marks, TemporaryFinePOSRecord::kHidden, value);
}
bool EntryRep_EX_Temporary::CannotBeginSent(RecordPosition pos) const {
  return (Record(pos)->marks & TemporaryFinePOSRecord::kCannotBeginSent) != 0;
}
void EntryRep_EX_Temporary::SetCannotBeginSent(RecordPosition pos, bool value) {
  SetBit(Record(pos)->marks, TemporaryFinePOSRecord::kCannotBeginSent, value);
}
bool EntryRep_EX_Temporary::CannotEndSent(RecordPosition pos) const {
  return (Record(pos)->marks & TemporaryFinePOSRecord::kCannotEndSent) != 0;
}
void EntryRep_EX_Temporary::SetCannotEndSent(RecordPosition pos, bool value) {
  SetBit(Record(pos)->marks, TemporaryFinePOSRecord::kCannotEndSent, value);
}

std::int16_t EntryRep_EX_Temporary::ParaphraseRank(RecordPosition pos) const {
  return ParaphraseRecord(pos)->rank;
}
std::int16_t EntryRep_EX_Temporary::PValue(RecordPosition pos, bool which) const {
  return Record(pos)->pValue[which ? 1 : 0];
}
void EntryRep_EX_Temporary::SetParaphraseRank(RecordPosition pos, std::int16_t value) {
  ParaphraseRecord(pos)->rank = value;
}
void EntryRep_EX_Temporary::SetPValue(RecordPosition pos, std::int16_t value, bool which) {
  Record(pos)->pValue[which ? 1 : 0] = value;
}

FormStringSet& EntryRep_EX_Temporary::FormStrings(FormStringSet& buffer, RecordPosition pos) const {
  const TemporaryFinePOSRecord* record = Record(pos);
  for (std::size_t i = 0; i < 3; ++i) {
    CopyFormField(buffer.field[i], record->forms.field[i]);
  }
  return buffer;
}
void EntryRep_EX_Temporary::SetFormStrings(RecordPosition pos, const FormStringSet& strings) {
  TemporaryFinePOSRecord* record = Record(pos);
  for (std::size_t i = 0; i < 3; ++i) {
    CopyFormField(record->forms.field[i], strings.field[i]);
  }
}
const FormStringSet* EntryRep_EX_Temporary::FormStringsInPlace(RecordPosition pos) const {
  return &Record(pos)->forms;
}

// Read through the base, so a conjugated form reports the pairs of its base; SetCodePairs refuses
// a form.
std::uint32_t EntryRep_EX_Temporary::CodePairCount(RecordPosition pos) const {
  return static_cast<std::uint32_t>(Record(pos)->base->codePairs.size());
}
CodePairList EntryRep_EX_Temporary::CodePairs(RecordPosition pos) const {
  return Record(pos)->base->codePairs;
}
void EntryRep_EX_Temporary::SetCodePairs(RecordPosition pos, const CodePairList& pairs) {
  BaseRecordForChange(pos)->codePairs = pairs;
}

// A form lists the paraphrases of its base. Those it had of its own before joining stay hidden
// until it is a base again.
ForwardIterator<Paraphrase_EX> EntryRep_EX_Temporary::Paraphrases(RecordPosition pos) {
  return ForwardIterator<Paraphrase_EX>(
      new ParaphrasesInFinePOSIteratorRep_EX_Temporary(this, Record(pos)->base->paraphrases));
}

Paraphrase_EX EntryRep_EX_Temporary::AddParaphrase(RecordPosition pos) {
  TemporaryFinePOSRecord* record = BaseRecordForChange(pos);
  auto* paraphrase = new TemporaryParaphraseRecord(record);
  paraphrase->next = record->paraphrases;
  record->paraphrases = paraphrase;
  return Handle(paraphrase);
}

void EntryRep_EX_Temporary::RemoveParaphrase(RecordPosition pos, Paraphrase_EX handle) {
  // Comes before the handle test, so a form throws even when the handle belongs to another entry,
  // which on a base is just ignored.
  TemporaryFinePOSRecord* record = BaseRecordForChange(pos);
  if (handle.Rep() != this) {
    return;
  }
  TemporaryParaphraseRecord** link = &record->paraphrases;
  while (*link != nullptr && PositionOf(*link) != handle.Position()) {
    link = &(*link)->next;
  }
  TemporaryParaphraseRecord* paraphrase = *link;
  if (paraphrase == nullptr) {
    return;  // not a paraphrase of this record
  }
  if (auto* learning = Learning()) {
    learning->ForgetParaphrase(handle);
  }
  *link = paraphrase->next;
  delete paraphrase;
}

FinePOS_EX EntryRep_EX_Temporary::ParaphraseFinePOS(RecordPosition pos) {
  return Handle(ParaphraseRecord(pos)->owner);
}

std::string EntryRep_EX_Temporary::ParaphraseTranslationText(RecordPosition pos) {
  // Made afresh on each call from the text, the inflection code and the owner's POS code, so
  // SetPOSCode on that record can change the result too.
  const TemporaryParaphraseRecord* paraphrase = ParaphraseRecord(pos);
  return ParaphraseDisplayText(paraphrase->text, static_cast<TargetSymbol>(paraphrase->inflectionCode),
                               static_cast<GrammarCode>(paraphrase->owner->posCode));
}
void EntryRep_EX_Temporary::SetParaphraseTranslationText(RecordPosition pos, const std::string&) {
  ParaphraseRecord(pos);  // the display text is derived; nothing is kept
}

std::string EntryRep_EX_Temporary::ParaphraseText(RecordPosition pos) const {
  return ParaphraseRecord(pos)->text;
}
void EntryRep_EX_Temporary::SetParaphraseText(RecordPosition pos, const std::string& text) {
  ParaphraseRecord(pos)->text = text;
}

int EntryRep_EX_Temporary::ParaphraseInflectionCode(RecordPosition pos) const {
  return ParaphraseRecord(pos)->inflectionCode;
}
void EntryRep_EX_Temporary::SetParaphraseInflectionCode(RecordPosition pos, int value) {
  ParaphraseRecord(pos)->inflectionCode = Signed10(value);
}

std::int32_t EntryRep_EX_Temporary::ParaphraseValue(RecordPosition pos) const {
  return ParaphraseRecord(pos)->value;
}
void EntryRep_EX_Temporary::SetParaphraseValue(RecordPosition pos, std::int32_t value) {
  ParaphraseRecord(pos)->value = value;
}

SemanticSlot* EntryRep_EX_Temporary::SemanticSlots(SemanticSlot* buffer, RecordPosition pos) const {
  const TemporaryParaphraseRecord* paraphrase = ParaphraseRecord(pos);
  // buffer must hold three slots. Assign stops at the end marks and keeps flag bits 3-7, so old
  // bytes of the buffer can remain; zero it first if whole records are to be compared or written.
  for (int i = 0; i < 3; ++i) {
    buffer[i].Assign(paraphrase->slots[i]);
  }
  return buffer;
}
void EntryRep_EX_Temporary::SetSemanticSlots(RecordPosition pos, const SemanticSlot* slots) {
  TemporaryParaphraseRecord* paraphrase = ParaphraseRecord(pos);
  for (int i = 0; i < 3; ++i) {
    paraphrase->slots[i].Assign(slots[i]);
  }
}
const SemanticSlot* EntryRep_EX_Temporary::SemanticSlotsInPlace(RecordPosition pos) const {
  return ParaphraseRecord(pos)->slots;
}

DomainWordPair& EntryRep_EX_Temporary::ParaphraseValuePair(DomainWordPair& out, RecordPosition pos) const {
  const TemporaryParaphraseRecord* paraphrase = ParaphraseRecord(pos);
  out = paraphrase->valuePair ? *paraphrase->valuePair : DomainWordPair{};
  return out;
}
void EntryRep_EX_Temporary::SetParaphraseValuePair(RecordPosition pos, const DomainWordPair& pair) {
  TemporaryParaphraseRecord* paraphrase = ParaphraseRecord(pos);
  paraphrase->valuePair.reset();
  // A zero pair takes no memory: it is kept as null, and ParaphraseValuePairInPlace then returns
  // null.
  if (!pair.IsZero()) {
    paraphrase->valuePair = std::make_unique<DomainWordPair>(pair);
  }
}
const DomainWordPair* EntryRep_EX_Temporary::ParaphraseValuePairInPlace(RecordPosition pos) const {
  return ParaphraseRecord(pos)->valuePair.get();
}

std::string EntryRep_EX_Temporary::ParaphraseSecondText(RecordPosition pos) const {
  return ParaphraseRecord(pos)->secondText;
}
void EntryRep_EX_Temporary::SetParaphraseSecondText(RecordPosition pos, const std::string& text) {
  ParaphraseRecord(pos)->secondText = text;
}

int EntryRep_EX_Temporary::ParaphraseVariant(RecordPosition pos) const {
  return ParaphraseRecord(pos)->variant;
}
// Three signed bits: 3 is kept, 4 reads back as -4.
void EntryRep_EX_Temporary::SetParaphraseVariant(RecordPosition pos, int value) {
  ParaphraseRecord(pos)->variant = Signed3(value);
}

}  // namespace ej
