// Writes a morphology dictionary ("moa_ind.dat", "moadict.dat") from its parts: the tool that
// makes it from mecab-ipadic and the tests that make small ones share it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace classic::morphology {

struct SourceWord {
  std::string surface;  // EUC-JP headword
  std::string lexical;  // lexical text when it differs from the headword
  int category = 0;
  int type = 0;
  int form = 0;
  int left = 0;
  int right = 0;
  bool keepPara = false;
  std::uint8_t uid = 0xFF;
  std::string properties;  // index byte, value, NUL, ..., 0xFF; empty for none
};

struct SourceEnding {
  SourceEnding() = default;
  SourceEnding(int f, int r, std::string t, std::vector<std::int16_t> exceptions = {})
      : form(f), right(r), text(std::move(t)), leftExceptions(std::move(exceptions)) {}

  int form = 0;
  int right = 0;
  std::string text;
  // The ending's left-side exception list: a connection number, positive to allow, negative to
  // forbid the word before it.
  std::vector<std::int16_t> leftExceptions;
};

struct Source {
  std::vector<std::string> categories;  // index 0 unused
  std::vector<std::string> rightNames;  // one per right number
  int leftNumbers = 0;
  std::vector<std::string> types;                  // index 0 unused
  std::vector<std::vector<SourceEnding>> endings;  // per type
  std::vector<std::string> forms;                  // index 0 unused
  std::vector<std::string> propertyNames;          // index 0 unused
  std::vector<std::uint8_t> matrix;                // right numbers x left numbers
  std::vector<SourceWord> words;
};

/// Writes the two files into `directory` (through temporary files renamed into place); false
/// with `error` set when a part does not fit the layout.
bool WriteMorphologyDictionary(const Source& source, const std::string& directory, std::string* error);

/// A property list of (index, value) pairs.
std::string PropertyList(const std::vector<std::pair<int, std::string>>& properties);

}  // namespace classic::morphology
