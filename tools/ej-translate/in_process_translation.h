// English text translated to Japanese inside this process, through the plain-text chain and the
// sentence translator, with the outcome of every sentence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/dictionary/model/dictionary.h"
#include "engine/pipeline/translators/translation_settings.h"
#include "engine/pipeline/translators/translator_factory.h"
#include "engine/transfer/translator/eto_j_translator.h"

namespace ej {

class InProcessTranslation {
 public:
  /// Opens the compiled system dictionary at `path` (throws std::runtime_error when it cannot)
  /// and installs the sentence translator.
  explicit InProcessTranslation(const std::string& systemDictionaryPath);

  TranslationSettings& settings() { return settings_; }
  /// Sentences of more counted words than this are analysed on the quick path.
  void SetLongSentenceLimit(std::uint16_t words) { longSentenceLimit_ = words; }
  /// Each sentence's best parse tree and transfer tree go to `out` (null: no trace).
  void SetTrace(std::FILE* out) { trace_ = out; }

  /// The translation of UTF-8 English text as UTF-8, with the outcome of each sentence appended
  /// to `outcomes` when given. Characters the output could not represent are counted in
  /// `replaced`.
  std::string Translate(const std::string& english,
                        std::vector<EtoJTranslator::SentenceOutcome>* outcomes = nullptr,
                        std::size_t* replaced = nullptr);
  /// The same through the chain for `kind` of text (an HTML page or an SGML document keeps its
  /// markup).
  std::string Translate(TranslatorKind kind, const std::string& english,
                        std::vector<EtoJTranslator::SentenceOutcome>* outcomes = nullptr,
                        std::size_t* replaced = nullptr);

 private:
  TranslationSettings settings_;
  std::uint16_t longSentenceLimit_ = EtoJTranslator::kWordLimit;
  std::FILE* trace_ = nullptr;
};

}  // namespace ej
