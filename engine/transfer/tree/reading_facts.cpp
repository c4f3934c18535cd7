/*
 * Reads single facts from dictionary readings and paraphrases, partly through the handles' methods
 * and partly from the record at the handle's position. The functions that take a handle test it
 * for null first and then return an empty string, 0 or a null handle, so a caller may pass a
 * missing reading on.
 */
#include "engine/transfer/tree/reading_facts.h"

#include "engine/dictionary/model/dictionary.h"

namespace ej {

std::string ReadingHeadword(const FinePOS_EX& reading) {
  return reading.IsNull() ? std::string() : reading.Entry().Headword();
}

std::uint16_t ReadingDictionaryKind(const FinePOS_EX& reading) {
  if (reading.IsNull()) return 0;
  Dictionary_EX dictionary;
  reading.Entry().GetDictionary(dictionary);
  return dictionary.IsNull() ? 0 : dictionary.KindCode();
}

bool IsTemporaryDictionaryKind(std::uint16_t kindCode) { return kindCode >= 30001 && kindCode <= 32767; }

GrammarCode ReadingGrammarSymbol(const FinePOS_EX& reading) {
  if (reading.IsNull()) return 0;
  // The mask keeps the low 15 bits: 0x8016 gives 0x16, which is 22.
  return static_cast<GrammarCode>(reading.Rep()->POSCode(reading.Position()) & 0x7FFF);
}

int ReadingPriorityMark(const FinePOS_EX& reading) {
  // The mark is the low four bits of the class field: 0x35 gives 5, the top mark.
  return reading.IsNull() ? 0 : (reading.Rep()->FinePOSClass(reading.Position()) & 0x0F);
}

FinePOS_EX ReadingBase(const FinePOS_EX& reading) {
  return reading.IsNull() ? reading : reading.BaseFinePOS();
}

Paraphrase_EX FirstParaphrase(const FinePOS_EX& reading) {
  if (reading.IsNull()) return {};
  ForwardIterator<Paraphrase_EX> it = reading.Paraphrases();
  return it.AtEnd() ? Paraphrase_EX() : it.Current();
}

std::string ParaphraseRawText(const Paraphrase_EX& paraphrase) {
  return paraphrase.IsNull() ? std::string() : paraphrase.Text();
}

std::string ParaphraseSecondText(const Paraphrase_EX& paraphrase) {
  return paraphrase.IsNull() ? std::string() : paraphrase.SecondText();
}

std::int32_t ParaphraseJapanesePos(const Paraphrase_EX& paraphrase) {
  return paraphrase.IsNull() ? 0 : paraphrase.Rep()->ParaphraseInflectionCode(paraphrase.Position());
}

}  // namespace ej
