// Registering nouns from a comma-separated text file, one noun per line: Japanese, English,
// main noun positions, semantic classes, article, countability, plural type, plural and first
// sound. Empty fields take the noun defaults the user set; each bad line is reported with the
// number of its error, and the user decides whether the import goes on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "classic/analyzer/record_codec.h"
#include "classic/analyzer/user_word_dictionary.h"

namespace classic {

class EngineProfile;
class WordRegistrar;

/// The defaults of the CSV import: a noun form without texts. `lastWordIsMain` is the main noun
/// setting (the last English word, else the first); a pronunciation of 2 follows the English.
struct NounDefaults {
  bool set = false;
  int subcategory = 0;
  bool lastWordIsMain = true;
  std::bitset<kSemanticGroups> semantics;
  int article = 0;
  int numberType = 0;
  int plural = 0;
  int pronunciation = 2;
};

NounDefaults ReadNounDefaults(const EngineProfile& profile);
bool WriteNounDefaults(const EngineProfile& profile, const NounDefaults& defaults);

/// Reads one field of a line from `*position`: 1 a comma followed, 0 the line ended, -1 the
/// field was longer than `limit` bytes (it is cut there; the position still moves past it).
int ReadCsvField(std::string_view line, std::size_t* position, std::string* out, std::size_t limit);

/// The text of an error number (UTF-8), "" for 0.
std::string CsvErrorText(int error);

/// The noun of one line (Shift-JIS), or the number of its first error. The duplicate test is
/// the table's, so `table` may be null to leave it out.
int ParseNounLine(std::string_view line, const NounDefaults& defaults, const UserWordDictionary* table,
                  WordEntry* noun);

struct CsvImportResult {
  int lines = 0;
  int added = 0;
  int rejected = 0;
  bool stopped = false;  // the user cancelled at a bad line
};

/// Imports every line of `data` through `registrar`. `onError` gets the message of a bad line
/// (its error, line number and text) and answers whether to go on.
CsvImportResult ImportNounCsv(std::string_view data, const NounDefaults& defaults, UserWordDictionary& table,
                              WordRegistrar& registrar,
                              const std::function<bool(const std::string&)>& onError);

}  // namespace classic
