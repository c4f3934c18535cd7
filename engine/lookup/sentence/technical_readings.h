// Technical-dictionary readings adapted to the general readings of the same span: dropped when a
// system reading already covers the technical dictionary's fields, replaced by a copy with the
// semantic restrictions of a system noun that translates the same way, or joined by copies that
// carry the semantic classes of the span's system nouns. Copies live in one shadow dictionary per
// technical kind code, kept by the sentence.
#pragma once

#include "engine/analysis/sentence/sentence_context.h"

namespace ej {

void AdaptTechnicalReadings(SentenceContext& context);

// A copy of the reading (and its first paraphrase, with the given slots) in the sentence's shadow
// dictionary of the reading's kind code; a noun's "M"/"U" class place becomes "N"/"9".
FinePOS_EX MakeShadowCopy(SentenceContext& context, const FinePOS_EX& reading, const SemanticSlot* slots);

}  // namespace ej
