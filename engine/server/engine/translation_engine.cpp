#include "engine/server/engine/translation_engine.h"

#include "engine/server/config/preference_tags.h"
#include "engine/server/contract/ansi_text.h"
#include "engine/server/contract/engine_classes.h"
#include "platform/com/activation.h"
#include "platform/com/class_factory.h"

namespace ej {

namespace {

constexpr const char* kVersionText = "1.0";
constexpr const char* kProductTitle = "Velza Translation Engine";

HRESULT ReturnText(const std::string& text, BSTR* out) {
  if (!out) return E_POINTER;
  return guarded([&] {
    *out = NewBstrOfAnsi(text);
    return S_OK;
  });
}

}  // namespace

ComPtr<ITranslationPreferences> TranslationEngine::Stored() const {
  std::lock_guard guard(lock_);
  return prefs_;
}

void TranslationEngine::Store(IUnknown* prefs) {
  ComPtr<ITranslationPreferences> next;
  if (prefs) prefs->QueryInterface(ITranslationPreferences::iid, next.putVoid());
  ComPtr<ITranslationPreferences> old;
  {
    std::lock_guard guard(lock_);
    old = std::exchange(prefs_, std::move(next));
  }
  // `old` is released here, outside the lock.
}

ComPtr<ITranslationPreferences> TranslationEngine::EnsurePreferences() {
  if (auto p = Stored()) return p;
  ComPtr<IUnknown> defaults;
  if (FAILED(GetDefaultPreferences(defaults.put()))) return nullptr;
  auto made = defaults.as<ITranslationPreferences>();
  std::lock_guard guard(lock_);
  if (!prefs_) prefs_ = made;  // another thread may have stored one meanwhile
  return prefs_;
}

HRESULT TranslationEngine::GetPreferences(IUnknown** prefs) {
  if (!prefs) return E_POINTER;
  *prefs = nullptr;
  return guarded([&] {
    if (auto p = EnsurePreferences()) *prefs = p.as<IUnknown>().detach();
    return S_OK;
  });
}

HRESULT TranslationEngine::SetPreferences(IUnknown* prefs) {
  return guarded([&] {
    Store(prefs);
    return S_OK;
  });
}

HRESULT TranslationEngine::GetDefaultPreferences(IUnknown** prefs) {
  if (!prefs) return E_INVALIDARG;
  *prefs = nullptr;
  return guarded([&] {
    ComPtr<ITranslationPreferences> made;
    HRESULT hr = createInstance(CLSID_TranslationPreferences, CLSCTX_LOCAL_SERVER, made);
    if (FAILED(hr)) return hr;
    for (const auto& [tag, value] : DefaultPreferences(ProgramFolder())) {
      Bstr t = Bstr::Attach(NewBstrOfAnsi(tag)), v = Bstr::Attach(NewBstrOfAnsi(value));
      hr = made->SetPreference(t.Get(), v.Get());
      if (FAILED(hr)) return hr;
    }
    *prefs = made.as<IUnknown>().detach();
    return S_OK;
  });
}

HRESULT TranslationEngine::Translate(BSTR sourceText, BSTR* translatedText) {
  return Translate1(sourceText, nullptr, translatedText);
}

HRESULT TranslationEngine::Translate1(BSTR, IUnknown*, BSTR* translatedText) {
  if (translatedText) *translatedText = nullptr;
  return E_NOTIMPL;
}

HRESULT TranslationEngine::StartTranslation(IUnknown*, IUnknown*, IUnknown*, IUnknown*,
                                            IDispatch** backgroundTranslation) {
  if (backgroundTranslation) *backgroundTranslation = nullptr;
  return E_NOTIMPL;
}

HRESULT TranslationEngine::get_ShortVersionString(BSTR* s) { return ReturnText(kVersionText, s); }
HRESULT TranslationEngine::get_LongVersionString(BSTR* s) {
  return ReturnText(std::string(kProductTitle) + kVersionText, s);
}
HRESULT TranslationEngine::get_SourceLanguageName(BSTR* s) { return ReturnText("English", s); }
HRESULT TranslationEngine::get_TargetLanguageName(BSTR* s) { return ReturnText("Japanese", s); }

HRESULT TranslationEngine::get_Preferences(IDispatch** prefs) {
  if (!prefs) return E_POINTER;
  *prefs = nullptr;
  if (auto p = Stored()) *prefs = p.as<IDispatch>().detach();
  return S_OK;
}

HRESULT TranslationEngine::put_Preferences(IDispatch* prefs) { return SetPreferences(prefs); }

HRESULT TranslationEngine::GenerateAlternateWords(BSTR, UINT, BSTR, UINT, UINT, VARIANT*, VARIANT*, VARIANT*,
                                                  VARIANT*) {
  return E_NOTIMPL;
}

HRESULT TranslationEngine::GenerateChosenInflection(BSTR, UINT, BSTR, UINT, UINT, INT, BSTR* alternateText,
                                                    UINT*, UINT*, UINT*) {
  if (alternateText) *alternateText = nullptr;
  return E_NOTIMPL;
}

HRESULT TranslationEngine::FindNextEnd(IDispatch*, INT, INT*) { return E_NOTIMPL; }

ComPtr<IClassFactory> makeEngineClassObject() {
  return ClassFactory<TranslationEngine>::create().as<IClassFactory>();
}

}  // namespace ej
