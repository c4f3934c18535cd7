/*
 * Rebuilds one reading inside another entry, field by field through the two entries'
 * representations, then does the same for each paraphrase. The new reading is added first, because
 * its position is what the setters and the added paraphrases need.
 */
#include "lexicon/reading_copy.h"

#include "engine/dictionary/model/semantic_slot.h"

namespace vzlexicon {

ej::FinePOS_EX CopyReadingInto(const ej::Entry_EX& target, const ej::FinePOS_EX& source) {
  ej::EntryRep_EX* to = target.Rep();
  ej::EntryRep_EX* from = source.Rep();
  // s is a position in the source's representation and t one in the target's; a getter takes the
  // first, a setter the second, and swapping them would address a foreign record.
  const ej::RecordPosition s = source.Position();
  ej::FinePOS_EX copy = to->AddFinePOS();
  const ej::RecordPosition t = copy.Position();
  to->SetPOSCode(t, from->POSCode(s));
  to->SetFinePOSFlagA(t, from->FinePOSFlagA(s));
  to->SetFinePOSFlagB(t, from->FinePOSFlagB(s));
  to->SetFinePOSClass(t, from->FinePOSClass(s));
  to->SetFinePOSPreferred(t, from->FinePOSPreferred(s));
  to->SetFinePOSHidden(t, from->FinePOSHidden(s));
  to->SetCannotBeginSent(t, from->CannotBeginSent(s));
  to->SetCannotEndSent(t, from->CannotEndSent(s));
  // The flag selects one of two separate values, so both need a copy.
  to->SetPValue(t, from->PValue(s, false), false);
  to->SetPValue(t, from->PValue(s, true), true);
  ej::FormStringSet forms{};
  to->SetFormStrings(t, from->FormStrings(forms, s));
  to->SetCodePairs(t, from->CodePairs(s));
  // Appending in iteration order keeps the paraphrases in their source order.
  for (auto it = source.Paraphrases(); !it.AtEnd(); it.Advance()) {
    const ej::RecordPosition ps = it.Current().Position();
    const ej::RecordPosition pt = to->AddParaphrase(t).Position();
    to->SetParaphraseText(pt, from->ParaphraseText(ps));
    to->SetParaphraseSecondText(pt, from->ParaphraseSecondText(ps));
    to->SetParaphraseInflectionCode(pt, from->ParaphraseInflectionCode(ps));
    to->SetParaphraseValue(pt, from->ParaphraseValue(ps));
    to->SetParaphraseRank(pt, from->ParaphraseRank(ps));
    to->SetParaphraseVariant(pt, from->ParaphraseVariant(ps));
    to->SetParaphrasePreferred(pt, from->ParaphrasePreferred(ps));
    ej::SemanticSlot slots[3];
    to->SetSemanticSlots(pt, from->SemanticSlots(slots, ps));
    ej::DomainWordPair pair{};
    to->SetParaphraseValuePair(pt, from->ParaphraseValuePair(pair, ps));
  }
  return copy;
}

}  // namespace vzlexicon
