// The progress report of the analysis, through which a host may cancel it. The chart parser
// reports 0 to 50 %, the ranking 50 to 80 %.
#pragma once

#include <cstdint>

namespace ej {

/// Answers 81 (the user cancels), 82 (the system cancels) or 83 (take the quick path); any other
/// answer lets the analysis go on.
using AnalysisProgressCallback = std::uint16_t (*)(int percent, int reserved);

/// Installs the process-wide callback; null removes it. The sentence translator installs one
/// that answers its cancel.
void SetAnalysisProgressCallback(AnalysisProgressCallback callback);
AnalysisProgressCallback CurrentAnalysisProgressCallback();

/// Calls the callback, if any, and turns its answer into UserCancelException,
/// SystemCancelException or QuickTransCancelException. The quick-path answer is ignored when the
/// current sentence has already taken the quick pass (or none is current).
void ReportAnalysisProgress(int percent);

}  // namespace ej
