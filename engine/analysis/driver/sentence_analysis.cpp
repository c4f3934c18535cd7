/*
 * Runs one sentence through a table of replaceable stages and turns the outcome, thrown or
 * returned, into a status code. AnalyzeSentence makes the context current first, because the
 * parameterless stages and the grading find the sentence only through CurrentSentence. The full
 * and the quick path both end in ranking, then in releasing the chart edges.
 */
#include "engine/analysis/driver/sentence_analysis.h"

#include <cmath>
#include <new>

#include "engine/analysis/boundaries/phrase_boundaries.h"
#include "engine/analysis/parser/chart_parser.h"
#include "engine/analysis/ranking/parse_ranking.h"
#include "engine/analysis/sentence/analysis_exceptions.h"

namespace ej {

AnalysisSteps DefaultAnalysisSteps() {
  AnalysisSteps steps;
  steps.markPunctuation = &MarkPunctuation;
  steps.rankChart = &RankChart;
  steps.applyBoundaries = &ApplyBoundaryPatterns;
  steps.parseChart = &ParseChart;
  steps.quickParse = &QuickParse;
  return steps;
}

AnalysisSteps& CurrentAnalysisSteps() {
  static AnalysisSteps steps = DefaultAnalysisSteps();
  return steps;
}

namespace {

void Run(void (*step)()) {
  if (step) step();
}

void ParseCurrentSentence(SentenceContext& context) {
  // The sentence's own dictionaries stay alive for the whole parse, whatever the lookup's
  // readings still point into.
  const Dictionary_EX keepA = context.sentenceDictionaryA;
  const Dictionary_EX keepB = context.sentenceDictionaryB;
  const AnalysisSteps& steps = CurrentAnalysisSteps();
  Run(steps.applyBoundaries);
  if (context.flags & SentenceContext::kQuickPath) {
    QuickParseAndRank();
    return;
  }
  Run(steps.parseChart);
  Run(steps.rankChart);
  ReleaseChartEdges();
}

// The quick path after a failed full parse; false when the exception must reach the caller.
bool QuickFallback() {
  // QuickParseAndRank sets kQuickPassTaken before its stages run, so a sentence that fails inside
  // the quick path is refused here and its exception goes on to the caller.
  SentenceContext* current = CurrentSentence();
  if (current == nullptr || (current->flags & SentenceContext::kQuickPassTaken) || !QuickFallbackSwitch()) {
    return false;
  }
  // The cut-short parse never got to ReleaseChartEdges, so the cells are reset before the quick
  // parse.
  ResetChartCells();
  QuickParseAndRank();
  return true;
}

}  // namespace

void QuickParseAndRank() {
  SentenceContext* current = CurrentSentence();
  if (current) current->flags |= SentenceContext::kQuickPassTaken;
  const AnalysisSteps& steps = CurrentAnalysisSteps();
  Run(steps.quickParse);
  Run(steps.rankChart);
  ReleaseChartEdges();
}

std::uint16_t GradeCurrentSentence() {
  const SentenceContext* current = CurrentSentence();
  if (current == nullptr || current->bestTree == nullptr) return kStatusNoResult;
  // An unordered score (NaN) fails as well.
  if (!(current->rankingValue >= 0.5f)) return kStatusNoResult;
  // Tested after the score: a fallback tree scoring 0.4999 has already been answered with 61, not
  // 62.
  if (current->resultFlag) return kStatusPartialResult;
  if (current->flags & SentenceContext::kQuickPath) return kStatusPartialResult;
  return 0;
}

std::uint16_t AnalyzeSentence(SentenceContext& context) {
  try {
    MakeSentenceCurrent(&context);
    if (CurrentAnalysisSteps().markPunctuation) CurrentAnalysisSteps().markPunctuation(context);
    ParseCurrentSentence(context);
    return GradeCurrentSentence();
  } catch (const UserCancelException&) {
    return kStatusUserCancelled;
  } catch (const SystemCancelException&) {
    return kStatusSystemCancelled;
  } catch (const QuickTransCancelException&) {
    // An exception raised by the fallback itself is not caught by the handlers beside this one and
    // leaves the function.
    if (!QuickFallback()) throw;
  } catch (const HitLimitException&) {
    if (!QuickFallback()) throw;
  } catch (const std::bad_alloc&) {
    if (!QuickFallback()) throw;
  }
  // Reached only after a completed fallback, whose result is not graded.
  return kStatusPartialResult;
}

}  // namespace ej
