// Words and word records of the alternate-word service come from the client: recognising and
// re-inflecting any word with any record must stay within its texts and give valid results.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/transfer/conjugation/inflection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  ej::WordInfo info;
  info.targetPartOfSpeech = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
  info.dictionaryWordLength = static_cast<std::uint16_t>(data[2] | (data[3] << 8));
  const int wordClass = 2 + (data[4] & 1);
  const std::string word(reinterpret_cast<const char*>(data + 5), size - 5);
  const ej::RecognizedInflection r = ej::RecognizeInflection(word, info, wordClass);
  if (r.form < -1 || r.form >= 42) __builtin_trap();
  const ej::ConjugationTable& table = *ej::ConjugationTableOfWordClass(wordClass);
  const int classIndex = table.FindClass(info.targetPartOfSpeech & 0xFF);
  ej::InflectToForm(word, table, classIndex, r.form < 0 ? 0 : r.form, r.tail);
  const std::size_t half = word.size() / 2;
  const std::string out = ej::ReplaceEnding(word.substr(0, half), word.substr(half), r.baseForm);
  ej::EndsWithCharacters(word, r.baseForm);
  (void)out;
  return 0;
}
