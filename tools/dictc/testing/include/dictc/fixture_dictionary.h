// Test fixtures: compiled dictionaries built by the writer from a lexicon text or a source model,
// written to a temporary file and opened through the engine's reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictc/lexicon.h"
#include "engine/dictionary/model/dictionary.h"

namespace dictc::testing {

// The compiled bytes of a lexicon text; fails the running test on any diagnostic.
std::vector<std::uint8_t> CompileOrFail(std::string_view lex_text);
std::vector<std::uint8_t> WriteOrFail(const LexiconSource& source);

// Writes bytes to a fresh temporary file and returns its path (removed at process exit).
std::string WriteTempFile(const std::vector<std::uint8_t>& bytes, const std::string& suffix = ".VLZs");

// Opens bytes as a compiled dictionary (through a temporary file).
ej::Dictionary_EX OpenBytes(const std::vector<std::uint8_t>& bytes);
ej::Dictionary_EX OpenLexicon(std::string_view lex_text);

// Every headword the lookup gives, in order.
std::vector<std::string> Headwords(ej::ForwardIterator<ej::Entry_EX> it);

}  // namespace dictc::testing
