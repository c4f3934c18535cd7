// A phase dictionary from damaged files: the input is cut in four (block index, key index, key
// strings, records) at lengths given by its first bytes, and some headwords are looked up. No
// lookup may crash, hang or read outside the files.
#include <cstddef>
#include <cstdint>
#include <sstream>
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
  dictionaries.Set(1, parts[0], parts[1], parts[2],
                   std::make_unique<std::istringstream>(std::string(parts[3].begin(), parts[3].end())));
  std::vector<RecordProperty> properties;
  std::string reason;
  for (const char* headword : {"a", "word", "zz", "\xb8\xa4", ""})
    for (int number : {0, 3, 255}) dictionaries.Find(1, headword, 20, number, properties, reason);
  return 0;
}
