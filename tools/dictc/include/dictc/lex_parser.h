// Parser of the text lexicon (.lex) into the writer's source model. The format is described in
// tools/dictc/README.md.
//
// Names that belong to the engine's tables (grammar symbols, Japanese form tags, subject
// domains, semantic frames, the coded form of Japanese texts) are resolved through a
// LexResolver, so the parser itself needs none of those tables. Numbers are always accepted in
// their place: a symbol written as digits is a POS code, ":123" an inflection code, a domain
// written as digits its number.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictc/compiled_writer.h"
#include "dictc/lexicon.h"

namespace dictc {

class LexResolver {
 public:
  virtual ~LexResolver() = default;
  // The grammar code of a fine part-of-speech symbol name.
  virtual std::optional<int> PosCode(std::string_view /*symbol*/) const { return std::nullopt; }
  // The inflection code (target symbol number) of a Japanese form tag.
  virtual std::optional<int> InflectionCode(std::string_view /*tag*/) const { return std::nullopt; }
  // The stored form of a paraphrase text (code page 932) under its tag; the default keeps the
  // text as written. Sets `error` and returns nothing when the text cannot take the tag.
  virtual std::optional<std::string> CodeParaphrase(const std::string& text, std::string_view /*tag*/,
                                                    std::string& /*error*/) const {
    return text;
  }
  // The three semantic slot records of a frame text, or nothing (with `error` set).
  virtual std::optional<SemanticSlotBytes> ParseFrame(std::string_view /*frame*/, std::string& error) const {
    error = "semantic frames are not available to this compiler";
    return std::nullopt;
  }
  // The number (1..58) of a subject domain name.
  virtual std::optional<int> DomainNumber(std::string_view /*name*/) const { return std::nullopt; }
  // True for the POS codes whose words belong in the grammatical-form word table.
  virtual bool IsGrammaticalFormPos(int /*pos_code*/) const { return false; }
};

struct ParseResult {
  LexiconSource lexicon;
  std::vector<Diagnostic> errors;  // "line: message"; the lexicon is incomplete when not empty
};

// Parses one .lex text (UTF-8). Several files are parsed by concatenating their texts.
ParseResult ParseLexicon(std::string_view utf8_text, const LexResolver& resolver);

}  // namespace dictc
