// The analysis stages of the engine put in place for translation: the ranking, its scoring and
// the adapter through which the transfer reads the best tree.
#pragma once

#include "engine/pipeline/translators/translation_settings.h"

namespace ej {

void InstallAnalysis();
/// The analysis's own process-wide settings of a job (learning strength, dialog).
void ApplyAnalysisSettings(const TranslationSettings& settings);

}  // namespace ej
