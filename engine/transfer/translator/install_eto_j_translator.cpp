/*
 * Registers what the translation chains need for English to Japanese: the politeness source for
 * the memory archives, the grammar, the analysis, the progress callback, the translator maker and
 * the settings applier. Installation takes the core lock itself, while the applier relies on its
 * caller to hold it.
 */
#include "engine/transfer/translator/install_eto_j_translator.h"

#include <memory>

#include "engine/analysis/chart/speed_limits.h"
#include "engine/analysis/english/english_grammar.h"
#include "engine/analysis/scoring/analysis_progress.h"
#include "engine/core/translation_core_lock.h"
#include "engine/dictionary/memory/qmv_archive_list.h"
#include "engine/lookup/sentence/reading_filters.h"
#include "engine/transfer/output/sentence_text.h"
#include "engine/transfer/rules/rule_settings.h"
#include "engine/transfer/translator/analysis_installation.h"
#include "engine/transfer/translator/eto_j_translator.h"
#include "engine/transfer/tree/transfer_settings.h"

namespace ej {

namespace {

class CurrentPoliteness : public PolitenessKindSource {
 public:
  int CurrentPolitenessKind() const override { return GetPolitenessMode(); }
};

}  // namespace

void ApplyEtoJEngineSettings(const TranslationSettings& s) {
  // Clamped before the narrowing cast: -5 gives 0 and 250 gives 100, where -5 cast directly would
  // become 65531.
  SetTranslationSpeed(static_cast<std::uint16_t>(s.speed < 0 ? 0 : s.speed > 100 ? 100 : s.speed));
  SetWordAlternativesMode(1);
  // A value outside 0 to 2 leaves the process-wide mode as it was.
  if (s.politeness >= 0 && s.politeness <= 2) SetPolitenessMode(kPolitenessDa + s.politeness);
  if (s.properNouns >= 0 && s.properNouns <= 2) SetProperNounMode(kProperNounsEnglish + s.properNouns);
  SetShowArtsSetting(s.showArts ? 1 : 0);
  // 0 to 3 become 41 to 44; other values change nothing.
  if (s.they >= 0 && s.they <= 3) SetTheyTranslation(static_cast<std::uint16_t>(41 + s.they));
  SetTranslationOfYou(s.translationOfYou);
  SetShowGLOMs(s.showGloms ? 1 : 0);
  ApplyAnalysisSettings(s);
  QMVArchiveList::Instance().ApplySimilaritySetting(s.memoryMatchLevel);
}

void InstallEtoJTranslator() {
  TranslationCoreGuard guard;
  // Static, so the pointer handed out stays valid after this function returns.
  static const CurrentPoliteness politeness;
  QMVArchiveList::Instance().SetPolitenessSource(&politeness);
  InstallEnglishGrammar();
  InstallAnalysis();
  // Cancelling a job reaches the parse of its sentence under way.
  SetAnalysisProgressCallback(&EtoJTranslator::AnalysisProgressAnswer);
  SetSentenceTranslatorMaker([] { return std::make_unique<EtoJTranslator>(); });
  SetEngineSettingsApplier(&ApplyEtoJEngineSettings);
}

}  // namespace ej
