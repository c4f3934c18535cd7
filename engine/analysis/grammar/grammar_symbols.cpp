#include "engine/analysis/grammar/grammar_symbols.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "grammar_tables.h"

namespace ej {

namespace {

// Built once from the tables: grammar codes by name, and the grammar code of each symbol code.
struct SymbolIndex {
  std::unordered_map<std::string_view, GrammarCode> byName;
  std::array<GrammarCode, kSymbolCodeCount + 2> bySymbolCode{};  // codes 0 to 611

  SymbolIndex() {
    byName.reserve(kGrammarSymbolCount);
    for (std::size_t i = 0; i < kGrammarSymbolCount; ++i) {
      byName.emplace(detail::kGrammarSymbolNames[i], static_cast<GrammarCode>(i));
    }
    for (const SymbolCodeEntry& e : detail::kSymbolCodes) {
      const auto it = byName.find(e.name);
      // A name outside the symbol table gives the symbol code back unchanged.
      bySymbolCode[e.code] = it != byName.end() ? it->second : static_cast<GrammarCode>(e.code);
    }
  }
};

const SymbolIndex& Index() {
  static const SymbolIndex index;
  return index;
}

}  // namespace

std::span<const char* const> GrammarSymbolTable() {
  return {detail::kGrammarSymbolNames, kGrammarSymbolCount};
}

const char* GrammarSymbolName(GrammarCode code) {
  return code < kGrammarSymbolCount ? detail::kGrammarSymbolNames[code] : "";
}

std::optional<GrammarCode> FindGrammarSymbol(std::string_view name) {
  const auto it = Index().byName.find(name);
  if (it == Index().byName.end()) return std::nullopt;
  return it->second;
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
  if (it != end && std::strcmp(it->name, name) == 0) return it->code;
  return kNoSymbolCode;
}

GrammarCode GrammarSymbolIndexOfCode(std::uint32_t symbolCode) {
  // Codes 0 and 1 are in no entry and stay 0, like every code beyond the table.
  return symbolCode < Index().bySymbolCode.size() ? Index().bySymbolCode[symbolCode] : 0;
}

}  // namespace ej
