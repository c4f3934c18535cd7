// The part-of-speech keywords of the user dictionary text: what the reader accepts in the third
// field of an entry line and what the writer puts there.
#pragma once

#include <string_view>

namespace wordbook {

/// One row of the keyword table. The reader compares a field with `longKeyword`, then
/// `shortKeyword` (when there is one), then `digit`, without regard to ASCII letter case; the
/// first row that matches decides. `subKind` is the verb kind of kind 4 rows and the preposition
/// kind of kind 6 rows (0 for the others).
struct UserDictPOSKeyword {
  const char* longKeyword;
  const char* shortKeyword;  // null when the row has none
  char digit;
  int kind;
  int subKind;
  const char* written;
};

/// The rows in table order: ADJECTIVE, ADVERB, NOUN, VERB, VINTRANS, VTRANS, CONJUNCTION,
/// PREPADJ, PREPADV, PREPPHRASE.
const UserDictPOSKeyword* UserDictPOSKeywords(std::size_t* count);

/// The row a field names, or null.
const UserDictPOSKeyword* FindPOSKeyword(std::string_view field);

/// The keyword the writer uses for a kind with its verb or preposition kind, or null for a kind
/// outside 1 to 7 or a verb or preposition kind outside its values.
const char* WrittenPOSKeyword(int kind, int verbType, int prepositionType);

}  // namespace wordbook
