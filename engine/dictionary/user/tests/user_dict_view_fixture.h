// A user dictionary opened as the engine and the editor open it, with words added through the
// group facility.
#pragma once

#include <fcntl.h>

#include <string>
#include <vector>

#include "engine/dictionary/user/user_dict_tables.h"
#include "engine/dictionary/user/user_dictionary.h"
#include "engine/dictionary/user/user_entry.h"
#include "engine/dictionary/user/user_groups.h"
#include "platform/text/cp932.h"
#include "user_dict_fixture.h"

namespace ej::testing {

// Builds the inputs and handles the user dictionary tests share: a dictionary opened from a path,
// and descriptions of verbs, nouns and other words in the shape the group facility takes. A test
// passes these descriptions to the group interface of a writable handle, then reads the words back
// through groups or lookups. Japanese text is written as UTF-8 in the sources and converted to
// CP932 first, because stored texts are compared in that encoding.
inline std::string Sjis(std::string_view utf8) { return platform::text::Utf8ToCp932(utf8); }

// O_CREAT is not given, so a file must already exist at the path; a failed open passes -1 on and
// ends in a FileException.
inline Dictionary_EX OpenDictionary(const std::string& path, bool writable) {
  return OpenUserDictionary(::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC), writable);
}

inline UDEntryGroupInterface_EX_& GroupsOf(const Dictionary_EX& d) {
  return *d.GetInterfaceAs<UDEntryGroupInterface_EX_>(kUDEntryGroupInterfaceName);
}

// The slots of forms run infinitive, past, past participle, third person, gerund; an empty string
// leaves a form out.
inline UDEntryGroupInfo_EX Verb(std::array<std::string, 5> forms, int verbType = 2,
                                const std::string& particle = Sjis("を"),
                                const std::string& japanese = Sjis("取る")) {
  UDEntryGroupInfo_EX info;
  info.kind = 4;
  info.verbType = verbType;
  info.forms = std::move(forms);
  info.japanese = japanese;
  info.particle = particle;
  return info;
}

inline UDEntryGroupInfo_EX Noun(const std::string& singular, const std::string& plural = "",
                                const std::string& japanese = Sjis("犬")) {
  UDEntryGroupInfo_EX info;
  info.kind = 3;
  info.forms[0] = singular;
  info.forms[1] = plural;
  info.japanese = japanese;
  return info;
}

inline UDEntryGroupInfo_EX Simple(int kind, const std::string& word, const std::string& japanese) {
  UDEntryGroupInfo_EX info;
  info.kind = kind;
  info.forms[0] = word;
  info.japanese = japanese;
  return info;
}

// The reading names of every entry a lookup gives, entry by entry.
inline std::vector<std::vector<std::string>> ReadingNames(const Dictionary_EX& d, const std::string& key) {
  std::vector<std::vector<std::string>> out;
  for (auto entries = d.Lookup(key); !entries.AtEnd(); entries.Advance()) {
    std::vector<std::string> names;
    for (auto readings = entries.Current().FinePOSes(); !readings.AtEnd(); readings.Advance()) {
      // The high 16 bits of a position are the table row: 0x00050001 means row 5.
      const auto row = readings.Current().Position() >> 16;
      names.push_back(UDFinePOSTable[row].reading);
    }
    // An entry without readings still adds an empty list, so {{}} (found, no reading) differs from
    // {} (not found).
    out.push_back(names);
  }
  return out;
}

}  // namespace ej::testing
