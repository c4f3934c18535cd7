// Tests of grammar codes that the transfer and the tree passes share.
#pragma once

#include <cstdint>

namespace ej {

/// A verb symbol: in word class 6, or named "VI" or "VT" and two ASCII digits.
bool IsVerbSymbolCode(std::int32_t code);
/// A symbol whose name begins "ADJ".
bool IsAdjectiveSymbolCode(std::int32_t code);
/// A symbol whose name begins "ADV".
bool IsAdverbSymbolCode(std::int32_t code);
/// The name of a code below 15,000; empty for inner-node codes and codes outside the table.
const char* SymbolNameOfCode(std::int32_t code);

}  // namespace ej
