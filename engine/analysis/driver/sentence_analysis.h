// The analysis of one sentence after its lookup: punctuation marks, phrase boundaries, the chart
// parse (or the quick path), the ranking and the grade of the result. Cancellations become
// statuses; a size limit or an exhausted heap during the full parse falls back to the quick path
// once.
#pragma once

#include <cstdint>

#include "engine/analysis/driver/analysis_status.h"
#include "engine/analysis/ranking/parse_ranking.h"
#include "engine/analysis/sentence/sentence_context.h"

namespace ej {

/// The stages AnalyzeSentence runs, in order. The defaults are the engine's own; tests replace
/// single stages to make them fail. A null stage is skipped.
struct AnalysisSteps {
  void (*markPunctuation)(SentenceContext& context) = nullptr;
  void (*applyBoundaries)() = nullptr;
  void (*parseChart)() = nullptr;
  void (*quickParse)() = nullptr;
  void (*rankChart)() = nullptr;
};
/// The engine's stages.
AnalysisSteps DefaultAnalysisSteps();
/// The stages in use (process-wide, used under the translation-core lock).
AnalysisSteps& CurrentAnalysisSteps();

/// Parses, ranks and grades the context's sentence (after its lookup): 0, 61, 62, 81 or 82.
/// While QuickFallbackSwitch (of the ranking) is set, a failed or cut-short full parse falls back
/// to the quick path.
/// A size limit, a quick-trans cancel or std::bad_alloc raised inside the quick path (or when
/// the fallback is off) reaches the caller.
std::uint16_t AnalyzeSentence(SentenceContext& context);

/// The quick path on the current sentence: marks it as having taken its quick pass, keeps the
/// best single-word readings, ranks and releases the edges.
void QuickParseAndRank();

/// The grade of the current sentence's result: 61, 62 or 0.
std::uint16_t GradeCurrentSentence();

}  // namespace ej
