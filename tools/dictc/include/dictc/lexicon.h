// The source model of a compiled dictionary: what the text lexicon describes and what the
// writer lays out. Texts are code page 932 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dictc {

struct CodePair {
  std::uint32_t domain = 0;
  std::uint16_t value = 0;
};

// Three 42-byte semantic slot records, laid out as the compiled file keeps them.
using SemanticSlotBytes = std::array<std::uint8_t, 126>;

struct ParaphraseSource {
  std::string text;
  std::optional<std::string> second_text;
  std::optional<std::array<std::uint32_t, 2>> value_pair;
  std::optional<SemanticSlotBytes> slots;
  std::uint32_t value = 0;
  bool value_given = false;  // false: the writer derives a stable value
  std::uint16_t rank = 0;
  std::uint16_t inflection_code = 0;  // 9 bits
  std::uint8_t variant = 0;           // 2 bits
  bool preferred = false;
  int line = 0;  // source line, for diagnostics
};

// Names one fine POS record: entry number and record number in that entry.
struct FinePosRef {
  std::size_t entry = 0;
  std::size_t record = 0;
};

struct FinePosSource {
  std::int32_t pos_code = 0;    // 15 bits
  std::uint8_t fine_class = 0;  // 3 bits
  bool flag_a = false, flag_b = false, hidden = false, preferred = false;
  bool cannot_begin_sent = false, cannot_end_sent = false;
  std::int16_t pvalue[2] = {0, 0};
  std::array<std::string, 3> forms;  // at most 24 bytes each
  std::vector<CodePair> code_pairs;
  std::vector<ParaphraseSource> paraphrases;
  // A conjugated-form record names its base; it has no paraphrases or code pairs of its own.
  std::optional<FinePosRef> base;
  int line = 0;
};

struct EntrySource {
  std::string headword;
  std::vector<FinePosSource> records;
  int line = 0;
};

struct IdiomItem {
  std::string text;
  std::uint32_t value = 0;
};

struct LexiconSource {
  std::int16_t kind_code = 1;
  std::array<std::uint32_t, 2> stamp{};
  std::vector<EntrySource> entries;              // storage order
  std::array<std::vector<IdiomItem>, 8> idioms;  // lists 0..7, file order
  bool has_idioms = false;                       // write the idiom table even when empty
  std::vector<std::string> gram_form_words;      // any order; the writer sorts them
};

}  // namespace dictc
