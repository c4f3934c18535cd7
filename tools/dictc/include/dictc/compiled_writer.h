// Writes a compiled dictionary of format 4.0 from its source model.
//
// The output is exactly the layout the engine's reader expects: header, texts, form-string
// triples, entry records, fine POS and paraphrase records with their arrays and extensions,
// the entry table (storage order, 0-terminated), the index (headwords sorted by the headword
// comparison, equal headwords in storage order), the idiom table and the grammatical-form
// word table. Every limit of the format is checked; a violation is reported, never truncated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dictc/lexicon.h"

namespace dictc {

struct Diagnostic {
  int line = 0;  // 0 when no source line applies
  std::string message;
};

// The ordering of headwords: negative, zero or positive like strcmp.
using HeadwordOrder = int (*)(const char* a, const char* b);

struct WriteResult {
  std::vector<std::uint8_t> bytes;  // empty when errors is not
  std::vector<Diagnostic> errors;
};

WriteResult WriteCompiledDictionary(const LexiconSource& source, HeadwordOrder order);

// The value the writer gives a paraphrase that names none: a stable 32-bit hash of headword,
// POS code and text, so that learned statistics keyed by it survive rebuilds. `salt` is raised
// when two paraphrases of one entry would share a value.
std::uint32_t StableParaphraseValue(const std::string& headword, std::int32_t pos_code,
                                    const std::string& text, std::uint32_t salt = 0);

}  // namespace dictc
