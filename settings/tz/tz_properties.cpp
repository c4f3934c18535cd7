/*
 * Implements the settings object behind ITZProperties. The put methods change only memory, and the
 * registry changes when a Save method hands the values to the store functions; a Load method
 * replaces what is in memory, unsaved changes included. Translation values and dictionary paths
 * move separately, and LoadProperties and SaveProperties run the two halves in that order,
 * stopping if the first fails.
 */
#include "settings/tz/tz_properties.h"

#include "platform/com/stream.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"

namespace tzsettings {

namespace {

constexpr const char* kProgId = "ZorvTzsettings.Properties";

// Sets the thread's error information for a failed method and returns `code`.
HRESULT Fail(HRESULT code, const char* method) {
  setThreadError(
      {ITZProperties::iid, Bstr::FromUtf8(kProgId).ToUtf16(), Bstr::FromUtf8(method).ToUtf16(), u"", 0});
  return code;
}

HRESULT GetShort(int16_t field, int16_t* out, const char* method) {
  if (!out) return Fail(E_POINTER, method);
  *out = field;
  return S_OK;
}

HRESULT GetPath(const std::string& path, BSTR* out) {
  if (!out) return E_POINTER;
  return guarded([&] {
    *out = Bstr::FromCp932(path).Detach();
    // The caller owns the string and gets an empty one, not null, when the conversion yields null.
    if (!*out) *out = SysAllocString(u"");
    return S_OK;
  });
}

}  // namespace

// One module object for the whole library, made on first use; the classes' module() and
// DllCanUnloadNow both reach it here.
ServerModule& tzsettingsModule() {
  static ServerModule m;
  return m;
}

HRESULT TZProperties::get_Syugo(int16_t* p) { return GetShort(values_.syugo, p, "CProperties::get_Syugo()"); }
HRESULT TZProperties::get_Kansi(int16_t* p) { return GetShort(values_.kansi, p, "CProperties::get_Kansi()"); }
HRESULT TZProperties::get_Ukemi(int16_t* p) { return GetShort(values_.ukemi, p, "CProperties::get_Ukemi()"); }

HRESULT TZProperties::put_Syugo(int16_t v) {
  values_.syugo = v;
  return S_OK;
}
HRESULT TZProperties::put_Kansi(int16_t v) {
  values_.kansi = v;
  return S_OK;
}
HRESULT TZProperties::put_Ukemi(int16_t v) {
  values_.ukemi = v;
  return S_OK;
}

HRESULT TZProperties::get_SD1Path(BSTR* p) { return GetPath(sd1Path_, p); }
HRESULT TZProperties::get_SD2Path(BSTR* p) { return GetPath(sd2Path_, p); }

HRESULT TZProperties::PutPath(BSTR newVal, std::string* path, const char* method) {
  return guarded([&] {
    // A null BSTR has length 0 and so clears the path.
    std::u16string_view units(newVal ? newVal : u"", SysStringLen(newVal));
    // The text ends at the first NUL, and the limit below counts CP932 bytes, not characters: 129
    // two-byte characters make 258 and fit, 130 make 260 and are refused, leaving the old path.
    std::string ansi = platform::text::Utf16ToCp932(units.substr(0, units.find(u'\0')));
    // The engine server's buffers take no longer path; refuse it rather than cut it.
    if (ansi.size() > kMaxDictionaryPath) return Fail(E_INVALIDARG, method);
    *path = std::move(ansi);
    return S_OK;
  });
}

HRESULT TZProperties::put_SD1Path(BSTR v) { return PutPath(v, &sd1Path_, "CProperties::put_SD1Path()"); }
HRESULT TZProperties::put_SD2Path(BSTR v) { return PutPath(v, &sd2Path_, "CProperties::put_SD2Path()"); }

HRESULT TZProperties::LoadTransProperties() {
  return guarded([&] {
    // The result is ignored: without a stored key the values become 0, 0, 0 and the load still
    // succeeds.
    ReadTranslationPreferences(&values_);
    return S_OK;
  });
}

HRESULT TZProperties::SaveTransProperties() {
  return guarded([&] {
    return WriteTranslationPreferences(values_)
               ? S_OK
               : Fail(DISP_E_EXCEPTION, "CProperties::SaveTransProperties()");
  });
}

HRESULT TZProperties::LoadDictProperties() {
  return guarded([&] {
    // No dictionary is held as an empty string; SaveDictProperties turns it back into null, which
    // the store writes as "N".
    sd1Path_ = ReadSenmonDictionaryPath(1).value_or("");
    sd2Path_ = ReadSenmonDictionaryPath(2).value_or("");
    return S_OK;
  });
}

HRESULT TZProperties::SaveDictProperties() {
  return guarded([&] {
    bool ok = WriteSenmonDictionaryPath(1, sd1Path_.empty() ? nullptr : &sd1Path_);
    // The write stands before `&& ok` so that the second path is stored even when the first
    // failed.
    ok = WriteSenmonDictionaryPath(2, sd2Path_.empty() ? nullptr : &sd2Path_) && ok;
    return ok ? S_OK : Fail(DISP_E_EXCEPTION, "CProperties::SaveDictProperties()");
  });
}

HRESULT TZProperties::LoadProperties() {
  HRESULT hr = LoadTransProperties();
  return SUCCEEDED(hr) ? LoadDictProperties() : hr;
}

HRESULT TZProperties::SaveProperties() {
  HRESULT hr = SaveTransProperties();
  return SUCCEEDED(hr) ? SaveDictProperties() : hr;
}

HRESULT TZProperties::GetPages(CAUUID* pages) {
  if (!pages) return E_POINTER;
  // The count stays 0 until the array is filled, so a failed allocation reports no pages. The
  // caller frees the array with CoTaskMemFree.
  pages->cElems = 0;
  pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(2 * sizeof(GUID)));
  if (!pages->pElems) return E_OUTOFMEMORY;
  pages->pElems[0] = CLSID_TZTranslatePreferencePage;
  pages->pElems[1] = CLSID_TZDictionarySelectionPage;
  pages->cElems = 2;
  return S_OK;
}

}  // namespace tzsettings
