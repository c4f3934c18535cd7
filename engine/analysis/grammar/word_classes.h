// Word classes of grammar symbols: 39 compiled-in lists of grammar codes with a name-pattern
// fallback, and the derived classes 27 to 35 built on them. Plain functions over constant data.
#pragma once

#include <cstddef>
#include <span>

#include "engine/analysis/grammar/grammar_symbols.h"

namespace ej {

inline constexpr int kWordClassCount = 39;
/// Room of a class list; no list holds more.
inline constexpr std::size_t kWordClassCapacity = 100;
/// The result of DerivedClassOfSymbol for a symbol without a derived class.
inline constexpr int kNoDerivedClass = -1;

/// The stored list of class k (0 to 38), sorted ascending; empty for any other k.
std::span<const GrammarCode> WordClassMembers(int k);

/// True when code c belongs to class k: it is in the class's list or its name matches the class's
/// name pattern. Codes from 15,000 on and classes outside 0 to 38 give false.
bool IsCodeInWordClass(int k, GrammarCode c);

/// The derived class (27 to 35) of grammar symbol s, or kNoDerivedClass.
int DerivedClassOfSymbol(GrammarCode s);

/// True when code c passes the name test of the derived class of s.
bool IsSymbolOfDerivedClass(GrammarCode s, GrammarCode c);

}  // namespace ej
