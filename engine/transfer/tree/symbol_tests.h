// Tests of grammar codes that the transfer and the tree passes share.
#pragma once

#include <cstdint>
#include <string_view>

namespace ej {

/// A verb symbol: in word class 6, or named "VI" or "VT" and two ASCII digits.
bool IsVerbSymbolCode(std::int32_t code);
/// A symbol whose name begins "ADJ".
bool IsAdjectiveSymbolCode(std::int32_t code);
/// A symbol whose name begins "ADV".
bool IsAdverbSymbolCode(std::int32_t code);
/// The name of a code below 15,000; empty for inner-node codes and codes outside the table.
const char* SymbolNameOfCode(std::int32_t code);

/// What a name is among the grammar symbols' or the Japanese parts of speech's names: the one
/// code that bears it, or none, or several (a node's code alone then cannot tell the name).
inline constexpr std::int32_t kNoCodeOfName = -1;
inline constexpr std::int32_t kSeveralCodesOfName = -2;
std::int32_t SoleSymbolCodeOfName(std::string_view name);
std::int32_t SoleJapanesePosOfName(std::string_view name);

}  // namespace ej
