// Reading back what the engine library found for a word: it writes its hits as values "T1",
// "T2", ... under Wmcl\C1\DIC_DISP\UDIC (the user dictionary), SDIC1..SDIC5 (specialist
// dictionaries, each with its "NAME") and BDIC (the basic dictionary), each value the headword,
// byte 0x01, a part-of-speech code, byte 0x01, the English. Texts are Shift-JIS.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tzcore {

struct DictionaryEntry {
  std::string headword, dictionary, partOfSpeech, english;
};

// The Japanese name of a part-of-speech code; an unknown code is its own name.
std::string PartOfSpeechName(std::string_view code);

// An entry value split at its two 0x01 bytes, the part of speech named, under `dictionary`; a
// value with fewer separators leaves the missing parts empty.
DictionaryEntry SplitDictionaryEntry(const std::string& value, std::string dictionary);

// One lookup's reading state, shared by every object of the server.
class DictionaryLookup {
 public:
  // Notes which dictionaries have hits after the library's lookup; true when any has one.
  bool Start();
  // The next hit in the order user, specialist 1..5, basic; false when none is left.
  bool Next(DictionaryEntry* entry);

 private:
  // UDIC, SDIC1..SDIC5: still has hits to read.
  std::array<bool, 6> flags_{};
  std::array<std::string, 5> names_;
  int counter_ = 1;
};

// The path of specialist dictionary `no` (USER_DICT "OPT1" for 1, "OPT2" otherwise); empty when
// the key or the value is missing or empty.
std::string SenmonDictionaryPath(int no);

}  // namespace tzcore
