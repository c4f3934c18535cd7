// Puts the sentence translator into every translation chain made from now on, with the
// applier of the settings that the translation core keeps process-wide. Called once at start.
#pragma once

#include "engine/pipeline/translators/translation_settings.h"

namespace ej {

void InstallEtoJTranslator();

/// Writes a job's settings into the translation core (speed, alternatives width, politeness,
/// proper nouns, ShowArts, they, you, ShowGLOMs, memory match level). The caller holds the
/// translation-core lock.
void ApplyEtoJEngineSettings(const TranslationSettings& settings);

}  // namespace ej
