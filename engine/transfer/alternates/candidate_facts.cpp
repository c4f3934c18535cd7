/*
 * Small read-only accessors that turn a reading or paraphrase handle into plain values, by asking
 * the handle's record with the handle's position. Each tests for null before it touches the record
 * and answers with empty strings, zero or false, so callers may pass an absent reading unchecked.
 */
#include "engine/transfer/alternates/candidate_facts.h"

#include <cstring>

#include "engine/dictionary/model/dictionary.h"

namespace ej {

std::array<std::string, 3> ReadingItems(const FinePOS_EX& reading) {
  std::array<std::string, 3> items;
  if (reading.IsNull()) return items;
  FormStringSet set;
  reading.Rep()->FormStrings(set, reading.Position());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const FormStringField& field = set.field[i];
    // The length stops at the first zero byte or at kFormStringMaxLength, so the copy does not
    // depend on the field having a terminator.
    items[i].assign(field.data(), strnlen(field.data(), kFormStringMaxLength));
  }
  return items;
}

bool ReadingIsHidden(const FinePOS_EX& reading) {
  return !reading.IsNull() && reading.Rep()->FinePOSHidden(reading.Position());
}

bool ReadingDemoteFlag(const FinePOS_EX& reading) {
  return !reading.IsNull() && reading.Rep()->FinePOSPreferred(reading.Position());
}

std::int16_t ReadingRankNumber(const FinePOS_EX& reading) {
  return reading.IsNull() ? 0 : reading.Rep()->PValue(reading.Position(), false);
}

std::string ParaphraseDisplayText(const Paraphrase_EX& paraphrase) {
  return paraphrase.IsNull() ? std::string()
                             : paraphrase.Rep()->ParaphraseTranslationText(paraphrase.Position());
}

std::int32_t ParaphraseId(const Paraphrase_EX& paraphrase) {
  return paraphrase.IsNull() ? 0 : paraphrase.Rep()->ParaphraseValue(paraphrase.Position());
}

bool ParaphraseDemoteFlag(const Paraphrase_EX& paraphrase) {
  return !paraphrase.IsNull() && paraphrase.Rep()->ParaphrasePreferred(paraphrase.Position());
}

std::int16_t ParaphraseRankNumber(const Paraphrase_EX& paraphrase) {
  return paraphrase.IsNull() ? 0 : paraphrase.Rep()->ParaphraseRank(paraphrase.Position());
}

// Learning is kept by the dictionary, not by the paraphrase, so the way leads from the reading to
// its entry, then to the dictionary and its learning interface. A dictionary without that
// interface has learned nothing.
bool IsLearnedParaphrase(const FinePOS_EX& reading, const Paraphrase_EX& paraphrase) {
  if (reading.IsNull() || paraphrase.IsNull()) return false;
  Dictionary_EX dictionary;
  reading.Entry().GetDictionary(dictionary);
  if (dictionary.IsNull()) return false;
  DictionaryLearningInterface_EX* learning = dictionary.GetLearningInterface();
  // A mark of 2 therefore reads as not learned, and a mark of 3 as learned.
  return learning != nullptr && (learning->GetParaphraseMark(paraphrase) & 1u) != 0;
}

}  // namespace ej
