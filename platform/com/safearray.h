// SAFEARRAY: one-dimensional arrays of automation values.
#pragma once

#include <cstdint>

#include "platform/com/variant.h"

namespace platform::com {

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

// One dimension only: nothing in the suite passes more.
struct SAFEARRAY {
  WORD cDims;
  WORD fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  VARTYPE vt;
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];
};

inline constexpr HRESULT DISP_E_ARRAYISLOCKED = hr(0x8002000D);

// Element types: I1, UI1, I2, UI2, I4, UI4, INT, UINT, I8, UI8, R4, R8, BOOL, ERROR, BSTR,
// VARIANT, UNKNOWN, DISPATCH. Elements start zeroed (null strings, null interfaces, EMPTY).
// Returns nullptr for another type, cDims other than 1, or when memory runs out.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lbound, ULONG count);
// Frees the elements and the array; DISP_E_ARRAYISLOCKED while data is accessed.
HRESULT SafeArrayDestroy(SAFEARRAY* sa);
HRESULT SafeArrayCopy(const SAFEARRAY* sa, SAFEARRAY** out);
UINT SafeArrayGetDim(const SAFEARRAY* sa);
UINT SafeArrayGetElemsize(const SAFEARRAY* sa);
HRESULT SafeArrayGetVartype(const SAFEARRAY* sa, VARTYPE* vt);
HRESULT SafeArrayGetLBound(const SAFEARRAY* sa, UINT dim, LONG* bound);
// For an empty vector with lower bound 0 the upper bound is -1.
HRESULT SafeArrayGetUBound(const SAFEARRAY* sa, UINT dim, LONG* bound);
HRESULT SafeArrayLock(SAFEARRAY* sa);
HRESULT SafeArrayUnlock(SAFEARRAY* sa);
HRESULT SafeArrayAccessData(SAFEARRAY* sa, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* sa);
// Put copies: a BSTR is duplicated, an interface gains a reference, a VARIANT is deep-copied.
// `value` points at the element value (for BSTR and interfaces, the pointer itself).
HRESULT SafeArrayPutElement(SAFEARRAY* sa, const LONG* index, const void* value);
// Get copies the same way into *value, which the caller then owns.
HRESULT SafeArrayGetElement(const SAFEARRAY* sa, const LONG* index, void* value);

}  // namespace platform::com
