// Readings of word spans no dictionary reads: hyphen sequences (well-known, state-of-the-art),
// capitalised sequences, and spans the user marked with a part of speech; and the blocking of the
// cells that would stretch a hyphen sequence beyond its reach.
#pragma once

#include <cstdint>

#include "engine/analysis/sentence/sentence_context.h"

namespace ej {

inline constexpr std::uint32_t kHyphenSequenceSpan = 1;
inline constexpr std::uint32_t kNumericHyphenSequenceSpan = 2;

// Appends a span for every hyphen chain the punctuation pass counted.
void FindHyphenSequences(SentenceContext& context);
// Readings for the spans, then the blocking marks.
void AddSpanReadings(SentenceContext& context, const Dictionary_EX& a);
// Region flags and forced readings for the part-of-speech marks.
void AddMarkedSpanReadings(SentenceContext& context, const Dictionary_EX& a);

// PValue 0 times the factor, never below -32,768.
void ScalePValue(const FinePOS_EX& reading, int factor);

}  // namespace ej
