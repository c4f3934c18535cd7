// TranslationPreferences: the engine's settings as named string pairs, with a change count, and
// their flat stream image (the form the settings library keeps in the registry).
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/stream.h"

namespace ej {

// Longest tag or value a stream image may hold; a longer length field marks a damaged image.
inline constexpr uint32_t kMaxPreferenceLength = 102400;
// What IPersistStream::GetSizeMax answers; not a bound on what Save writes.
inline constexpr uint64_t kPreferencesSizeMax = 10240;

class TranslationPreferences final
    : public ComObject<TranslationPreferences, DualImpl<ITranslationPreferences>,
                       SupportErrorInfoFor<ITranslationPreferences>, IPersistStorage, IPersistStream> {
 public:
  using Pairs = std::map<std::string, std::string>;  // byte order of the tags, shorter first

  // ITranslationPreferences
  HRESULT GetPreference(BSTR prefName, BSTR* prefValue) override;
  HRESULT SetPreference(BSTR prefName, BSTR prefValue) override;
  HRESULT ClearPreference(BSTR prefName) override;
  HRESULT ClearAllPreferences() override;
  HRESULT GetIthPreferenceTag(INT index, BSTR* prefName) override;
  HRESULT IncrementChangeCount() override;
  HRESULT GetChangeCount(INT* changeCount) override;
  HRESULT Clone(IUnknown** copiedPreferenceObject) override;
  HRESULT MergeInPreferences(IUnknown* copyFromPreferenceObject) override;
  HRESULT Validate(IUnknown* errorInterface) override;
  HRESULT ValidateDictionary(BSTR dictionaryName, IUnknown* errorInterface) override;

  // IPersist, IPersistStream and IPersistStorage
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT IsDirty() override;
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clearDirty) override;
  HRESULT GetSizeMax(uint64_t* size) override;
  HRESULT InitNew(IStorage* storage) override;
  HRESULT Load(IStorage* storage) override;
  HRESULT Save(IStorage* storage, BOOL sameAsLoad) override;
  HRESULT SaveCompleted(IStorage* storage) override;
  HRESULT HandsOffStorage() override;

  // A consistent copy of the pairs, for readers on other threads (a job reads its settings
  // from one snapshot while clients may go on changing the object).
  Pairs Snapshot() const;

 private:
  // Guards the pairs and the flags: engines share one object between client calls and the
  // worker threads that read it.
  mutable std::mutex lock_;
  Pairs pairs_;
  bool changed_ = false;
  int32_t changeCount_ = 0;
};

// Runs the engine's configuration step on a preferences set and reports its failure to the
// client's error interface; installed by the engine server. Without one, Validate checks
// nothing.
using PreferencesValidator = void (*)(ITranslationPreferences* prefs, IUnknown* errorInterface);
void SetPreferencesValidator(PreferencesValidator validator);

// The class object of TranslationPreferences.
ComPtr<IClassFactory> makePreferencesClassObject();

}  // namespace ej
