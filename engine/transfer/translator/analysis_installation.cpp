#include "engine/transfer/translator/analysis_installation.h"

namespace ej {

void InstallAnalysis() {}

void ApplyAnalysisSettings(const TranslationSettings& settings) { (void)settings; }

}  // namespace ej
