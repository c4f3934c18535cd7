/*
 * Builds a new record in another entry from one reading or one paraphrase, taking each value at
 * the source's position and storing it at the position of the record just added. Both copies end
 * with the same step: the learned count and mark pass between the learning services of the two
 * dictionaries, which are found through the entry reps. A reading has to be copied before its
 * paraphrases, because each paraphrase is added under the copied reading.
 */
#include "engine/lookup/reading_copy/reading_copy.h"

namespace ej {

DictionaryLearningInterface_EX* LearningInterfaceOf(const EntryRep_EX* rep) {
  if (rep == nullptr) {
    return nullptr;
  }
  // A live rep may still belong to a dictionary that is gone, so the handle is tested before it is
  // asked for its service.
  const Dictionary_EX dictionary = rep->OwningDictionary();
  return dictionary.IsNull() ? nullptr : dictionary.GetLearningInterface();
}

FinePOS_EX CopyFinePOSReading(FinePOS_EX source, Entry_EX target) {
  EntryRep_EX& from = *source.Rep();
  EntryRep_EX& to = *target.Rep();
  const RecordPosition at = source.Position();
  FinePOS_EX copy = to.AddFinePOS();
  const RecordPosition n = copy.Position();
  to.SetPOSCode(n, from.POSCode(at));
  to.SetFinePOSFlagA(n, from.FinePOSFlagA(at));
  to.SetFinePOSFlagB(n, from.FinePOSFlagB(at));
  to.SetFinePOSClass(n, from.FinePOSClass(at));
  to.SetFinePOSPreferred(n, from.FinePOSPreferred(at));
  to.SetFinePOSHidden(n, from.FinePOSHidden(at));
  to.SetCannotBeginSent(n, from.CannotBeginSent(at));
  to.SetCannotEndSent(n, from.CannotEndSent(at));
  // There are two p values, told apart by the flag, so a full copy takes both calls.
  to.SetPValue(n, from.PValue(at, false), false);
  to.SetPValue(n, from.PValue(at, true), true);
  // The buffer lent to FormStrings has to stay alive until SetFormStrings has read the result.
  FormStringSet strings;
  to.SetFormStrings(n, from.FormStrings(strings, at));
  // Without pairs in the source the setter is skipped, and the new record keeps the empty list it
  // started with.
  if (from.CodePairCount(at) != 0) {
    to.SetCodePairs(n, from.CodePairs(at));
  }
  DictionaryLearningInterface_EX* sourceLearning = LearningInterfaceOf(&from);
  // The target is asked only when the source has a service. If either is missing, the copy's count
  // and mark are left as AddFinePOS made them.
  DictionaryLearningInterface_EX* targetLearning = sourceLearning ? LearningInterfaceOf(&to) : nullptr;
  if (sourceLearning != nullptr && targetLearning != nullptr) {
    targetLearning->SetFinePOSCount(copy, sourceLearning->GetFinePOSCount(source));
    targetLearning->SetFinePOSMark(copy, sourceLearning->GetFinePOSMark(source));
  }
  return copy;
}

Paraphrase_EX CopyParaphraseReading(Paraphrase_EX source, FinePOS_EX target) {
  EntryRep_EX& from = *source.Rep();
  EntryRep_EX& to = *target.Rep();
  const RecordPosition at = source.Position();
  Paraphrase_EX copy = to.AddParaphrase(target.Position());
  const RecordPosition p = copy.Position();
  to.SetParaphraseText(p, from.ParaphraseText(at));
  to.SetParaphraseInflectionCode(p, from.ParaphraseInflectionCode(at));
  to.SetParaphraseRank(p, from.ParaphraseRank(at));
  to.SetParaphraseValue(p, from.ParaphraseValue(at));
  SemanticSlot slots[3];
  to.SetSemanticSlots(p, from.SemanticSlots(slots, at));
  to.SetParaphrasePreferred(p, from.ParaphrasePreferred(at));
  DomainWordPair pair;
  to.SetParaphraseValuePair(p, from.ParaphraseValuePair(pair, at));
  to.SetParaphraseSecondText(p, from.ParaphraseSecondText(at));
  to.SetParaphraseVariant(p, from.ParaphraseVariant(at));
  DictionaryLearningInterface_EX* sourceLearning = LearningInterfaceOf(&from);
  DictionaryLearningInterface_EX* targetLearning = sourceLearning ? LearningInterfaceOf(&to) : nullptr;
  if (sourceLearning != nullptr && targetLearning != nullptr) {
    targetLearning->SetParaphraseCount(copy, sourceLearning->GetParaphraseCount(source));
    targetLearning->SetParaphraseMark(copy, sourceLearning->GetParaphraseMark(source));
  }
  return copy;
}

}  // namespace ej
