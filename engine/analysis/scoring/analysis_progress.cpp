/*
 * Passes a percentage to one process-wide callback and turns its answer into a cancel exception or
 * a plain return. The exception unwinds the analysis from inside the report, so callers have no
 * result to check.
 */
#include "engine/analysis/scoring/analysis_progress.h"

#include "engine/analysis/sentence/analysis_exceptions.h"
#include "engine/analysis/sentence/sentence_context.h"

namespace ej {
namespace {

constexpr std::uint16_t kUserCancel = 81;
constexpr std::uint16_t kSystemCancel = 82;
constexpr std::uint16_t kQuickTransCancel = 83;

AnalysisProgressCallback& Callback() {
  static AnalysisProgressCallback callback = nullptr;
  return callback;
}

}  // namespace

void SetAnalysisProgressCallback(AnalysisProgressCallback callback) { Callback() = callback; }
AnalysisProgressCallback CurrentAnalysisProgressCallback() { return Callback(); }

void ReportAnalysisProgress(int percent) {
  if (!Callback()) return;
  switch (Callback()(percent, 0)) {
    case kUserCancel:
      throw UserCancelException();
    case kSystemCancel:
      throw SystemCancelException();
    case kQuickTransCancel: {
      const SentenceContext* context = CurrentSentence();
      // Once the quick pass is under way, a host that still answers 83 must not throw it out
      // again.
      if (context && !(context->flags & SentenceContext::kQuickPassTaken)) throw QuickTransCancelException();
      return;
    }
    default:
      return;
  }
}

}  // namespace ej
