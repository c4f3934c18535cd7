// Checks a compiled dictionary against the grammar vocabulary the engine is built with, and
// counts what it holds. The build runs it on System.VLZs; a problem fails the build.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/dictionary/model/dictionary.h"

namespace lexicon {

struct DictionaryReport {
  std::size_t entries = 0;
  std::size_t headwords = 0;      // distinct headwords
  std::size_t readings = 0;       // fine POS records, conjugated forms included
  std::size_t base_readings = 0;  // records that are not conjugated forms
  std::size_t paraphrases = 0;
  // "headword: what is wrong", one per problem: a POS code that names no grammar symbol, an
  // inflection code that names no target symbol, a subject domain without a name, an
  // inflecting paraphrase stored uncoded, an entry without readings.
  std::vector<std::string> problems;
};

DictionaryReport CheckDictionary(const ej::Dictionary_EX& dictionary);

// The share of distinct words (runs of ASCII letters, apostrophes and inner hyphens) of a text
// that the dictionary has an entry for, as written or lower-cased.
struct Coverage {
  std::size_t words = 0;
  std::size_t known = 0;
};
Coverage MeasureCoverage(const ej::Dictionary_EX& dictionary, const std::vector<std::string>& texts);

}  // namespace lexicon
