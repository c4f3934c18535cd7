// What the engine library writes for the server (a link buffer, an alternatives buffer, a
// dictionary entry read back from the profile) is outside input: reading it must stay inside it,
// end, and give only what the buffer holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tzcore/dictionary_lookup.h"
#include "tzcore/word_alternatives.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string in(reinterpret_cast<const char*>(data), size);
  const std::string links = in.substr(0, 64);
  for (const tzcore::Link& l : tzcore::ParseLinks(links))
    if (l.a < 0 || l.a > 9999 || l.b < 0 || l.b > 9999 || l.c < 0 || l.c > 9999 || l.d < 0 || l.d > 9999)
      __builtin_trap();

  tzcore::Alternatives a;
  a.buffer = in.size() > 64 ? in.substr(64) : in;
  a.position = 0;
  std::string word;
  std::size_t count = 0;
  while (tzcore::NextAlternative(a, &word)) {
    if (word.empty() || word.find('\x01') != std::string::npos || ++count > a.buffer.size()) __builtin_trap();
  }

  const tzcore::DictionaryEntry e = tzcore::SplitDictionaryEntry(in, "name");
  if (e.headword.size() + e.english.size() > in.size()) __builtin_trap();
  return 0;
}
