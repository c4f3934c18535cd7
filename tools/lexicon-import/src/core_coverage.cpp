/*
 * Keeps, for each headword, a bit mask of the word families the given sources already cover, one
 * bit per Family value. AddSource parses a source and passes its records to Add, which ors their
 * bits into covered_, so several sources accumulate. Covers tests one bit and sees just the
 * sources added before it.
 */
#include "lexicon/core_coverage.h"

#include "dictc/engine_resolver.h"
#include "dictc/lex_parser.h"
#include "engine/analysis/grammar/grammar_symbols.h"

namespace lexicon {

void CoreCoverage::AddSource(std::string_view utf8_lex, std::vector<std::string>& errors) {
  dictc::EngineLexResolver resolver;
  dictc::ParseResult parsed = dictc::ParseLexicon(utf8_lex, resolver);
  for (const auto& d : parsed.errors) errors.push_back(std::to_string(d.line) + ": " + d.message);
  for (const auto& e : parsed.lexicon.entries)
    for (const auto& r : e.records) {
      if (r.base) continue;  // a conjugated form belongs to its base's headword
      // An out-of-range code must not reach the symbol lookup; it becomes the empty name, which
      // Add treats as covering every family.
      const char* name = r.pos_code >= 0 && r.pos_code < static_cast<int>(ej::kGrammarSymbolCount)
                             ? ej::GrammarSymbolName(static_cast<ej::GrammarCode>(r.pos_code))
                             : "";
      Add(e.headword, name);
    }
}

void CoreCoverage::Add(const std::string& headword, std::string_view symbol) {
  unsigned bits = ~0u;  // closed classes and anything else cover the whole headword
  if (symbol == "N")
    bits = 1u << static_cast<int>(Family::kNoun);
  else if (symbol.substr(0, 2) == "VT" || symbol.substr(0, 2) == "VI")
    bits = 1u << static_cast<int>(Family::kVerb);
  else if (symbol.substr(0, 3) == "ADJ")
    bits = 1u << static_cast<int>(Family::kAdj);
  else if (symbol == "ADV")
    bits = 1u << static_cast<int>(Family::kAdv);
  covered_[headword] |= bits;
}

bool CoreCoverage::Covers(const std::string& headword, Family family) const {
  auto it = covered_.find(headword);
  return it != covered_.end() && (it->second & (1u << static_cast<int>(family))) != 0;
}

}  // namespace lexicon
