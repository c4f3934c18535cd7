/*
 * Decodes entry, fine POS and paraphrase records from the mapped image each time a reading is
 * asked for; the entry rep itself keeps little more than its record offset. Flags in a record's
 * w[2] decide which of the trailing words w[4] to w[6] are present and what they mean, so they are
 * tested before those words are used. A CF record leads to its base, and the code pairs,
 * paraphrases and CF chain are taken from there. Records owned by another entry get a new entry
 * rep from the dictionary.
 */
#include "engine/dictionary/compiled/compiled_entry.h"

#include <algorithm>
#include <cstring>

#include "compiled_iterators.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/forms/paraphrase_display.h"

namespace ej {

namespace cf = compiled;
namespace fp = compiled::finepos;
namespace pp = compiled::paraphrase;

EntryRep_EX_40Compiled::EntryRep_EX_40Compiled(DictionaryRep_EX_40Compiled* dictionary,
                                               std::uint32_t entry_offset)
    : ReadOnlyEntryRep_EX(dictionary), entry_(entry_offset) {}

const cf::CompiledImage& EntryRep_EX_40Compiled::Image() const { return Dictionary()->Image(); }

DictionaryRep_EX_40Compiled* EntryRep_EX_40Compiled::Dictionary() const {
  return static_cast<DictionaryRep_EX_40Compiled*>(OwnerRep());
}

// Word 0 also carries the extra-count flag in bit 25, so the text offset must be masked out of it.
std::string_view EntryRep_EX_40Compiled::HeadwordView() const {
  return Image().Text(Image().U32(entry_) & cf::kOffsetMask);
}

const char* EntryRep_EX_40Compiled::HeadwordText() const { return HeadwordView().data(); }

std::uint32_t EntryRep_EX_40Compiled::HeadwordLength() const {
  return static_cast<std::uint32_t>(HeadwordView().size());
}

// Fills exactly size bytes. "cat" into 8 bytes gives three letters and five zeros, but "house"
// into 4 gives "hous" with no NUL, so the caller must not count on one.
void EntryRep_EX_40Compiled::CopyHeadword(char* buffer, std::size_t size) const {
  std::string_view hw = HeadwordView();
  std::size_t n = std::min(size, hw.size());
  std::memcpy(buffer, hw.data(), n);
  std::memset(buffer + n, 0, size - n);
}

// Two reps made separately for one record are the same entry: dictionary and offset decide, not
// the address of the rep. A rep of another kind fails the cast and compares unequal.
bool EntryRep_EX_40Compiled::IsSameEntry(const EntryRep_EX& other) const {
  auto* o = dynamic_cast<const EntryRep_EX_40Compiled*>(&other);
  return o != nullptr && o->OwnerRep() == OwnerRep() && o->entry_ == entry_;
}

ForwardIterator<FinePOS_EX> EntryRep_EX_40Compiled::FinePOSes() {
  std::uint32_t w0 = Image().U32(entry_);
  std::uint32_t w1 = Image().U32(entry_ + 4);
  std::uint32_t count = (w1 >> cf::kEntryCountShift) & cf::kEntryCountMask;
  // The seven-bit field ends at 127, so larger counts are split: 200 is stored as 73 with the bit
  // set, and 73 + 127 gives 200 again.
  if (w0 & cf::kEntryExtraCountBit) count += cf::kEntryExtraCount;
  return ForwardIterator<FinePOS_EX>(
      new FinePOSesInEntryIteratorRep_EX_40Compiled(this, &Image(), w1 & cf::kOffsetMask, count));
}

// Only a CF keeps its base's offset in w[4]. In a base the same word locates the paraphrases, so
// the flag has to be tested first.
std::uint32_t EntryRep_EX_40Compiled::BaseOffset(RecordPosition pos) const {
  cf::RecordWords w = Image().Record(pos);
  return (w[2] & fp::kIsCF) ? w[4] : static_cast<std::uint32_t>(pos);
}

FinePOS_EX EntryRep_EX_40Compiled::RecordOfEntry(std::uint32_t record) {
  std::uint32_t owner = Image().U32(record) & cf::kOffsetMask;
  // Word 0 of a fine POS record names the entry that owns it. This rep is reused when it is that
  // entry, which spares making another.
  if (owner == entry_) return FinePOS_EX(this, record);
  return FinePOS_EX(Dictionary()->MakeEntryRep(owner), record);
}

FinePOS_EX EntryRep_EX_40Compiled::BaseFinePOS(RecordPosition pos) {
  cf::RecordWords w = Image().Record(pos);
  if (!(w[2] & fp::kIsCF)) return FinePOS_EX(this, pos);
  return RecordOfEntry(w[4]);
}

// The walk is set up from the base whichever record is asked, so a CF and its base give the same
// chain.
ForwardIterator<FinePOS_EX> EntryRep_EX_40Compiled::CFs(RecordPosition pos) {
  return ForwardIterator<FinePOS_EX>(new CFIteratorRep_EX_40Compiled(Dictionary(), BaseOffset(pos)));
}

std::int16_t EntryRep_EX_40Compiled::POSCode(RecordPosition pos) const {
  return static_cast<std::int16_t>(Image().Record(pos)[3] & fp::kPosCodeMask);
}
bool EntryRep_EX_40Compiled::FinePOSFlagA(RecordPosition pos) const {
  return Image().Record(pos)[0] & fp::kFlagA;
}
bool EntryRep_EX_40Compiled::FinePOSFlagB(RecordPosition pos) const {
  return Image().Record(pos)[0] & fp::kFlagB;
}
int EntryRep_EX_40Compiled::FinePOSClass(RecordPosition pos) const {
  return static_cast<int>((Image().Record(pos)[0] >> fp::kClassShift) & fp::kClassMask);
}
bool EntryRep_EX_40Compiled::FinePOSPreferred(RecordPosition pos) const {
  return Image().Record(pos)[0] & fp::kPreferred;
}
bool EntryRep_EX_40Compiled::FinePOSHidden(RecordPosition pos) const {
  return Image().Record(pos)[0] & fp::kHidden;
}
bool EntryRep_EX_40Compiled::CannotBeginSent(RecordPosition pos) const {
  return Image().Record(pos)[2] & fp::kCannotBeginSent;
}
bool EntryRep_EX_40Compiled::CannotEndSent(RecordPosition pos) const {
  return Image().Record(pos)[2] & fp::kCannotEndSent;
}

// w[1] packs two signed 16-bit values: 0xFFFE0003 gives -2 when which is true and 3 when it is
// false.
std::int16_t EntryRep_EX_40Compiled::PValue(RecordPosition pos, bool which) const {
  std::uint32_t w1 = Image().Record(pos)[1];
  return static_cast<std::int16_t>(which ? w1 >> 16 : w1 & 0xFFFF);
}

// Returns a pointer into the mapping, with all three fields checked to lie inside it. Ending each
// field with a NUL is left to FormStrings, which works on a copy because the mapping is read-only.
const FormStringSet* EntryRep_EX_40Compiled::FormStringsInPlace(RecordPosition pos) const {
  std::uint32_t at = Image().Record(pos)[2] & cf::kOffsetMask;
  return reinterpret_cast<const FormStringSet*>(Image().Bytes(at, cf::kFormStringsSize));
}

FormStringSet& EntryRep_EX_40Compiled::FormStrings(FormStringSet& buffer, RecordPosition pos) const {
  std::memcpy(&buffer, FormStringsInPlace(pos), sizeof buffer);
  for (auto& field : buffer.field) field[kFormStringMaxLength] = '\0';
  return buffer;
}

// w[5] locates a count byte only when the flag is set; without it that word can be the link to the
// next record, as CFIteratorRep_EX_40Compiled::Advance reads it.
std::uint32_t EntryRep_EX_40Compiled::CodePairCount(RecordPosition pos) const {
  cf::RecordWords w = Image().Record(BaseOffset(pos));
  return (w[2] & fp::kHasCodePairs) ? Image().U8(w[5]) : 0;
}

CodePairList EntryRep_EX_40Compiled::CodePairs(RecordPosition pos) const {
  cf::RecordWords w = Image().Record(BaseOffset(pos));
  CodePairList list;
  if (!(w[2] & fp::kHasCodePairs)) return list;
  std::uint32_t n = Image().U8(w[5]);
  // The items follow the count byte. The sum is made in 64 bits so that an offset of 0xFFFFFFFF
  // cannot wrap to 0 and pass the bounds check.
  const std::uint8_t* items = Image().Bytes(std::uint64_t(w[5]) + 1, n * cf::kCodePairItemSize);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint8_t* item = items + i * cf::kCodePairItemSize;
    // Items are packed six bytes apart without alignment, so they are put together from bytes; a
    // stored value of 0xFFFF becomes -1.
    list.push_back({cf::ReadU32LE(item), static_cast<std::int16_t>(cf::ReadU16LE(item + 4))});
  }
  return list;
}

ForwardIterator<Paraphrase_EX> EntryRep_EX_40Compiled::Paraphrases(RecordPosition pos) {
  cf::RecordWords w = Image().Record(BaseOffset(pos));
  // The count shares w[3] with the POS code: 0x00018005 holds POS code 5 and three paraphrases.
  std::uint32_t count = (w[3] >> fp::kParaCountShift) & fp::kParaCountMask;
  return ForwardIterator<Paraphrase_EX>(
      new ParaphrasesInFinePOSIteratorRep_EX_40Compiled(this, &Image(), w[4], count));
}

// Paraphrase records.

FinePOS_EX EntryRep_EX_40Compiled::ParaphraseFinePOS(RecordPosition pos) {
  return RecordOfEntry(Image().Record(pos)[1] & cf::kOffsetMask);
}

std::string EntryRep_EX_40Compiled::ParaphraseTranslationText(RecordPosition pos) {
  // This owner is the fine POS record, not the entry: the display text depends on its POS code as
  // well as on the paraphrase's inflection code.
  std::uint32_t owner = Image().Record(pos)[1] & cf::kOffsetMask;
  return ParaphraseDisplayText(ParaphraseText(pos), static_cast<TargetSymbol>(ParaphraseInflectionCode(pos)),
                               static_cast<GrammarCode>(POSCode(owner)));
}

std::string EntryRep_EX_40Compiled::ParaphraseText(RecordPosition pos) const {
  return std::string(Image().Text(Image().Record(pos)[2] & cf::kOffsetMask));
}

bool EntryRep_EX_40Compiled::ParaphrasePreferred(RecordPosition pos) const {
  return Image().Record(pos)[3] & pp::kPreferred;
}

std::int16_t EntryRep_EX_40Compiled::ParaphraseRank(RecordPosition pos) const {
  return static_cast<std::int16_t>(Image().Record(pos)[3] & pp::kRankMask);
}

int EntryRep_EX_40Compiled::ParaphraseInflectionCode(RecordPosition pos) const {
  return static_cast<int>((Image().Record(pos)[3] >> pp::kInflectionShift) & pp::kInflectionMask);
}

int EntryRep_EX_40Compiled::ParaphraseVariant(RecordPosition pos) const {
  return static_cast<int>((Image().Record(pos)[3] >> pp::kVariantShift) & pp::kVariantMask);
}

std::int32_t EntryRep_EX_40Compiled::ParaphraseValue(RecordPosition pos) const {
  return static_cast<std::int32_t>(Image().Record(pos)[0]);
}

// Present extensions are packed from w[4] on in the order slots, second text, value pair. Absent
// ones take up no word, so n counts just the present ones that come before.
std::uint32_t EntryRep_EX_40Compiled::Extension(const cf::RecordWords& w, int n) const { return w[4 + n]; }

const SemanticSlot* EntryRep_EX_40Compiled::SemanticSlotsInPlace(RecordPosition pos) const {
  cf::RecordWords w = Image().Record(pos);
  // Without slots the caller gets the cleared set, so SemanticSlots can copy three slots in either
  // case.
  if (!(w[2] & pp::kHasSlots)) return ClearedSemanticSlots();
  return reinterpret_cast<const SemanticSlot*>(Image().Bytes(Extension(w, 0), cf::kSemanticSlotsSize));
}

SemanticSlot* EntryRep_EX_40Compiled::SemanticSlots(SemanticSlot* buffer, RecordPosition pos) const {
  const SemanticSlot* slots = SemanticSlotsInPlace(pos);
  for (int i = 0; i < 3; ++i) buffer[i].Assign(slots[i]);
  return buffer;
}

std::string EntryRep_EX_40Compiled::ParaphraseSecondText(RecordPosition pos) const {
  cf::RecordWords w = Image().Record(pos);
  if (!(w[2] & pp::kHasSecondText)) return std::string();
  int n = (w[2] & pp::kHasSlots) ? 1 : 0;
  return std::string(Image().Text(Extension(w, n)));
}

DomainWordPair& EntryRep_EX_40Compiled::ParaphraseValuePair(DomainWordPair& out, RecordPosition pos) const {
  cf::RecordWords w = Image().Record(pos);
  if (!(w[2] & pp::kHasValuePair)) {
    out = DomainWordPair{};
    return out;
  }
  // With slots and a value pair but no second text, n is 1 and the pair's offset is in w[5]; with
  // all three present it is in w[6].
  int n = ((w[2] & pp::kHasSlots) ? 1 : 0) + ((w[2] & pp::kHasSecondText) ? 1 : 0);
  std::uint32_t at = Extension(w, n);
  const std::uint8_t* p = Image().Bytes(at, 8);
  out = DomainWordPair{cf::ReadU32LE(p), cf::ReadU32LE(p + 4)};
  return out;
}

// Iterators that need the dictionary rep.

FinePOS_EX CFIteratorRep_EX_40Compiled::Current() const {
  // The owner is read anew for each record, so the chain may pass through records of several
  // entries.
  std::uint32_t owner = dictionary_->Image().U32(current_) & cf::kOffsetMask;
  return FinePOS_EX(dictionary_->MakeEntryRep(owner), current_);
}

void CFIteratorRep_EX_40Compiled::Advance() {
  if (current_ == 0) return;
  const auto& image = dictionary_->Image();
  // A chain cannot have more records than fit in the file, so a higher step count means that its
  // links form a loop. An image of 2,800 bytes allows 100 steps, and the next one raises.
  if (++steps_ > image.size() / cf::kFinePosRecordSize) cf::RaiseCorrupt();
  cf::RecordWords w = image.Record(current_);
  if (!(w[2] & fp::kHasNext)) {
    current_ = 0;
    return;
  }
  // Code pairs take w[5] when present, which moves the link to w[6].
  current_ = (w[2] & fp::kHasCodePairs) ? w[6] : w[5];
}

}  // namespace ej
