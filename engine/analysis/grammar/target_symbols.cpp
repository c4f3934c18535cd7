/*
 * Answers questions about target symbols by their names: the name behind a number, its word class,
 * and the conjugation category in either direction. Word class and category code both start from
 * TargetSymbolName, so a number outside the table becomes an empty name instead of reading past
 * the array. The two category lookups join the symbol and category tables by comparing name text.
 * All functions only read constant tables, and no call order is needed.
 */
#include "engine/analysis/grammar/target_symbols.h"

#include <cstring>
#include <string_view>

#include "grammar_tables.h"

namespace ej {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::span<const char* const> TargetSymbolTable() { return {detail::kTargetSymbolNames, kTargetSymbolCount}; }

const char* TargetSymbolName(TargetSymbol symbol) {
  // The bound is checked before indexing: 229 is the last number that reads the table, and 230
  // gives the empty text.
  return symbol < kTargetSymbolCount ? detail::kTargetSymbolNames[symbol] : "";
}

std::span<const ConjugationCategory> ConjugationCategoryTable() { return detail::kConjugationCategories; }

int TargetSymbolWordClass(TargetSymbol symbol) {
  const std::string_view name = TargetSymbolName(symbol);
  // Order matters: "VADJ" before "V", and "N" exactly, since "NA..." and "Nom" begin with N too.
  if (StartsWith(name, "VADJ")) return target_class::kAdjective;
  if (StartsWith(name, "V")) return target_class::kVerb;
  if (StartsWith(name, "NA")) return target_class::kAdjective;
  if (StartsWith(name, "ADJ")) return target_class::kAdjective;
  if (StartsWith(name, "ADV")) return target_class::kAdverb;
  if (name == "N") return target_class::kNoun;
  // Matching is case sensitive and anchored at the start, so "AdvPostP" passes neither the "ADV"
  // test nor this one and ends as kOther.
  if (StartsWith(name, "PostP") || StartsWith(name, "Acc") || StartsWith(name, "Nom")) {
    return target_class::kParticle;
  }
  return target_class::kOther;
}

std::uint32_t TargetSymbolCategoryCode(TargetSymbol symbol) {
  std::string_view name = TargetSymbolName(symbol);
  // Replacing the name lets the ordinary search find the code: "DUMMY_gawo" is looked up as
  // "SUPPRESS" and gives 2.
  if (name.find("DUMMY") != std::string_view::npos) name = "SUPPRESS";
  for (const ConjugationCategory& c : detail::kConjugationCategories) {
    if (name == c.name) return c.code;
  }
  return 0;
}

TargetSymbol TargetSymbolOfCategory(std::uint32_t categoryCode) {
  const char* name = "";
  for (const ConjugationCategory& c : detail::kConjugationCategories) {
    if (c.code == categoryCode) {
      name = c.name;
      break;
    }
  }
  // "OTHER" and "SUPPRESS" are category names without a symbol, so they run through this search
  // and end in 0. A DUMMY symbol therefore does not survive the trip to its code and back.
  for (std::size_t i = 0; i < kTargetSymbolCount; ++i) {
    if (std::strcmp(detail::kTargetSymbolNames[i], name) == 0) return static_cast<TargetSymbol>(i);
  }
  return 0;
}

}  // namespace ej
