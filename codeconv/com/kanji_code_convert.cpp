/*
 * Answers the automation calls of the code conversion class by unpacking byte strings from
 * VARIANTs, running the converter or a scoring function, and writing the result into the caller's
 * buffer. The six conversion methods all go through Convert and the three counting methods through
 * Count, which hold the argument checks and the locking. Conversions share converter_ and result_,
 * and the converter may carry an unfinished character into the next call, so the order of calls on
 * one object matters.
 */
#include "codeconv/com/kanji_code_convert.h"

#include <cstring>
#include <string>
#include <string_view>

#include "codeconv/halfwidth_kana.h"
#include "platform/com/registration.h"
#include "shell/version/version_record.h"

// The library's own version record: what GetVersion reports, read back from the library file.
ZORV_VERSION_RECORD(vzwebconvVersionRecord, "041103a4", "1.0.0.1", "ZorvVzwebconv Module", "vzwebconv.dll");

namespace codeconv {

using namespace platform::com;
using quorel_itf::kByteStringVt;

namespace {

// The NUL-terminated bytes a VT_UI1 | VT_BYREF VARIANT points at; empty when it has another
// type or no pointer.
std::string_view BytesOf(const VARIANT& v) {
  // The view is built from a char pointer, so it ends at the first NUL and later bytes are not
  // seen.
  if (v.vt != kByteStringVt || !v.byref) return {};
  return static_cast<const char*>(v.byref);
}

bool IsByteBuffer(const VARIANT* v) { return v && v->vt == kByteStringVt && v->byref; }

// Writes bytes.size() + 1 bytes without knowing the buffer's capacity, so the caller must have
// sized it for the result. Call it after IsByteBuffer has accepted the VARIANT.
void WriteTo(VARIANT* out, const std::string& bytes) {
  char* buffer = static_cast<char*>(out->byref);
  std::memcpy(buffer, bytes.data(), bytes.size());
  buffer[bytes.size()] = '\0';
}

}  // namespace

// The static is constructed on the first call and shared by every later one, so object creation
// and the unload check look at the same module.
ServerModule& KanjiCodeConvert::Module() {
  static ServerModule m;
  return m;
}

// The record's own address leads to the path of the library that contains it, whichever program
// has loaded it.
HRESULT KanjiCodeConvert::GetVersion(BSTR* title, BSTR* path, BSTR* version) {
  return guarded([&] {
    return shell::version::versionOfModule(modulePathOf(vzwebconvVersionRecord), title, path, version);
  });
}

// Judges this input alone and does not consult converter_, so a character left pending by a
// conversion has no influence.
HRESULT KanjiCodeConvert::GetStringType(VARIANT varAny, int16_t* psCode) {
  std::lock_guard guard(lock_);
  const auto in = BytesOf(varAny);
  if (in.empty() || !psCode) return S_FALSE;
  *psCode = static_cast<int16_t>(DetectKanjiCode(in));
  return S_OK;
}

HRESULT KanjiCodeConvert::RequireBufferSize(int16_t sCode, int32_t lSize, int32_t* plResult) {
  if (!plResult) return E_POINTER;
  // A need above 2147483647 is reported as 2147483647, where a plain cast could turn negative. No
  // lock is taken, since no member is read.
  const long need = KanjiConverter::RequiredBufferSize(sCode, lSize);
  *plResult = need > INT32_MAX ? INT32_MAX : static_cast<int32_t>(need);
  return S_OK;
}

// Sets the longest input a conversion accepts: after a call with 8, eight bytes convert and nine
// are answered with S_FALSE. The lock keeps the limit from changing in the middle of a conversion.
HRESULT KanjiCodeConvert::SetInputSize(int32_t lSize) {
  std::lock_guard guard(lock_);
  return guarded(
      [&] {
        converter_.SetInputSize(lSize);
        return S_OK;
      },
      E_OUTOFMEMORY);
}

HRESULT KanjiCodeConvert::Convert(KanjiCode target, int16_t sCode, const VARIANT& in, VARIANT* out) {
  std::lock_guard guard(lock_);
  const auto bytes = BytesOf(in);
  // Both arguments are checked before the converter runs, so a refused call does not disturb the
  // carried state.
  if (bytes.empty() || !IsByteBuffer(out)) return S_FALSE;
  const auto from = static_cast<KanjiCode>(sCode);
  return guarded([&] {
    // A new target needs its own line here. Without one, status stays Ok and result_ still holds
    // the previous conversion.
    ConvertStatus status = ConvertStatus::Ok;
    if (target == KanjiCode::ShiftJis) status = converter_.ToSjis(from, bytes, result_);
    if (target == KanjiCode::Euc) status = converter_.ToEuc(from, bytes, result_);
    if (target == KanjiCode::Jis) status = converter_.ToJis(from, bytes, result_);
    // Returns before WriteTo, so the caller's buffer keeps its content.
    if (status == ConvertStatus::TooLong) return S_FALSE;
    WriteTo(out, result_);
    return S_OK;
  });
}

// Code 0 asks the converter to detect the source; the variants ending in 2 let the caller name it.
HRESULT KanjiCodeConvert::ToSjis(VARIANT varAny, VARIANT* out) {
  return Convert(KanjiCode::ShiftJis, 0, varAny, out);
}
HRESULT KanjiCodeConvert::ToSjis2(int16_t sCode, VARIANT varAny, VARIANT* out) {
  return Convert(KanjiCode::ShiftJis, sCode, varAny, out);
}
HRESULT KanjiCodeConvert::ToEuc(VARIANT varAny, VARIANT* out) {
  return Convert(KanjiCode::Euc, 0, varAny, out);
}
HRESULT KanjiCodeConvert::ToEuc2(int16_t sCode, VARIANT varAny, VARIANT* out) {
  return Convert(KanjiCode::Euc, sCode, varAny, out);
}
HRESULT KanjiCodeConvert::ToJis(VARIANT varAny, VARIANT* out) {
  return Convert(KanjiCode::Jis, 0, varAny, out);
}
HRESULT KanjiCodeConvert::ToJis2(int16_t sCode, VARIANT varAny, VARIANT* out) {
  return Convert(KanjiCode::Jis, sCode, varAny, out);
}

// Works on the input alone, without converter_ or result_. A kana and its voicing mark merge: B6
// DE becomes the single character 83 4B.
HRESULT KanjiCodeConvert::Kana1To2(VARIANT varSjis1, VARIANT* out) {
  std::lock_guard guard(lock_);
  const auto bytes = BytesOf(varSjis1);
  if (bytes.empty() || !IsByteBuffer(out)) return S_FALSE;
  return guarded([&] {
    WriteTo(out, WidenHalfwidthKana(bytes));
    return S_OK;
  });
}

// Score is any callable taking the bytes; its result is narrowed to 32 bits. The template can live
// here because the three methods below are its users.
template <class Score>
HRESULT KanjiCodeConvert::Count(const VARIANT& in, int32_t* result, Score score) {
  std::lock_guard guard(lock_);
  const auto bytes = BytesOf(in);
  if (bytes.empty() || !result) return S_FALSE;
  *result = static_cast<int32_t>(score(bytes));
  return S_OK;
}

HRESULT KanjiCodeConvert::GetSjisCount(VARIANT varAny, int32_t* plCount) {
  return Count(varAny, plCount, SjisScore);
}
HRESULT KanjiCodeConvert::GetEucCount(VARIANT varAny, int32_t* plCount) {
  return Count(varAny, plCount, EucScore);
}
HRESULT KanjiCodeConvert::GetJisCount(VARIANT varAny, int32_t* plCount) {
  return Count(varAny, plCount, JisScore);
}

// The lock lives as long as the object, so these only mark the window the caller promises.
HRESULT KanjiCodeConvert::Initialize() { return S_OK; }
// Nothing is reset: the input limit and a pending character survive this call.
HRESULT KanjiCodeConvert::Terminate() { return S_OK; }

}  // namespace codeconv
