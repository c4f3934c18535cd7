// Pseudo-readings of the words the dictionaries leave without a fitting reading: numbers,
// ordinals, years, decimals, clock hours and minutes, internet addresses, phone numbers, initials
// (U.S.), identifiers with digits, words in capitals, proper nouns, and guesses for the rest.
#pragma once

#include <cstdint>

#include "engine/analysis/sentence/sentence_context.h"

namespace ej {

// The paraphrase text that keeps the English word form in the translation.
inline constexpr const char* kSurfaceFormText = "zxqUSE_SURFACE_FORM";
// The derived-form row an initial sequence takes: a proper-noun reading, so that it can take
// part in a parse like any name.
inline constexpr const char* kInitialSequenceRow = "PN_SING";

// Gives readings to each word that no chart cell covers (counting those that nothing but a guess
// could read, after reporting them to the context's note callback) and proper-noun readings to
// covered capitalised words that no capitalised headword matched. Returns the count.
std::uint16_t LookUpSpecialWords(SentenceContext& context, const Dictionary_EX& a, const Dictionary_EX& b);

// Readings of words written in capitals, unless three or more such words stand in a row.
void AddAllCapitalWordReadings(SentenceContext& context, const Dictionary_EX& a);

}  // namespace ej
