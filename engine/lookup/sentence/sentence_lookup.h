// The entry to the lookup of one sentence, as the sentence translator calls it: the user's
// part-of-speech marks merged into the sentence, then the readings of its words looked up.
// Both take the translation-core lock (TranslationCoreGuard) for their run; a caller that goes
// on to read the context holds it too.
#pragma once

#include <cstdint>

#include "engine/analysis/sentence/sentence_context.h"

namespace ej {

// Sentence status codes of the lookup.
inline constexpr std::uint16_t kStatusTranslated = 0;
inline constexpr std::uint16_t kStatusSomeWordsUnknown = 56;
inline constexpr std::uint16_t kStatusMostWordsUnknown = 57;
inline constexpr std::uint16_t kStatusMarkConflict = 131;
inline constexpr std::uint16_t kStatusMarkCrossing = 132;

// Merges a part-of-speech mark into the context's marks (snapped to word boundaries): 0 when
// merged or removed, 131 when it conflicts with a word-class mark that contains it or that it
// contains, 132 when it crosses a mark; the merged or conflicting mark is copied to `result`
// (which may be `mark` itself).
std::uint16_t MergePosMark(SentenceContext& context, const PosMark& mark, PosMark& result);

// Looks the sentence's words up through the stack: 0 when every word was found, 57 when 5 or
// more were not and they are more than half the words, 56 otherwise.
std::uint16_t LookUpSentence(SentenceContext& context, UnknownWordNote note, void* noteData,
                             std::uint32_t lookupArgument, Dictionary_EX stack);

}  // namespace ej
