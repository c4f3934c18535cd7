// The seam between a translation job and the document pipeline: the job asks a maker for the
// translator of one run (plain, HTML or SGML) over the client's objects and its configuration.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/pipeline/translators/translator_factory.h"
#include "engine/server/contract/engine_interfaces.h"
#include "engine/server/job/engine_config.h"

namespace ej {

// One translation run as the job sees it.
class JobTranslator {
 public:
  virtual ~JobTranslator() = default;
  // Pulls the source to its end through the sink; raises UserCanceledException when a cancel
  // flag stopped it, an HResultError for a failing client call.
  virtual void Run() = 0;
  // Sets the cancel flags the run polls; may be called from any thread while Run runs.
  virtual void Cancel() = 0;
  // Input characters consumed up to the end of the last sentence written.
  virtual int32_t Progress() const = 0;
};

struct TranslatorInputs {
  TranslatorKind kind;
  ITranslationSource* source;
  ITranslationSink* sink;
  ISimpleTranslationProgress* progress;  // may be null
  const EngineConfig* config;
};

using TranslatorMaker = std::unique_ptr<JobTranslator> (*)(const TranslatorInputs& inputs);

// Installs the maker jobs use (the engine server installs the pipeline's, see
// pipeline_job_translator.h). Without one a job fails with E_NOTIMPL, reported to the client
// like any other failure.
void SetTranslatorMaker(TranslatorMaker maker);
TranslatorMaker CurrentTranslatorMaker();

}  // namespace ej
