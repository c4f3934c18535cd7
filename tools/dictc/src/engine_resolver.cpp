/*
 * Answers the parser's questions about symbols, form tags, frames and Japanese texts from the
 * engine's tables, so that a compiled dictionary uses the engine's own numbering. CompileLexicon
 * joins the steps: it parses with a given resolver and passes a lexicon without errors to the
 * writer.
 */
#include "dictc/engine_resolver.h"

#include <cstring>

#include "dictc/japanese_coding.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/dictionary/model/headword_compare.h"
#include "engine/dictionary/model/semantic_frame.h"

namespace dictc {

std::optional<int> EngineLexResolver::PosCode(std::string_view symbol) const {
  if (auto code = ej::FindGrammarSymbol(symbol)) return *code;
  return std::nullopt;
}

// The code is the tag's position in the target symbol table, and the first match wins.
std::optional<int> EngineLexResolver::InflectionCode(std::string_view tag) const {
  auto table = ej::TargetSymbolTable();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (tag == table[i]) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<std::string> EngineLexResolver::CodeParaphrase(const std::string& text, std::string_view tag,
                                                             std::string& error) const {
  return CodeJapaneseText(text, tag, error);
}

std::optional<SemanticSlotBytes> EngineLexResolver::ParseFrame(std::string_view frame,
                                                               std::string& error) const {
  // Parse takes a C string, and a string_view need not end in NUL, hence the copy.
  std::string text(frame);
  ej::SemanticFrame parsed = ej::SemanticFrame::Parse(text.c_str());
  // Only a non-empty text that yields an empty frame is an error; an empty text is accepted.
  if (parsed.IsEmpty() && !text.empty()) {
    error = "frame '" + text + "' names nothing the engine knows";
    return std::nullopt;
  }
  SemanticSlotBytes bytes{};
  std::memcpy(bytes.data(), parsed.data(), bytes.size());
  return bytes;
}

bool EngineLexResolver::IsGrammaticalFormPos(int pos_code) const {
  // The range test comes before the name lookup, so negative codes and inner-node codes never
  // reach it.
  if (pos_code < 0 || pos_code >= ej::kFirstInnerNodeCode) return false;
  const char* name = ej::GrammarSymbolName(static_cast<ej::GrammarCode>(pos_code));
  return std::strcmp(name, "CONJ") == 0 || std::strcmp(name, "PREP") == 0 || std::strcmp(name, "ART") == 0;
}

WriteResult CompileLexicon(std::string_view utf8_text, const LexResolver& resolver) {
  ParseResult parsed = ParseLexicon(utf8_text, resolver);
  // A lexicon with parse errors is incomplete, so it is not written. One result therefore holds
  // diagnostics from the parser or from the writer, not from both.
  if (!parsed.errors.empty()) {
    WriteResult r;
    r.errors = std::move(parsed.errors);
    return r;
  }
  return WriteCompiledDictionary(parsed.lexicon, &ej::HeadwordCompare);
}

}  // namespace dictc
