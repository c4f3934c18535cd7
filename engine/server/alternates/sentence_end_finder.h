// Where the next sentence of a client's text ends, found with the sentence splitting of a
// translation.
#pragma once

#include <string>

#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/translators/translation_settings.h"
#include "engine/server/contract/engine_interfaces.h"
#include "engine/server/job/engine_config.h"

namespace ej {

/// A source over a client's ITranslationSource that hands its text out byte by byte in code page
/// 932, unchanged: no line-end conversion, a double-byte character as two tokens.
class MyStreamSrc : public Producer {
 public:
  /// Raises HResultError{E_FAIL} for a null source.
  explicit MyStreamSrc(ITranslationSource* source);
  /// A failing ReadCharacters is raised as its HRESULT; an empty chunk gives the end of the text.
  Token NextToken() override;
  /// Bytes handed out so far.
  std::size_t Count() const { return count_; }

 private:
  // Stamps the tokens read before a translator hands the source its own factory.
  TokenFactory ownFactory_;
  ComPtr<ITranslationSource> source_;
  std::string chunk_;
  std::size_t position_ = 0;
  std::size_t count_ = 0;
};

/// The translation settings of a configuration, as the sentence splitting needs them.
TranslationSettings SettingsOfConfig(const EngineConfig& config);

/// ISentenceEndFinder::FindNextEnd over `prefs` (null: no stored preferences).
HRESULT FindNextEndFor(ITranslationPreferences* prefs, IDispatch* translationSource, INT startFrom,
                       INT* sentenceEnd);

}  // namespace ej
