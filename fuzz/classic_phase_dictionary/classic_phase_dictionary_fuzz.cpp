// A phase dictionary from damaged files: the input is cut in four (block index, key index, key
// strings, records) at lengths given by its first bytes, and some headwords are looked up. No
// lookup may crash, hang or read outside the files, and a dictionary the check at load took
// never reports damage.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "classic/transfer/rules/phase_dictionaries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace classic;
  if (size < 3) return 0;
  std::size_t at = 3;
  std::vector<std::uint8_t> parts[4];
  for (int p = 0; p < 3; ++p) {
    const std::size_t n = std::min<std::size_t>(data[p] * 4u, size - at);
    parts[p].assign(data + at, data + at + n);
    at += n;
  }
  parts[3].assign(data + at, data + size);
  PhaseDictionaries dictionaries;
  std::vector<RecordProperty> properties;
  std::string reason;
  // A refused dictionary finds nothing; one taken must answer every lookup without damage.
  const bool taken = dictionaries.Set(1, parts[0], parts[1], parts[2], parts[3], reason);
  for (const char* headword : {"a", "word", "zz", "\xb8\xa4", ""})
    for (int number : {0, 3, 255})
      if (dictionaries.Find(1, headword, 20, number, properties, reason) ==
              PhaseDictionaries::Result::kDamaged &&
          taken)
        std::abort();
  return 0;
}
