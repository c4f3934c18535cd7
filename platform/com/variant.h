// VARIANT: the tagged value of late-bound calls, and its conversions.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/com/idispatch.h"
#include "platform/com/types.h"

namespace platform::com {

struct SAFEARRAY;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

struct VARIANT {
  VARTYPE vt;
  WORD reserved1, reserved2, reserved3;
  union {
    int8_t cVal;
    uint8_t bVal;
    int16_t iVal;
    uint16_t uiVal;
    int32_t lVal;
    uint32_t ulVal;
    int32_t intVal;
    uint32_t uintVal;
    int64_t llVal;
    uint64_t ullVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    // VT_BYREF forms: the callee writes through them; only within one process.
    int16_t* piVal;
    int32_t* plVal;
    uint32_t* pulVal;
    float* pfltVal;
    double* pdblVal;
    VARIANT_BOOL* pboolVal;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    VARIANT* pvarVal;
    void* byref;
  };
};
using VARIANTARG = VARIANT;

struct DISPPARAMS {
  VARIANTARG* rgvarg;         // arguments in reverse order
  DISPID* rgdispidNamedArgs;  // dispids of the named arguments
  UINT cArgs;
  UINT cNamedArgs;
};

struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  void* pvReserved;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
  SCODE scode;
};

void VariantInit(VARIANT* v);
// Frees what the value owns (string, reference, array) and leaves VT_EMPTY. By-reference values
// own nothing.
HRESULT VariantClear(VARIANT* v);
// Deep copy: strings and arrays are duplicated, interfaces gain a reference. dest is cleared first.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// Copies src to dest, following a VT_BYREF src to its value.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src);
// Converts src to type vt into dest (dest may be src). Numbers, booleans and EMPTY convert among
// themselves and to and from BSTR (DISP_E_OVERFLOW when out of range, DISP_E_TYPEMISMATCH for
// text that is no number); interfaces convert by QueryInterface. On failure dest is untouched.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, WORD flags, VARTYPE vt);

// Owning wrapper, cleared on destruction.
class Variant : public VARIANT {
 public:
  Variant() { VariantInit(this); }
  Variant(const Variant& o) : Variant() { VariantCopy(this, &o); }
  Variant& operator=(const Variant& o) {
    if (this != &o) VariantCopy(this, &o);
    return *this;
  }
  ~Variant() { VariantClear(this); }

  static Variant fromI4(int32_t v);
  static Variant fromUI4(uint32_t v);
  static Variant fromR4(float v);
  static Variant fromBool(bool v);
  static Variant fromError(SCODE v);
  static Variant fromString(std::u16string_view text);
  // Adds a reference.
  static Variant fromUnknown(IUnknown* p);
  static Variant fromDispatch(IDispatch* p);
};

}  // namespace platform::com
