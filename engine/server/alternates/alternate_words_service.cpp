#include "engine/server/alternates/alternate_words_service.h"

#include "engine/core/translation_core_lock.h"
#include "engine/server/contract/ansi_text.h"
#include "engine/server/job/engine_config.h"
#include "platform/com/safearray.h"

namespace ej {

namespace {

// Owns an array until it is handed over.
struct ArrayHolder {
  SAFEARRAY* array = nullptr;
  ~ArrayHolder() {
    if (array) SafeArrayDestroy(array);
  }
  SAFEARRAY* Release() { return std::exchange(array, nullptr); }
};

SAFEARRAY* NewVector(VARTYPE vt, std::size_t count) {
  SAFEARRAY* array = SafeArrayCreateVector(vt, 0, static_cast<ULONG>(count));
  if (!array) throw HResultError{E_OUTOFMEMORY};
  return array;
}

void Put(SAFEARRAY* array, LONG index, const void* value) {
  const HRESULT hr = SafeArrayPutElement(array, &index, value);
  if (FAILED(hr)) throw HResultError{hr};
}

void HandOver(VARIANT* out, VARTYPE elementType, ArrayHolder& holder) {
  VariantClear(out);
  out->vt = static_cast<VARTYPE>(VT_ARRAY | elementType);
  out->parray = holder.Release();
}

}  // namespace

AlternateWordsResult AlternateWordsCore(ITranslationPreferences* prefs,
                                        const AlternateWordsRequest& request) {
  // An engine that was never given preferences has no dictionaries to ask; no defaults are made.
  if (prefs == nullptr) throw HResultError{E_FAIL};
  AlternateWordsResult result;
  const std::string sourceWord = AnsiOf(request.srcWord);
  result.targetWord = AnsiOf(request.trgWord);
  result.info.targetPartOfSpeech = static_cast<std::uint16_t>(request.trgPOS & 0xFFFF);
  result.info.dictionaryWordLength = static_cast<std::uint16_t>(request.dictWordLen & 0xFFFF);
  result.info.sourcePartOfSpeech = request.srcPOS;

  // The configuration (and with it every dictionary it opened) is released on every way out;
  // the context and the list are the caller's only once the listing has ended.
  const EngineConfig config = BuildEngineConfig(PreferenceReader(ComPtr<ITranslationPreferences>(prefs)));
  std::vector<CollectedAlternative> collected;
  result.context = SynthesizeAlternateWords(sourceWord, result.targetWord, result.info, config.dictionaries,
                                            [&](const EmittedAlternative& e) {
                                              CollectedAlternative a;
                                              a.reading = e.reading;
                                              a.text = platform::text::Cp932ToUtf16(e.text);
                                              a.phrase = platform::text::Cp932ToUtf16(e.phrase);
                                              a.partOfSpeech = static_cast<std::uint32_t>(e.formClass);
                                              a.dictionaryWordLength = 0;
                                              a.dictionaryId = e.kindCode;
                                              collected.push_back(std::move(a));
                                            });
  result.alternatives = std::move(collected);
  return result;
}

HRESULT GenerateAlternateWordsFor(ITranslationPreferences* prefs, const AlternateWordsRequest& request,
                                  VARIANT* alternatesTexts, VARIANT* alternatesPOSes,
                                  VARIANT* alternatesDictWordLens, VARIANT* alternatesDictIDs) {
  if (!alternatesTexts || !alternatesPOSes || !alternatesDictWordLens || !alternatesDictIDs) return E_POINTER;
  return guarded([&] {
    // The listing shares the generation's buffers and process-wide state with translations, so
    // it runs under the same lock they do; the readings it hands out are released under it too.
    TranslationCoreGuard core;
    const AlternateWordsResult found = AlternateWordsCore(prefs, request);
    const std::vector<CollectedAlternative>& alternatives = found.alternatives;
    const std::size_t n = alternatives.size();
    ArrayHolder texts{NewVector(VT_BSTR, n)}, poses{NewVector(VT_UI4, n)}, lengths{NewVector(VT_UI4, n)},
        ids{NewVector(VT_UI4, n)};
    for (std::size_t i = 0; i < n; ++i) {
      const CollectedAlternative& a = alternatives[i];
      const LONG index = static_cast<LONG>(i);
      // An alternative without text still gives an element: the empty string.
      Bstr text = Bstr::FromUtf16(a.text);
      Put(texts.array, index, text.Get());
      Put(poses.array, index, &a.partOfSpeech);
      Put(lengths.array, index, &a.dictionaryWordLength);
      Put(ids.array, index, &a.dictionaryId);
    }
    HandOver(alternatesTexts, VT_BSTR, texts);
    HandOver(alternatesPOSes, VT_UI4, poses);
    HandOver(alternatesDictWordLens, VT_UI4, lengths);
    HandOver(alternatesDictIDs, VT_UI4, ids);
    return S_OK;
  });
}

HRESULT GenerateChosenInflectionFor(ITranslationPreferences* prefs, const AlternateWordsRequest& request,
                                    INT chosenIdx, BSTR* alternateText, UINT* alternatePOS,
                                    UINT* alternatesDictWordLen, UINT* alternateDictID) {
  if (!alternateText || !alternatePOS || !alternatesDictWordLen || !alternateDictID) return E_POINTER;
  // A refused index leaves the text null.
  *alternateText = nullptr;
  return guarded([&] {
    // Both steps use the request's context and the generation's buffers: one hold of the lock
    // covers them.
    TranslationCoreGuard core;
    AlternateWordsResult found = AlternateWordsCore(prefs, request);
    if (chosenIdx < 0 || static_cast<std::size_t>(chosenIdx) >= found.alternatives.size())
      return E_INVALIDARG;
    std::string text;
    WordInfo out;
    SynthesizeChosenInflection(text, out, found.targetWord, found.info, *found.context,
                               found.alternatives[static_cast<std::size_t>(chosenIdx)].reading);
    *alternateText = NewBstrOfAnsi(text);
    *alternatePOS = out.targetPartOfSpeech;
    *alternatesDictWordLen = out.dictionaryWordLength;
    *alternateDictID =
        static_cast<UINT>(static_cast<std::int32_t>(static_cast<std::int16_t>(out.dictionaryId)));
    return S_OK;
  });
}

}  // namespace ej
