// Packed feature sets of the grammar.
//
// A vector is a header word (slot types: slot 0 in bits 12-15, slot 1 in 8-11, slot 2 in 4-7)
// followed by the value words of slots 0, 1 and 2, each as many as its type has. Feature bit p of
// a slot lies in word p / 16 under mask 0x8000 >> (p % 16). A slot of type 15 holds one whole
// word: the number of a free feature. Values are sets of bits; two sets agree when they meet.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/rules/compiled_grammar.h"

namespace ej {

/// Room for the longest vector: the header and three slots of four words.
inline constexpr std::size_t kMaxFeatureVectorWords = 13;
using FeatureVectorBuffer = std::array<std::uint16_t, kMaxFeatureVectorWords>;

inline constexpr std::uint16_t kFreeFeatureSlotType = 15;

struct FeatureSlotTypeInfo {
  std::uint16_t words;
  std::uint16_t features;
  std::uint16_t firstFeature;
  const char* name;
};
/// The sixteen slot types (inline: the parser asks for them at every edge).
inline constexpr FeatureSlotTypeInfo kFeatureSlotTypes[16] = {
    {0, 0, 0, ""},        {3, 24, 0, "XADJ"},   {2, 24, 24, "XADV"},  {1, 5, 48, "XART"},
    {4, 12, 53, "XAUX"},  {4, 24, 65, "XVP"},   {3, 15, 89, "XNP1"},  {2, 15, 104, "XNP2"},
    {3, 24, 119, "XNP3"}, {2, 15, 143, "XPP2"}, {1, 6, 158, "XPLUS"}, {1, 12, 164, "XS0"},
    {0, 0, 0, ""},        {0, 0, 0, ""},        {0, 0, 0, ""},        {1, 0, 0, "FREE"},
};

/// A slot type's row; a number beyond them reads as type 0.
inline const FeatureSlotTypeInfo& FeatureSlotTypeOf(std::uint16_t type) {
  return kFeatureSlotTypes[type < 16 ? type : 0];
}

/// Number of words of a vector (header included); 0 for none.
inline std::size_t FeatureVectorWords(const std::uint16_t* vector) {
  if (vector == nullptr) {
    return 0;
  }
  return 1u + kFeatureSlotTypes[vector[0] >> 12].words + kFeatureSlotTypes[(vector[0] >> 8) & 0xF].words +
         kFeatureSlotTypes[(vector[0] >> 4) & 0xF].words;
}

/// A slot of a vector: its type and its first value word (null for type 0).
struct FeatureSlot {
  std::uint16_t type = 0;
  const std::uint16_t* words = nullptr;
};
FeatureSlot FeatureSlotAt(const std::uint16_t* vector, int k);

/// Encodes one template string for a slot type into `out` (zeroed beforehand); gives the words
/// written. A string beginning with a lower-case ASCII letter is a free-feature name.
std::size_t EncodeFeatureSlot(const CompiledGrammar& grammar, std::uint16_t type, const char* text,
                              std::uint16_t* out);

/// Encodes a reading's three templates (each ended by a NUL) under the slot types of `symbol`
/// into a zeroed buffer; gives the vector's word count.
std::size_t EncodeFeatureTriple(const CompiledGrammar& grammar, GrammarCode symbol, const char* text,
                                FeatureVectorBuffer& out);

/// Slot k as letters, one per feature ("_" where no letter has the value); a free feature as its
/// name; type 0 as the empty text.
std::string FeatureSlotToString(const CompiledGrammar& grammar, const std::uint16_t* vector, int k);

/// Whether the vector has every required bit of the three constraints (numbers 0 for none). No
/// vector passes only three zero numbers.
bool FeaturesMeetRequired(const CompiledGrammar& grammar, const std::array<std::uint16_t, 3>& constraints,
                          const std::uint16_t* vector);
/// FeaturesMeetRequired, and no forbidden bit, and free features equal to the wanted ones.
bool FeaturesMeetConstraints(const CompiledGrammar& grammar, const std::array<std::uint16_t, 3>& constraints,
                             const std::uint16_t* vector);

}  // namespace ej
