/*
 * Connects jobs to the document pipeline: once the maker is installed, a job's inputs become a
 * BasicTranslator wrapped as a JobTranslator.
 */
#include "engine/server/job/pipeline_job_translator.h"

#include "engine/pipeline/translators/translator_factory.h"
#include "engine/transfer/translator/install_eto_j_translator.h"

namespace ej {

namespace {

// Forwards without a lock, so a Cancel or Progress during Run reaches the BasicTranslator
// directly.
class PipelineJobTranslator final : public JobTranslator {
 public:
  explicit PipelineJobTranslator(std::unique_ptr<BasicTranslator> translator)
      : translator_(std::move(translator)) {}

  void Run() override { translator_->Run(); }
  void Cancel() override { translator_->Cancel(); }
  int32_t Progress() const override { return translator_->Progress(); }

 private:
  std::unique_ptr<BasicTranslator> translator_;
};

}  // namespace

// Copied field by field: a setting added to both structs keeps its default here until it gets a
// line of its own.
TranslationSettings TranslationSettingsOf(const EngineConfig& config) {
  TranslationSettings s;
  s.dictionaries = config.dictionaries;
  s.speed = config.speed;
  s.honourPriorityA = config.honourPriorityA;
  s.honourPriorityB = config.honourPriorityB;
  s.showArts = config.showArts;
  s.dialog = config.dialog;
  s.politeness = config.politeness;
  s.domain = config.domain;
  s.properNouns = config.properNouns;
  s.learningStrength = config.learningStrength;
  s.they = config.they;
  s.digits = config.digits;
  s.translationOfYou = config.translationOfYou;
  s.showGloms = config.showGLOMs;
  s.memoryMatchLevel = config.memoryMatchLevel;
  return s;
}

std::unique_ptr<JobTranslator> MakePipelineJobTranslator(const TranslatorInputs& inputs) {
  // The config pointer is dereferenced unchecked, so it must not be null.
  return std::make_unique<PipelineJobTranslator>(MakeTranslator(
      inputs.kind, inputs.source, inputs.sink, inputs.progress, TranslationSettingsOf(*inputs.config)));
}

void InstallPipelineTranslator() {
  // The sentence translator goes in first, so that a job finding the new maker finds it installed
  // too.
  InstallEtoJTranslator();
  SetTranslatorMaker(&MakePipelineJobTranslator);
}

}  // namespace ej
