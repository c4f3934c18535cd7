// Test support: old user dictionaries made with the index's own insert path, holding sense
// records built from their fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "migrate/old_dict/old_dict_scramble.h"

namespace olddict::testing {

struct FixtureSense {
  int partOfSpeech = 0;  // 1 adjective, 2 adverb, 3 or 5 transitive verb, 4 intransitive verb
  int conjugationClass = 0;
  std::string stem;  // code page 932
  std::string base;
  std::vector<int> codes;                              // suffix rows, or -1 for the next irregular form
  std::vector<std::pair<int, std::string>> irregular;  // bytes dropped, ending
  int items = 0;                                       // 16-bit items before the texts
};

/// The bytes of one sense record, its length first.
std::vector<std::uint8_t> EncodeSense(const FixtureSense& sense);

struct FixtureWord {
  std::string headword;
  std::vector<FixtureSense> senses;
};

/// Writes a new old dictionary at `nativePath`: for each word its records and chain cells, and
/// its key inserted into the index. With `key`, the file is scrambled with it (flags 0x10 and
/// the mask). Fails the running test on any error.
void WriteOldDictionary(const std::string& nativePath, const std::vector<FixtureWord>& words,
                        const std::optional<ScrambleKey>& key = std::nullopt, std::uint8_t mask = 0x5A);

}  // namespace olddict::testing
