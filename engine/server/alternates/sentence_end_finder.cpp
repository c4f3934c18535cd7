/*
 * Turns a request for the next sentence end into a run of the shared sentence splitting. The
 * stored preferences become a configuration and then settings, the client's text is pulled through
 * MyStreamSrc one chunk at a time, and the sentence found is measured and added to the start
 * position. Failures inside the stream are raised as HResultError, and FindNextEndFor gives them
 * to its caller as a result code.
 */
#include "engine/server/alternates/sentence_end_finder.h"

#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/translators/eos_detector.h"
#include "engine/server/contract/ansi_text.h"
#include "platform/text/cp932.h"

namespace ej {

MyStreamSrc::MyStreamSrc(ITranslationSource* source) : source_(source) {
  if (!source_) throw HResultError{E_FAIL};
  SetTokenFactory(&ownFactory_);
}

Token MyStreamSrc::NextToken() {
  if (position_ >= chunk_.size()) {
    Bstr data;
    const HRESULT hr = source_->ReadCharacters(data.Receive());
    if (FAILED(hr)) throw HResultError{hr};
    chunk_ = AnsiOf(data.Get());
    position_ = 0;
  }
  if (factory() == nullptr) throw HResultError{E_FAIL};
  const Token token = factory()->NewToken(tk::Byte);
  if (position_ < chunk_.size()) {
    ++count_;
    // The cast keeps a byte such as 0x8C from being sign-extended, which would overwrite the kind
    // bits above it.
    return token | static_cast<unsigned char>(chunk_[position_++]);
  }
  return WithKind(EmptiedToken(token), tk::EndOfText);
}

TranslationSettings SettingsOfConfig(const EngineConfig& config) {
  TranslationSettings s;
  s.dictionaries = config.dictionaries;
  s.speed = config.speed;
  s.honourPriorityA = config.honourPriorityA;
  s.honourPriorityB = config.honourPriorityB;
  s.showArts = config.showArts;
  s.dialog = config.dialog;
  s.showGloms = config.showGLOMs;
  s.memoryMatchLevel = config.memoryMatchLevel;
  return s;
}

HRESULT FindNextEndFor(ITranslationPreferences* prefs, IDispatch* translationSource, INT startFrom,
                       INT* sentenceEnd) {
  if (translationSource == nullptr) return E_INVALIDARG;
  if (sentenceEnd == nullptr) return E_POINTER;
  const HRESULT hr = guarded([&] {
    if (prefs == nullptr) return E_FAIL;
    const EngineConfig config = BuildEngineConfig(PreferenceReader(ComPtr<ITranslationPreferences>(prefs)));
    ComPtr<ITranslationSource> source;
    HRESULT r = translationSource->QueryInterface(ITranslationSource::iid, source.putVoid());
    if (FAILED(r) || !source) return E_FAIL;
    MyStreamSrc stream(source.get());
    // The detector takes the translation-core lock for its whole run.
    const std::string sentence = FindNextSentence(stream, startFrom, SettingsOfConfig(config));
    // Positions count UTF-16 units, not bytes: 光が. is five bytes but moves the end by three.
    const std::u16string units = platform::text::Cp932ToUtf16(sentence);
    *sentenceEnd = startFrom + static_cast<INT>(units.size());
    return S_OK;
  });
  // Failures past the two argument checks all become E_FAIL, whatever code they started with.
  return FAILED(hr) ? E_FAIL : hr;
}

}  // namespace ej
