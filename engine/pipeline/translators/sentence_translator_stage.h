// The seam where the sentence translator sits in every chain: between the sentence stages and
// the digit converter. The translator assembly wires it like any filter and hands it the
// translator's stores, dictionaries and settings; the terminal consumer asks it for the word
// records of each written sentence. Until a real sentence translator is installed with
// SetSentenceTranslatorMaker, chains use the pass-through stage, which hands every token on
// unchanged (the output is the source text).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/dictionary/model/dictionary.h"
#include "engine/pipeline/tokens/compound_token_database.h"
#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_index_set.h"
#include "engine/pipeline/tokens/token_text_store.h"
#include "engine/pipeline/translators/dictionary_weights.h"
#include "engine/pipeline/translators/translated_word_links.h"
#include "engine/pipeline/translators/translation_settings.h"

namespace ej {

class SentenceTranslatorStage : public Filter {
 public:
  virtual void SetTextStore(TokenTextStore* store) { (void)store; }
  virtual void SetSentenceDatabase(SentenceTokensDatabase* sentences) { (void)sentences; }
  virtual void SetDictionaries(const std::vector<Dictionary_EX>& dictionaries) { (void)dictionaries; }
  virtual void SetDictionaryWeights(const DictionaryWeights& weights) { (void)weights; }
  /// The enumeration-label periods that the sentence-end finder records.
  virtual void SetLabelPeriods(TokenIndexSet* labels) { (void)labels; }
  /// Where unknown words are recorded.
  virtual void SetUnknownWords(TokenIndexSet* unknown) { (void)unknown; }
  /// Sentence finding only: the stage is built but never pulled.
  virtual void SetSentenceFindingOnly(bool only) { (void)only; }
  /// The job's settings that belong to this stage (honoured priorities, technical domain).
  virtual void ApplySettings(const TranslationSettings& settings) { (void)settings; }

  /// The words of the sentence ended by `endOfSentence`; null when none were recorded.
  virtual const std::vector<TranslatedWordLinks>* WordsOf(Token endOfSentence) const {
    (void)endOfSentence;
    return nullptr;
  }
  /// Drops whatever is kept under `serial` (the token factory reissues it).
  virtual void ForgetSerial(std::uint32_t serial) { (void)serial; }
  /// Called from another thread when the job is cancelled: the analysis of the sentence under
  /// way stops at its next progress report.
  virtual void Cancel() {}
};

/// Hands every token on unchanged.
class PassThroughSentenceTranslator : public SentenceTranslatorStage {
 public:
  Token NextToken() override { return PullFromUpstream(); }
};

/// Makes the sentence translator of a new chain.
using SentenceTranslatorMaker = std::function<std::unique_ptr<SentenceTranslatorStage>()>;

/// Installs the maker every translator built from now on uses; null restores the pass-through.
void SetSentenceTranslatorMaker(SentenceTranslatorMaker maker);
/// A sentence translator from the installed maker.
std::unique_ptr<SentenceTranslatorStage> MakeSentenceTranslator();

/// Applies the settings that are process-wide (speed, politeness, proper nouns, learning
/// strength, they, you, articles, glosses, dialog, memory match level) to the translation core.
/// Called under the translation-core lock by every translator before its chain runs.
using EngineSettingsApplier = std::function<void(const TranslationSettings&)>;
void SetEngineSettingsApplier(EngineSettingsApplier applier);
void ApplyEngineSettings(const TranslationSettings& settings);

}  // namespace ej
