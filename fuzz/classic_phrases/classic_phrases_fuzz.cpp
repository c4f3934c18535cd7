// Fuzz target of the fixed-phrase file ("teikei.dat"): any bytes give a table of whole records
// that matches sentences and saves again to the same table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "classic/analyzer/phrase_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  classic::PhraseDictionary phrases;
  phrases.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const char* sentence : {"\xc6\xfc\xcb\xdc\xb8\xec\xa4\xc7\xa4\xb9\xa1\xa3", "\xa4\xcf\xa4\xa4", ""}) {
    (void)classic::MatchFixedPhrase(sentence, phrases);
  }
  const std::string saved = phrases.Serialize();
  classic::PhraseDictionary again;
  if (again.Parse(saved) != 0 || again.Serialize() != saved) std::abort();
  return 0;
}
