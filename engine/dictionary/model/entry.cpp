/*
 * Forwards handle calls to the counted entry rep, passing along the record position the handle
 * carries, and supplies the comparisons and the ranking built on those handles. The forwarding
 * accessors use the rep untested, so they need a non-null handle, while the equality operators and
 * the two key orderings accept null ones. Read-only entry kinds get their refusals here: a change
 * ends in RefuseChange, which throws with a handle on the owning dictionary.
 */
#include "engine/dictionary/model/entry.h"

#include <functional>

#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/model/model_exceptions.h"

namespace ej {

std::string Entry_EX::Headword() const {
  if (const char* text = rep_->HeadwordText()) {
    return text;
  }
  // One byte more than the copy may fill, and zeroed: CopyHeadword adds no NUL to a headword of
  // 255 bytes or more, so the last byte ends the string. A 300-byte headword comes back as its
  // first 255 bytes.
  char buffer[256] = {};
  rep_->CopyHeadword(buffer, 255);
  return buffer;
}

ForwardIterator<FinePOS_EX> Entry_EX::FinePOSes() const { return rep_->FinePOSes(); }

void Entry_EX::GetDictionary(Dictionary_EX& out) const { out = rep_->OwningDictionary(); }

ForwardIterator<Paraphrase_EX> FinePOS_EX::Paraphrases() const { return rep_->Paraphrases(position_); }
ForwardIterator<FinePOS_EX> FinePOS_EX::CFs() const { return rep_->CFs(position_); }
FinePOS_EX FinePOS_EX::BaseFinePOS() const { return rep_->BaseFinePOS(position_); }
CodePairList FinePOS_EX::CodePairs() const { return rep_->CodePairs(position_); }

bool operator==(const FinePOS_EX& a, const FinePOS_EX& b) {
  // IsSameEntry needs two reps, so null handles are settled first: null never equals non-null, and
  // two nulls are equal only at the same position.
  if (!a.rep_ || !b.rep_) {
    return a.rep_.get() == b.rep_.get() && a.position_ == b.position_;
  }
  // Two rep objects may stand for one stored entry, so the reps are asked rather than their
  // addresses compared; the cheaper position test spares that virtual call.
  return a.position_ == b.position_ && a.rep_->IsSameEntry(*b.rep_);
}

FinePOS_EX Paraphrase_EX::FinePOS() const { return rep_->ParaphraseFinePOS(position_); }
std::string Paraphrase_EX::Text() const { return rep_->ParaphraseText(position_); }
std::string Paraphrase_EX::SecondText() const { return rep_->ParaphraseSecondText(position_); }

bool operator==(const Paraphrase_EX& a, const Paraphrase_EX& b) {
  if (!a.rep_ || !b.rep_) {
    return a.rep_.get() == b.rep_.get() && a.position_ == b.position_;
  }
  return a.position_ == b.position_ && a.rep_->IsSameEntry(*b.rep_);
}

bool FinePOSKeyLess::operator()(const FinePOS_EX& a, const FinePOS_EX& b) const {
  if (a.Rep() != b.Rep()) {
    // std::less gives a total order over unrelated pointers, which the built-in < does not
    // promise. Handles that are equal under == but hold different rep objects are separate keys
    // here.
    return std::less<const EntryRep_EX*>()(a.Rep(), b.Rep());
  }
  return a.Position() < b.Position();
}

bool ParaphraseKeyLess::operator()(const Paraphrase_EX& a, const Paraphrase_EX& b) const {
  // The fine POS handle is a temporary, so its rep pointer serves only as an address to compare.
  // Null paraphrases share a null key and are ordered by position.
  const EntryRep_EX* ra = a.Rep() != nullptr ? a.FinePOS().Rep() : nullptr;
  const EntryRep_EX* rb = b.Rep() != nullptr ? b.FinePOS().Rep() : nullptr;
  if (ra != rb) {
    return std::less<const EntryRep_EX*>()(ra, rb);
  }
  return a.Position() < b.Position();
}

Dictionary_EX EntryRep_EX::OwningDictionary() const { return Dictionary_EX(OwnerRep()); }

void EntryRep_EX::RefuseChange() const {
  // OwningDictionary is virtual, so a kind that overrides it decides which dictionary the
  // exception carries.
  throw NotSupportedOnReadOnlyDictionary<Dictionary_EX>(OwningDictionary());
}

// The refusals that return a value need no return statement because RefuseChange is [[noreturn]].
// Arguments are ignored, so setting a value the record already has is refused too.
FinePOS_EX ReadOnlyEntryRep_EX::AddFinePOS() { RefuseChange(); }
void ReadOnlyEntryRep_EX::RemoveFinePOS(FinePOS_EX) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetBaseFinePOS(RecordPosition, FinePOS_EX) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetPOSCode(RecordPosition, std::int16_t) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetFinePOSFlagA(RecordPosition, bool) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetFinePOSFlagB(RecordPosition, bool) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetFinePOSClass(RecordPosition, int) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetParaphrasePreferred(RecordPosition, bool) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetFinePOSPreferred(RecordPosition, bool) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetFinePOSHidden(RecordPosition, bool) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetCannotBeginSent(RecordPosition, bool) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetCannotEndSent(RecordPosition, bool) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetParaphraseRank(RecordPosition, std::int16_t) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetPValue(RecordPosition, std::int16_t, bool) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetFormStrings(RecordPosition, const FormStringSet&) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetCodePairs(RecordPosition, const CodePairList&) { RefuseChange(); }
Paraphrase_EX ReadOnlyEntryRep_EX::AddParaphrase(RecordPosition) { RefuseChange(); }
void ReadOnlyEntryRep_EX::RemoveParaphrase(RecordPosition, Paraphrase_EX) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetParaphraseTranslationText(RecordPosition, const std::string&) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetParaphraseText(RecordPosition, const std::string&) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetParaphraseInflectionCode(RecordPosition, int) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetParaphraseValue(RecordPosition, std::int32_t) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetSemanticSlots(RecordPosition, const SemanticSlot*) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetParaphraseValuePair(RecordPosition, const DomainWordPair&) { RefuseChange(); }
// A read, so it answers null instead of throwing; ParaphraseValuePair still delivers the pair by
// copy.
const DomainWordPair* ReadOnlyEntryRep_EX::ParaphraseValuePairInPlace(RecordPosition) const {
  return nullptr;
}
void ReadOnlyEntryRep_EX::SetParaphraseSecondText(RecordPosition, const std::string&) { RefuseChange(); }
void ReadOnlyEntryRep_EX::SetParaphraseVariant(RecordPosition, int) { RefuseChange(); }

// Each criterion is consulted only when the earlier ones tie. With neither reading preferred,
// PValue 0 of 3 for a and 2 for b gives true, whatever the ranks. All four handles must be
// non-null.
bool SecondReadingWins(const FinePOS_EX& aRecord, const Paraphrase_EX& aParaphrase, const FinePOS_EX& bRecord,
                       const Paraphrase_EX& bParaphrase) {
  auto preferred = [](const FinePOS_EX& record, const Paraphrase_EX& paraphrase) {
    // Either flag is enough, and having both counts no more than having one.
    return paraphrase.Rep()->ParaphrasePreferred(paraphrase.Position()) ||
           record.Rep()->FinePOSPreferred(record.Position());
  };
  const bool aPreferred = preferred(aRecord, aParaphrase);
  const bool bPreferred = preferred(bRecord, bParaphrase);
  if (aPreferred != bPreferred) {
    return bPreferred;
  }
  const std::int16_t aP = aRecord.Rep()->PValue(aRecord.Position(), false);
  const std::int16_t bP = bRecord.Rep()->PValue(bRecord.Position(), false);
  if (aP != bP) {
    return bP < aP;
  }
  const std::int16_t aRank = aParaphrase.Rep()->ParaphraseRank(aParaphrase.Position());
  const std::int16_t bRank = bParaphrase.Rep()->ParaphraseRank(bParaphrase.Position());
  if (aRank != bRank) {
    return bRank < aRank;
  }
  // A reading therefore wins against itself, so this is no strict ordering and cannot serve as a
  // std::sort comparator.
  return true;
}

}  // namespace ej
