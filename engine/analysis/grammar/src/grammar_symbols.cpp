/*
 * Translates between grammar codes, symbol names and symbol codes by searching two constant
 * tables. The name is the only link between them, so a number is first turned into its name and
 * that name is then sought in the other table. No index is built and no state is kept.
 */
#include "ej/grammar/grammar_symbols.h"

#include <algorithm>
#include <cstring>

#include "grammar_tables.h"

namespace ej {

std::span<const char* const> GrammarSymbolTable() {
  return {detail::kGrammarSymbolNames, kGrammarSymbolCount};
}

const char* GrammarSymbolName(GrammarCode code) {
  return code < kGrammarSymbolCount ? detail::kGrammarSymbolNames[code] : "";
}

std::optional<GrammarCode> FindGrammarSymbol(std::string_view name) {
  for (std::size_t i = 0; i < kGrammarSymbolCount; ++i) {
    // The bound keeps the scan off the null pointer that ends the table.
    if (name == detail::kGrammarSymbolNames[i]) return static_cast<GrammarCode>(i);
  }
  return std::nullopt;
}

std::span<const SymbolCodeEntry> SymbolCodeTable() { return detail::kSymbolCodes; }

std::uint32_t GrammarSymbolCode(GrammarCode code) {
  if (code >= kGrammarSymbolCount) return kNoSymbolCode;
  const char* name = detail::kGrammarSymbolNames[code];
  // Byte-wise order, the order the table is sorted in (strcmp compares as unsigned char).
  auto less = [](const SymbolCodeEntry& e, const char* n) { return std::strcmp(e.name, n) < 0; };
  const auto* begin = std::begin(detail::kSymbolCodes);
  const auto* end = std::end(detail::kSymbolCodes);
  const auto* it = std::lower_bound(begin, end, name, less);
  // lower_bound gives the first entry not below the name, which may be a different name or the
  // end.
  if (it != end && std::strcmp(it->name, name) == 0) return it->code;
  return kNoSymbolCode;
}

GrammarCode GrammarSymbolIndexOfCode(std::uint32_t symbolCode) {
  const char* name = nullptr;
  for (const SymbolCodeEntry& e : detail::kSymbolCodes) {
    if (e.code == symbolCode) {
      name = e.name;
      break;
    }
  }
  // Codes 0 and 1 end here, so kNoSymbolCode comes back as 0, the code of "<<BAD>>".
  if (name == nullptr) return 0;
  for (std::size_t i = 0; i < kGrammarSymbolCount; ++i) {
    if (std::strcmp(detail::kGrammarSymbolNames[i], name) == 0) return static_cast<GrammarCode>(i);
  }
  // The name is not a grammar symbol: callers take the number back as it came.
  return static_cast<GrammarCode>(symbolCode);
}

}  // namespace ej
