/*
 * Classifies grammar codes by word class or by the spelling of their names, and finds the code
 * behind a name. Name lookups use two indexes, one for grammar symbols and one for Japanese parts
 * of speech, each built on first use and then kept. Codes out of range have an empty name and so
 * fail the name tests.
 */
#include "engine/transfer/tree/symbol_tests.h"

#include <string_view>
#include <unordered_map>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/analysis/grammar/word_classes.h"

namespace ej {

namespace {
constexpr int kVerbWordClass = 6;
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

using CodesOfNames = std::unordered_map<std::string_view, std::int32_t>;

// The keys are views, so the names must outlive the map.
CodesOfNames IndexNames(std::size_t count, const char* (*name)(std::size_t)) {
  CodesOfNames codes;
  codes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto [it, fresh] = codes.emplace(name(i), static_cast<std::int32_t>(i));
    // A repeated name loses its code for good: one borne by codes 3 and 9 gives -2, not 3.
    if (!fresh) it->second = kSeveralCodesOfName;
  }
  return codes;
}

std::int32_t SoleCode(const CodesOfNames& codes, std::string_view name) {
  // Codes outside the tables are nameless too.
  if (name.empty()) return kSeveralCodesOfName;
  const auto it = codes.find(name);
  return it == codes.end() ? kNoCodeOfName : it->second;
}

}  // namespace

const char* SymbolNameOfCode(std::int32_t code) {
  if (code < 0 || code >= kFirstInnerNodeCode) return "";
  return GrammarSymbolName(static_cast<GrammarCode>(code));
}

std::int32_t SoleSymbolCodeOfName(std::string_view name) {
  static const CodesOfNames codes = IndexNames(
      kGrammarSymbolCount, [](std::size_t i) { return SymbolNameOfCode(static_cast<std::int32_t>(i)); });
  return SoleCode(codes, name);
}

std::int32_t SoleJapanesePosOfName(std::string_view name) {
  static const CodesOfNames codes = IndexNames(
      kTargetSymbolCount, [](std::size_t i) { return TargetSymbolName(static_cast<TargetSymbol>(i)); });
  return SoleCode(codes, name);
}

bool IsVerbSymbolCode(std::int32_t code) {
  if (code < 0 || code >= kFirstInnerNodeCode) return false;
  if (IsCodeInWordClass(kVerbWordClass, static_cast<GrammarCode>(code))) return true;
  const std::string_view name = SymbolNameOfCode(code);
  // The length test comes first so that four characters are there to read. "VT12" and "VT12A"
  // pass, "VI1" does not.
  return name.size() >= 4 && name[0] == 'V' && (name[1] == 'I' || name[1] == 'T') && IsDigit(name[2]) &&
         IsDigit(name[3]);
}

bool IsAdjectiveSymbolCode(std::int32_t code) {
  return std::string_view(SymbolNameOfCode(code)).starts_with("ADJ");
}

bool IsAdverbSymbolCode(std::int32_t code) {
  return std::string_view(SymbolNameOfCode(code)).starts_with("ADV");
}

}  // namespace ej
