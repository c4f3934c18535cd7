/*
 * Keeps the settings in an engine preferences object, `prefs_`, with the values clients ask for
 * also held in plain members. Getters go through Reload, which reads the registry image into
 * `prefs_` and then fills the members, so they see what another program has saved. Setters load
 * only if nothing has been loaded yet, change a member, write it to `prefs_` as tags and save the
 * whole image. The dictionary tags are always rebuilt from all three path members, so these have
 * to be filled before any of them is written.
 */
#include "settings/vz/vz_properties.h"

#include "engine/server/config/preference_reader.h"
#include "engine/server/config/preference_tags.h"
#include "engine/server/contract/ansi_text.h"
#include "platform/com/activation.h"
#include "platform/com/safearray.h"
#include "platform/com/stream.h"
#include "platform/text/ascii.h"
#include "settings/vz/dictionary_kind.h"
#include "settings/vz/preferences_image_store.h"

namespace vzsettings {

namespace {

using ej::AnsiOf;
using ej::NewBstrOfAnsi;

// Reported only when the stored image cannot be used and the engine's defaults cannot be fetched
// either.
constexpr const char* kRegistryBroken =
    "レジストリの値が異常です。再インストールしてください。\nCVZProperties::LoadPreferencesFromRegistry()";

struct Name {
  const char* text;
  int32_t value;
};
// The texts are the ones kept in the preferences: written exactly as spelled here, compared
// without case when read.
constexpr Name kPolitenessNames[] = {{"Da", Da}, {"Desu", Desu}, {"Dearu", Dearu}};
constexpr Name kSpeedNames[] = {
    {"Fastest", Fastest}, {"Faster", Faster}, {"Balanced", Balanced}, {"Better", Better}, {"Best", Best}};

// An absent or unknown text gives `otherwise`; "best" still finds Best.
template <size_t N>
int32_t ValueOf(const std::string& text, const Name (&names)[N], int32_t otherwise) {
  for (const Name& n : names)
    if (platform::text::SameAsciiNoCase(text, n.text)) return n.value;
  return otherwise;
}

// Null for a value outside the table. The setters take that as nothing to write, not as an error.
template <size_t N>
const char* NameOf(int32_t value, const Name (&names)[N]) {
  for (const Name& n : names)
    if (n.value == value) return n.text;
  return nullptr;
}

// Sets the thread's error information (source: the ProgID) and gives DISP_E_EXCEPTION.
HRESULT Fail(const char* utf8Description) {
  setThreadError({IVZProperties::iid, Bstr::FromUtf8(kVZPropertiesProgId).ToUtf16(),
                  Bstr::FromUtf8(utf8Description).ToUtf16(), u"", 0});
  // The caller gets this one code whatever the cause was; the description tells which method
  // failed.
  return DISP_E_EXCEPTION;
}

// Hands out a new string that the caller has to free.
HRESULT ReturnPath(const std::string& path, BSTR* out) {
  if (!out) return E_POINTER;
  *out = NewBstrOfAnsi(path);
  return S_OK;
}

}  // namespace

// Created on first use, so it does not depend on the order in which other files' static objects
// are initialized.
ServerModule& vzsettingsModule() {
  static ServerModule m;
  return m;
}

// Creates an engine just for this question and releases it on return. `out` is not touched until
// the engine has answered.
HRESULT EngineDefaultPreferences(ComPtr<ej::ITranslationPreferences>* out) {
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(u"ZorvVzcore.TranslationEngine", &clsid);
  if (FAILED(hr)) return hr;
  ComPtr<ej::ITranslationEngine> engine;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                        ej::ITranslationEngine::iid, engine.putVoid());
  if (FAILED(hr)) return hr;
  ComPtr<IUnknown> defaults;
  hr = engine->GetDefaultPreferences(defaults.put());
  if (FAILED(hr)) return hr;
  *out = defaults.as<ej::ITranslationPreferences>();
  // The engine hands out a plain IUnknown, so the pointer is null if that object lacks the
  // preferences interface.
  return *out ? S_OK : E_NOINTERFACE;
}

VZProperties::VZProperties() {
  HRESULT hr = EngineDefaultPreferences(&prefs_);
  // A constructor has no result to return, so it throws. An object that exists therefore has a
  // `prefs_`, and the methods use it without a check.
  if (FAILED(hr)) throw HResultError{hr};
}

// Sorts the numbered dictionary tags into the members by kind. If several user or system paths are
// listed, the last one wins; technical ones keep their order.
HRESULT VZProperties::ReadHeldValues() {
  ej::PreferenceReader reader(prefs_);
  userPath_.clear();
  systemPath_.clear();
  techPaths_.clear();
  for (int n = 0;; ++n) {
    const std::string value = reader.Get(ej::DictionaryTag(n));
    // An empty tag ends the list, whatever the later ones hold. An entry of unknown kind is merely
    // skipped, and reading goes on with the next tag.
    if (value.empty()) break;
    const std::string path = ej::PathOfFileUrl(value);
    // By the name alone: a file that is missing for now (a removable or network drive) keeps
    // its place in the settings.
    switch (DictionaryKindOfName(path)) {
      case DictionaryKind::User:
        userPath_ = path;
        break;
      case DictionaryKind::Technical:
        techPaths_.push_back(path);
        break;
      case DictionaryKind::System:
        systemPath_ = path;
        break;
      case DictionaryKind::Unknown:
        break;
    }
  }
  // The last argument applies only when the text is absent or unknown. A default from the engine
  // arrives as text and is looked up like any other.
  politeness_ = ValueOf(reader.Get("Politeness"), kPolitenessNames, Dearu);
  speed_ = ValueOf(reader.Get("TranslationSpeed"), kSpeedNames, Balanced);
  return S_OK;
}

HRESULT VZProperties::Reload() {
  return guarded([&] {
    auto persist = prefs_.as<IPersistStream>();
    // When nothing usable is stored yet, this call also saves the current content of `prefs_` and
    // succeeds. That is how the first getter after installation puts the defaults in the registry.
    HRESULT hr = persist ? LoadPreferencesImage(persist.get()) : E_NOINTERFACE;
    if (SUCCEEDED(hr)) hr = ReadHeldValues();
    if (FAILED(hr)) {
      // An image that cannot be read stays in the registry: the defaults stand in for it here
      // until a setter saves.
      ComPtr<ej::ITranslationPreferences> defaults;
      hr = EngineDefaultPreferences(&defaults);
      if (FAILED(hr)) return Fail(kRegistryBroken);
      // A new object replaces the old one, whose content after a failed load cannot be relied on.
      prefs_ = defaults;
      ReadHeldValues();
    }
    // Also set when the defaults stand in, so a setter that follows works on them without loading
    // again, and its save replaces the unreadable image.
    loaded_ = true;
    return S_OK;
  });
}

// For the setters. On a new object `prefs_` holds the engine's defaults, and saving those with one
// change would wipe out the user's other stored values.
HRESULT VZProperties::EnsureLoaded() { return loaded_ ? S_OK : Reload(); }

// Changes only the object in memory; the registry follows with Save.
HRESULT VZProperties::SetPreference(const std::string& tag, const std::string& value) {
  Bstr t = Bstr::Attach(NewBstrOfAnsi(tag)), v = Bstr::Attach(NewBstrOfAnsi(value));
  return prefs_->SetPreference(t.Get(), v.Get());
}

// Tests the kind by name, so a path whose file is away for now is written again. A user, two
// technical and a system path fill tags 0 to 3, and tag 4 is emptied as the end mark.
HRESULT VZProperties::WriteDictionaries() {
  std::vector<std::string> list;
  if (DictionaryKindOfName(userPath_) == DictionaryKind::User) list.push_back(userPath_);
  for (const std::string& t : techPaths_)
    if (DictionaryKindOfName(t) == DictionaryKind::Technical) list.push_back(t);
  if (DictionaryKindOfName(systemPath_) == DictionaryKind::System) list.push_back(systemPath_);
  for (size_t i = 0; i < list.size(); ++i) {
    HRESULT hr = SetPreference(ej::DictionaryTag(static_cast<int>(i)), ej::kFileUrlPrefix + list[i]);
    if (FAILED(hr)) return hr;
  }
  // Readers stop at the first empty tag; tags above it are left as they were.
  return SetPreference(ej::DictionaryTag(static_cast<int>(list.size())), "");
}

// Writes the complete image, not just the tag that changed.
HRESULT VZProperties::Save() {
  auto persist = prefs_.as<IPersistStream>();
  return persist ? SavePreferencesImage(persist.get()) : E_NOINTERFACE;
}

// Saves only if `write` succeeded, so a list that failed halfway does not reach the registry. On
// failure `method` becomes the error's description.
template <class F>
HRESULT VZProperties::WriteThenSave(const char* method, F&& write) {
  HRESULT hr = guarded([&] {
    HRESULT r = write();
    return SUCCEEDED(r) ? Save() : r;
  });
  return SUCCEEDED(hr) ? S_OK : Fail(method);
}

HRESULT VZProperties::SetPreferences(IUnknown* pUnk) {
  // Reloads before looking at the argument, so the engine is given the preferences as currently
  // stored. An object that is no engine gets the same E_POINTER as null.
  HRESULT hr = Reload();
  if (FAILED(hr)) return hr;
  ComPtr<ej::ITranslationEngine> engine;
  if (!pUnk || FAILED(pUnk->QueryInterface(ej::ITranslationEngine::iid, engine.putVoid())) || !engine)
    return E_POINTER;
  return engine->SetPreferences(prefs_.get());
}

HRESULT VZProperties::get_Politeness(int32_t* pVal) {
  if (!pVal) return E_POINTER;
  HRESULT hr = Reload();
  // On failure the caller's variable is left as it was.
  if (SUCCEEDED(hr)) *pVal = politeness_;
  return hr;
}

HRESULT VZProperties::put_Politeness(int32_t newVal) {
  HRESULT hr = EnsureLoaded();
  if (FAILED(hr)) return hr;
  // The member takes even a number without a name, but the next getter reloads it from the
  // preferences, which were not changed.
  politeness_ = newVal;
  return WriteThenSave("CVZProperties::put_Politeness()", [&] {
    const char* name = NameOf(newVal, kPolitenessNames);
    return name ? SetPreference("Politeness", name) : S_OK;
  });
}

HRESULT VZProperties::get_Speed(int32_t* pVal) {
  if (!pVal) return E_POINTER;
  HRESULT hr = Reload();
  if (SUCCEEDED(hr)) *pVal = speed_;
  return hr;
}

HRESULT VZProperties::put_Speed(int32_t newVal) {
  HRESULT hr = EnsureLoaded();
  if (FAILED(hr)) return hr;
  // Follows the same steps as the politeness setter: an unknown number writes no tag, yet the
  // image is saved.
  speed_ = newVal;
  return WriteThenSave("CVZProperties::put_Speed()", [&] {
    const char* name = NameOf(newVal, kSpeedNames);
    return name ? SetPreference("TranslationSpeed", name) : S_OK;
  });
}

HRESULT VZProperties::get_DictionariesArray(VARIANT* pVal) {
  if (!pVal) return E_POINTER;
  HRESULT hr = Reload();
  if (FAILED(hr)) return hr;
  return guarded([&] {
    std::vector<std::string> paths;
    if (!userPath_.empty()) paths.push_back(userPath_);
    for (const std::string& t : techPaths_)
      if (!t.empty()) paths.push_back(t);
    if (!systemPath_.empty()) paths.push_back(systemPath_);
    // With no dictionaries this is an array of length zero, which is a valid answer and not an
    // error.
    SAFEARRAY* sa = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(paths.size()));
    if (!sa) return E_OUTOFMEMORY;
    for (LONG i = 0; i < static_cast<LONG>(paths.size()); ++i) {
      Bstr b = Bstr::Attach(NewBstrOfAnsi(paths[i]));
      HRESULT r = SafeArrayPutElement(sa, &i, b.Get());
      if (FAILED(r)) {
        // Also frees the strings already put in. `pVal` has not been written yet, so the caller is
        // not left with a pointer to a freed array.
        SafeArrayDestroy(sa);
        return r;
      }
    }
    VariantInit(pVal);  // an out value: whatever it held is not ours to free
    pVal->vt = VT_ARRAY | VT_BSTR;
    pVal->parray = sa;
    return S_OK;
  });
}

HRESULT VZProperties::put_DictionariesArray(VARIANT newVal) {
  const VARIANT* v = &newVal;
  // Script clients may pass a variant by reference. One level is unwrapped here, and the array
  // itself may be direct or by reference.
  if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal) v = v->pvarVal;
  SAFEARRAY* sa = nullptr;
  if (v->vt == (VT_ARRAY | VT_BSTR))
    sa = v->parray;
  else if (v->vt == (VT_BYREF | VT_ARRAY | VT_BSTR) && v->pparray)
    sa = *v->pparray;
  VARTYPE elementType = VT_EMPTY;
  // The array is asked for its own element type besides the variant's tag. All of this comes
  // before loading, so a bad argument changes nothing.
  if (!sa || SafeArrayGetDim(sa) != 1 || FAILED(SafeArrayGetVartype(sa, &elementType)) ||
      elementType != VT_BSTR)
    return E_INVALIDARG;
  HRESULT hr = EnsureLoaded();
  if (FAILED(hr)) return hr;
  return WriteThenSave("CVZProperties::put_DictionariesArray()", [&] {
    userPath_.clear();
    systemPath_.clear();
    techPaths_.clear();
    // Honours any lower bound: bounds 1 to 3 give three elements. An empty array skips the loop,
    // and WriteDictionaries then empties tag 0, which removes all dictionaries from the list.
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(sa, 1, &lower);
    SafeArrayGetUBound(sa, 1, &upper);
    for (LONG i = lower; i <= upper; ++i) {
      Bstr element;
      if (FAILED(SafeArrayGetElement(sa, &i, element.Receive()))) continue;
      const std::string path = AnsiOf(element.Get());
      // Unlike reading back, taking a new path requires more than a fitting name: a missing file
      // or a folder is left out. The kind decides the place, not the position in the array.
      switch (DictionaryKindOfPath(path)) {
        case DictionaryKind::User:
          userPath_ = path;
          break;
        case DictionaryKind::Technical:
          techPaths_.push_back(path);
          break;
        case DictionaryKind::System:
          systemPath_ = path;
          break;
        case DictionaryKind::Unknown:
          break;
      }
    }
    return WriteDictionaries();
  });
}

HRESULT VZProperties::get_TechDicts(int32_t nPos, BSTR* pVal) {
  if (!pVal) return E_POINTER;
  HRESULT hr = Reload();
  if (FAILED(hr)) return hr;
  return guarded([&] {
    // A negative position becomes a very large one and so falls past the end. That gives an empty
    // string with success, which lets a caller count up until the text is empty.
    const auto index = static_cast<uint32_t>(nPos);
    return ReturnPath(index < techPaths_.size() ? techPaths_[index] : std::string(), pVal);
  });
}

HRESULT VZProperties::put_TechDicts(int32_t nPos, BSTR newVal) {
  HRESULT hr = EnsureLoaded();
  if (FAILED(hr)) return hr;
  const std::string path = AnsiOf(newVal);
  const auto index = static_cast<uint32_t>(nPos);
  // Only an existing entry can be replaced: with two in the list, position 2 gives S_FALSE.
  // Nothing is changed or saved then.
  if (index >= techPaths_.size() || DictionaryKindOfPath(path) != DictionaryKind::Technical) return S_FALSE;
  techPaths_[index] = path;
  return WriteThenSave("CVZProperties::put_TechDicts()", [&] { return WriteDictionaries(); });
}

HRESULT VZProperties::get_SystemDictionary(BSTR* pVal) {
  if (!pVal) return E_POINTER;
  HRESULT hr = Reload();
  if (FAILED(hr)) return hr;
  return guarded([&] { return ReturnPath(systemPath_, pVal); });
}

HRESULT VZProperties::put_SystemDictionary(BSTR newVal) {
  HRESULT hr = EnsureLoaded();
  if (FAILED(hr)) return hr;
  const std::string path = AnsiOf(newVal);
  // The refusal comes before the member is touched, so the old path stays and the registry is not
  // written.
  if (DictionaryKindOfPath(path) != DictionaryKind::System) return S_FALSE;
  systemPath_ = path;
  // The whole list is written again because the system path's tag number depends on how many paths
  // come before it.
  return WriteThenSave("CVZProperties::put_SystemDictionary()", [&] { return WriteDictionaries(); });
}

HRESULT VZProperties::get_UserDictionary(BSTR* pVal) {
  if (!pVal) return E_POINTER;
  HRESULT hr = Reload();
  if (FAILED(hr)) return hr;
  return guarded([&] { return ReturnPath(userPath_, pVal); });
}

HRESULT VZProperties::put_UserDictionary(BSTR newVal) {
  HRESULT hr = EnsureLoaded();
  if (FAILED(hr)) return hr;
  const std::string path = AnsiOf(newVal);
  // S_FALSE counts as success under COM, so a caller has to compare with S_OK to notice that the
  // path was not taken.
  if (DictionaryKindOfPath(path) != DictionaryKind::User) return S_FALSE;
  userPath_ = path;
  return WriteThenSave("CVZProperties::put_UserDictionary()", [&] { return WriteDictionaries(); });
}

HRESULT VZProperties::GetPages(CAUUID* pages) {
  if (!pages) return E_POINTER;
  // Zero until the ids are in place, so a failed allocation does not leave a count without an
  // array.
  pages->cElems = 0;
  pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(2 * sizeof(GUID)));
  if (!pages->pElems) return E_OUTOFMEMORY;
  // The caller frees the array with CoTaskMemFree. The order of the ids is the order in which the
  // pages are offered.
  pages->pElems[0] = CLSID_VZTranslationPage;
  pages->pElems[1] = CLSID_VZDictionaryPage;
  pages->cElems = 2;
  return S_OK;
}

}  // namespace vzsettings
