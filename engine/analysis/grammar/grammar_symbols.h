// The English grammar's symbols and the symbol codes under which the Japanese generation files
// them.
//
// A grammar code is an unsigned 16-bit number. Codes 0 to 1,579 index the symbol table; codes from
// 15,000 on are inner nodes of binarised rules and name no symbol. Everything here is constant
// data compiled into the program: shared by all threads without locks, never changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ej {

using GrammarCode = std::uint16_t;

/// Number of grammar symbols; codes below this name a symbol.
inline constexpr std::size_t kGrammarSymbolCount = 1580;
/// The first code of the inner nodes of binarised rules (not grammar symbols).
inline constexpr GrammarCode kFirstInnerNodeCode = 15000;
/// Number of entries of the symbol-code table and the code given to a symbol without one.
inline constexpr std::size_t kSymbolCodeCount = 610;
inline constexpr std::uint32_t kNoSymbolCode = 1;

/// Symbols whose numbers other code relies on.
namespace sym {
inline constexpr GrammarCode kBad = 0;  // "<<BAD>>"
inline constexpr GrammarCode kCapSeq = 12;
inline constexpr GrammarCode kCloseQ = 13;
inline constexpr GrammarCode kCma = 14;
inline constexpr GrammarCode kGlomTop = 20;
inline constexpr GrammarCode kN = 22;
inline constexpr GrammarCode kNp = 26;
inline constexpr GrammarCode kPp = 30;
inline constexpr GrammarCode kS = 42;  // the sentence goal of the parser
inline constexpr GrammarCode kVp = 52;
inline constexpr GrammarCode kCloseParen = 119;
inline constexpr GrammarCode kEtc = 134;
inline constexpr GrammarCode kPrd = 135;
inline constexpr GrammarCode kAbout = 174;
inline constexpr GrammarCode kDash = 328;
inline constexpr GrammarCode kColon = 590;
inline constexpr GrammarCode kQMark = 669;
inline constexpr GrammarCode kSemicolon = 696;
inline constexpr GrammarCode kExMrk = 788;
inline constexpr GrammarCode kCrPeriod = 815;
}  // namespace sym

/// The symbol table: the name of each grammar code, in code order (1,580 entries). Names are
/// NUL-terminated code page 932 bytes and unique.
std::span<const char* const> GrammarSymbolTable();

/// The name of a grammar symbol. A code outside the table (1,580 and above, inner nodes
/// included) gives the empty text, never a null pointer.
const char* GrammarSymbolName(GrammarCode code);

/// The grammar code whose name is exactly `name`, or nothing.
std::optional<GrammarCode> FindGrammarSymbol(std::string_view name);

/// One entry of the symbol-code table: a code from 2 to 611 and a symbol name. The table is
/// sorted by name in byte order; fourteen of its names are not grammar symbols.
struct SymbolCodeEntry {
  std::uint32_t code;
  const char* name;
};
std::span<const SymbolCodeEntry> SymbolCodeTable();

/// The symbol code of a grammar symbol (2 to 611), or kNoSymbolCode when its name has none or the
/// code names no symbol.
std::uint32_t GrammarSymbolCode(GrammarCode code);

/// The grammar code of the symbol that bears `symbolCode`: 0 when no entry has that code; the
/// symbol code itself, unchanged, when the entry's name is not a grammar symbol.
GrammarCode GrammarSymbolIndexOfCode(std::uint32_t symbolCode);

}  // namespace ej
