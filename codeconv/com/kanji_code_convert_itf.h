// IKanjiCodeConvert: the code conversion service's automation interface, and its class.
//
// Byte strings travel as VARIANTs of type VT_UI1 | VT_BYREF (0x4011) pointing at NUL-terminated
// bytes; an output VARIANT of that type points at the caller's buffer, which must hold
// RequireBufferSize bytes for the target code and the input length. Methods answer S_FALSE,
// changing nothing, for a VARIANT of another type, a null pointer or an empty input.
#pragma once

#include "platform/com/variant.h"
#include "shell/version/zorv_version.h"

namespace quorel_itf {

using platform::com::BSTR;
using platform::com::HRESULT;
using platform::com::VARIANT;

inline constexpr platform::com::CLSID CLSID_KanjiCodeConvert =
    platform::com::guid("{8E1E147F-2B6E-11D2-8D10-0020AF12A0B0}");
inline constexpr const char* kKanjiCodeConvertProgId = "ZorvVzwebconv.Version";
inline constexpr const char* kKanjiCodeConvertVersionedProgId = "ZorvVzwebconv.Version.1";
inline constexpr platform::com::VARTYPE kByteStringVt = platform::com::VT_UI1 | platform::com::VT_BYREF;

struct IKanjiCodeConvert : shell::version::IZorvVersion {
  using Base = shell::version::IZorvVersion;
  static constexpr platform::com::IID iid = platform::com::guid("{8E1E147E-2B6E-11D2-8D10-0020AF12A0B0}");
  static const platform::com::desc::Interface& descriptor();
  // Codes: 0 detect (conversions only), 1 none, 2 Shift-JIS, 3 ISO-2022-JP, 4 EUC-JP.
  virtual HRESULT GetStringType(VARIANT varAny, int16_t* psCode) = 0;
  virtual HRESULT RequireBufferSize(int16_t sCode, int32_t lSize, int32_t* plResult) = 0;
  virtual HRESULT SetInputSize(int32_t lSize) = 0;
  virtual HRESULT ToSjis(VARIANT varAny, VARIANT* pvarSjis) = 0;
  virtual HRESULT ToSjis2(int16_t sCode, VARIANT varAny, VARIANT* pvarSjis) = 0;
  virtual HRESULT ToEuc(VARIANT varAny, VARIANT* pvarEuc) = 0;
  virtual HRESULT ToEuc2(int16_t sCode, VARIANT varAny, VARIANT* pvarEuc) = 0;
  virtual HRESULT ToJis(VARIANT varAny, VARIANT* pvarJis) = 0;
  virtual HRESULT ToJis2(int16_t sCode, VARIANT varAny, VARIANT* pvarJis) = 0;
  virtual HRESULT Kana1To2(VARIANT varSjis1, VARIANT* pvarSjis2) = 0;
  virtual HRESULT GetSjisCount(VARIANT varAny, int32_t* plCount) = 0;
  virtual HRESULT GetEucCount(VARIANT varAny, int32_t* plCount) = 0;
  virtual HRESULT GetJisCount(VARIANT varAny, int32_t* plCount) = 0;
  virtual HRESULT Initialize() = 0;
  virtual HRESULT Terminate() = 0;
};

}  // namespace quorel_itf
