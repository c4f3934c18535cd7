// Fuzz target of the user word dictionary file (".usd"): any bytes are either refused whole or
// give a table whose words can be looked up, changed and saved again to the same table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "classic/analyzer/user_word_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  classic::UserWordDictionary words;
  std::string message;
  if (!words.Parse(std::string_view(reinterpret_cast<const char*>(data), size), &message)) {
    if (words.Count() != 2 || message.empty()) std::abort();
    return 0;
  }
  for (int slot = 2; slot < words.Count(); ++slot) {
    int position = 0;
    if (!words.FindKey(words[slot].Key(), &position)) std::abort();
    (void)words.FindInsertPosition(words[slot], &position);
  }
  const std::string saved = words.Serialize();
  classic::UserWordDictionary again;
  if (!again.Parse(saved, &message) || again.Serialize() != saved) std::abort();
  if (words.Count() > 2) words.Remove(2);
  words.Remove(0);
  (void)words.Serialize();
  return 0;
}
