// The hand-written core of the Japanese-to-English dictionaries, the irregular verb list and
// IPADIC's rows of names from damaged text: each is read or refused with a reason, and what is
// read makes records. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/classic-je-dict/je_dictionary_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace classic;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  IrregularVerbs verbs;
  verbs.Parse(text, why);
  JeDictionarySource source(
      [](const std::string& name) -> std::optional<std::uint16_t> {
        if (name == "N" || name == "V" || name == "GW") return static_cast<std::uint16_t>(name.size());
        return std::nullopt;
      },
      verbs);
  // The same text as rows of names.
  source.AddNames(text);
  if (source.AddCore(text, why)) {
    for (int phase = 0; phase < 4; ++phase) {
      auto records = source.Records(phase);
      MakePhaseDictionary(std::move(records), why);
    }
  }
  return 0;
}
