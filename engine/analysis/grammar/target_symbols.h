// The Japanese word-form categories of the generator (target symbols) and the conjugation
// categories that the word-form synthesis files its tables under. Constant data, shared by all
// threads without locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace ej {

using TargetSymbol = std::uint16_t;

/// Number of target symbols; entry 0 is "<<BAD>>", entry 1 "<<UNKNOWN>>".
inline constexpr std::size_t kTargetSymbolCount = 230;
inline constexpr std::size_t kConjugationCategoryCount = 84;

/// The target symbol table, indexed by target symbol number (230 names).
std::span<const char* const> TargetSymbolTable();

/// The name of a target symbol; the empty text for a number outside the table.
const char* TargetSymbolName(TargetSymbol symbol);

struct ConjugationCategory {
  std::uint32_t code;
  const char* name;  // a target symbol name, or "OTHER" / "SUPPRESS"
};
/// The 84 conjugation categories, in stored order.
std::span<const ConjugationCategory> ConjugationCategoryTable();

/// Word classes of target symbols, as TargetSymbolWordClass gives them.
namespace target_class {
inline constexpr int kNoun = 1;
inline constexpr int kVerb = 2;
inline constexpr int kAdjective = 3;  // adjectives and adjectival nouns
inline constexpr int kAdverb = 4;
inline constexpr int kParticle = 5;  // particles and case markers
inline constexpr int kOther = 6;
}  // namespace target_class

/// The word class (1 to 6) of a target symbol, decided by its name. A number outside the table
/// counts as an empty name and gives 6.
int TargetSymbolWordClass(TargetSymbol symbol);

/// The conjugation category code of a target symbol, or 0. Every symbol whose name contains
/// "DUMMY" gives the code of "SUPPRESS".
std::uint32_t TargetSymbolCategoryCode(TargetSymbol symbol);

/// The target symbol named by a conjugation category, or 0 when the code is unknown or its name
/// is not a target symbol.
TargetSymbol TargetSymbolOfCategory(std::uint32_t categoryCode);

}  // namespace ej
