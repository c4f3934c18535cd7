/*
 * Spellings turn into kind numbers through a fixed table when text is read, and the numbers turn
 * back into keywords through a separate switch when it is written. The switch repeats the table's
 * last column instead of reading it, so a change to a kind, sub-kind or written keyword has to be
 * made in both places.
 */
#include "wordbook/user_dict_pos_keyword.h"

#include <array>

#include "platform/text/ascii.h"

namespace wordbook {
namespace {

constexpr std::array<UserDictPOSKeyword, 10> kKeywords = {{
    {"ADJECTIVE", "ADJ", '0', 1, 0, "ADJ"},
    {"ADVERB", "ADV", '1', 2, 0, "ADV"},
    {"NOUN", nullptr, '2', 3, 0, "NOUN"},
    {"VERB", nullptr, '3', 4, 2, "VERB"},
    {"VINTRANS", "VI", '4', 4, 1, "VI"},
    {"VTRANS", "VT", '5', 4, 0, "VT"},
    {"CONJUNCTION", "CONJ", '6', 5, 0, "CONJ"},
    {"PREPADJ", "PREPA", '7', 6, 0, "PREPA"},
    {"PREPADV", "PREPV", '8', 6, 1, "PREPV"},
    {"PREPPHRASE", "PP", '9', 7, 0, "PP"},
}};

}  // namespace

const UserDictPOSKeyword* UserDictPOSKeywords(std::size_t* count) {
  *count = kKeywords.size();
  return kKeywords.data();
}

const UserDictPOSKeyword* FindPOSKeyword(std::string_view field) {
  using platform::text::SameAsciiNoCase;
  for (const UserDictPOSKeyword& row : kKeywords) {
    // NOUN and VERB have no short form, so the null test has to precede that comparison. A digit
    // counts only as the whole field: "4" gives VINTRANS, while "44" matches no row.
    if (SameAsciiNoCase(field, row.longKeyword) ||
        (row.shortKeyword != nullptr && SameAsciiNoCase(field, row.shortKeyword)) ||
        (field.size() == 1 && field[0] == row.digit)) {
      return &row;
    }
  }
  return nullptr;
}

const char* WrittenPOSKeyword(int kind, int verbType, int prepositionType) {
  switch (kind) {
    case 1:
      return "ADJ";
    case 2:
      return "ADV";
    case 3:
      return "NOUN";
    case 4:
      // "VERB" is read as kind 4 with sub-kind 2 and so comes back as "VERB".
      return verbType == 0 ? "VT" : verbType == 1 ? "VI" : verbType == 2 ? "VERB" : nullptr;
    case 5:
      return "CONJ";
    case 6:
      return prepositionType == 0 ? "PREPA" : prepositionType == 1 ? "PREPV" : nullptr;
    case 7:
      return "PP";
    default:
      return nullptr;
  }
}

}  // namespace wordbook
