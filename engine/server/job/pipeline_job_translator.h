// The translator a job runs: one of the document pipeline's translators (plain, HTML or SGML)
// over the client's objects, with the job's own configuration as its settings.
#pragma once

#include <memory>

#include "engine/pipeline/translators/translation_settings.h"
#include "engine/server/job/translator_maker.h"

namespace ej {

// The part of a job's configuration a translator keeps (everything but the archives).
TranslationSettings TranslationSettingsOf(const EngineConfig& config);

// A pipeline translator for one job.
std::unique_ptr<JobTranslator> MakePipelineJobTranslator(const TranslatorInputs& inputs);

// Makes every job from now on run the pipeline's translators, with the sentence translator
// installed in them. Called once when the server starts (and by tests that run real jobs).
void InstallPipelineTranslator();

}  // namespace ej
