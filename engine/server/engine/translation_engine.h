// TranslationEngine: the object every client of the engine server shares. It keeps the
// preferences a client set on it and runs each translation as a background job.
#pragma once

#include <mutex>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"

namespace ej {

class TranslationEngine final
    : public ComObject<TranslationEngine, DualImpl<ITranslationEngine>, DualImpl<ITranslationEngine2>,
                       DualImpl<IAlternateWord>, DualImpl<ISentenceEndFinder>,
                       SupportErrorInfoFor<ITranslationEngine>> {
 public:
  using DispatchVia = ITranslationEngine;

  // ITranslationEngine
  HRESULT GetPreferences(IUnknown** prefs) override;
  HRESULT SetPreferences(IUnknown* prefs) override;
  HRESULT GetDefaultPreferences(IUnknown** prefs) override;
  HRESULT Translate(BSTR sourceText, BSTR* translatedText) override;
  HRESULT Translate1(BSTR sourceText, IUnknown* errorInterface, BSTR* translatedText) override;
  HRESULT StartTranslation(IUnknown* source, IUnknown* sink, IUnknown* progress, IUnknown* errorInterface,
                           IDispatch** backgroundTranslation) override;

  // ITranslationEngine2 (the rest is shared with ITranslationEngine)
  HRESULT get_ShortVersionString(BSTR* verString) override;
  HRESULT get_LongVersionString(BSTR* verString) override;
  HRESULT get_SourceLanguageName(BSTR* langName) override;
  HRESULT get_TargetLanguageName(BSTR* langName) override;
  HRESULT get_Preferences(IDispatch** prefs) override;
  HRESULT put_Preferences(IDispatch* prefs) override;

  // IAlternateWord
  HRESULT GenerateAlternateWords(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS, UINT dictWordLen,
                                 VARIANT* alternatesTexts, VARIANT* alternatesPOSes,
                                 VARIANT* alternatesDictWordLens, VARIANT* alternatesDictIDs) override;
  HRESULT GenerateChosenInflection(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS, UINT dictWordLen,
                                   INT chosenIdx, BSTR* alternateText, UINT* alternatePOS,
                                   UINT* alternatesDictWordLen, UINT* alternateDictID) override;

  // ISentenceEndFinder
  HRESULT FindNextEnd(IDispatch* translationSource, INT startFrom, INT* sentenceEnd) override;

 private:
  // The stored preferences, made from the defaults when none are stored; null when even that
  // fails.
  ComPtr<ITranslationPreferences> EnsurePreferences();
  ComPtr<ITranslationPreferences> Stored() const;
  void Store(IUnknown* prefs);

  // Guards the stored pointer only: clients replace it while jobs on other threads start.
  mutable std::mutex lock_;
  ComPtr<ITranslationPreferences> prefs_;
};

ComPtr<IClassFactory> makeEngineClassObject();

}  // namespace ej
