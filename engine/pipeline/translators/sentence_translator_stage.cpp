/*
 * Keeps the process-wide maker and settings applier behind one mutex, and runs them for each new
 * chain.
 */
#include "engine/pipeline/translators/sentence_translator_stage.h"

#include <mutex>

namespace ej {

namespace {

struct Installed {
  std::mutex lock;
  SentenceTranslatorMaker maker;
  EngineSettingsApplier applier;
};

// Built on first use, so installing works even during static initialization.
Installed& installed() {
  static Installed i;
  return i;
}

}  // namespace

void SetSentenceTranslatorMaker(SentenceTranslatorMaker maker) {
  std::lock_guard guard(installed().lock);
  installed().maker = std::move(maker);
}

std::unique_ptr<SentenceTranslatorStage> MakeSentenceTranslator() {
  SentenceTranslatorMaker maker;
  {
    // Copied under the lock but called outside it: a maker that installs another would otherwise
    // block on this non-recursive mutex.
    std::lock_guard guard(installed().lock);
    maker = installed().maker;
  }
  if (maker) {
    // A maker may return null; the chain then gets the pass-through.
    if (auto stage = maker()) return stage;
  }
  return std::make_unique<PassThroughSentenceTranslator>();
}

void SetEngineSettingsApplier(EngineSettingsApplier applier) {
  std::lock_guard guard(installed().lock);
  installed().applier = std::move(applier);
}

void ApplyEngineSettings(const TranslationSettings& settings) {
  EngineSettingsApplier applier;
  {
    std::lock_guard guard(installed().lock);
    applier = installed().applier;
  }
  if (applier) applier(settings);
}

}  // namespace ej
