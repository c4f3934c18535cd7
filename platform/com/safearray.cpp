/*
 * Implements one-dimensional arrays as two zeroed heap blocks, a descriptor and its element data.
 * The element type fixed at creation decides how each slot is sized, copied and freed, and the
 * helpers at the top hold those rules for the public functions. Put and Get first turn the
 * caller's index into a slot address, then copy through the shared helper, so the array and its
 * callers never share ownership of a string or variant. The lock count in the descriptor holds off
 * destruction while data is in use.
 */
#include "platform/com/safearray.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform::com {
namespace {

// A size of 0 marks a type that cannot be an element; SafeArrayCreate refuses it. A type added
// here that owns memory also needs a case in clearElement and copyElement.
ULONG elementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
      return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
      return 8;
    case VT_BSTR:
      return sizeof(BSTR);
    case VT_UNKNOWN:
    case VT_DISPATCH:
      return sizeof(IUnknown*);
    case VT_VARIANT:
      return sizeof(VARIANT);
    default:
      return 0;
  }
}

// Frees what one element owns (a string, an interface reference or a variant's contents).
void clearElement(VARTYPE vt, char* at) {
  switch (vt) {
    case VT_BSTR:
      SysFreeString(*reinterpret_cast<BSTR*>(at));
      break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      if (auto* p = *reinterpret_cast<IUnknown**>(at)) p->Release();
      break;
    case VT_VARIANT:
      VariantClear(reinterpret_cast<VARIANT*>(at));
      break;
    default:
      break;
  }
}

// Works on a partly filled array too, since slots never written are still zero and have nothing to
// free.
void clearElements(SAFEARRAY* sa) {
  ULONG n = sa->rgsabound[0].cElements;
  for (ULONG i = 0; i < n; ++i)
    clearElement(sa->vt, static_cast<char*>(sa->pvData) + size_t(i) * sa->cbElements);
}

// Copies one element value into a zeroed or cleared slot.
HRESULT copyElement(VARTYPE vt, ULONG size, void* to, const void* from) {
  switch (vt) {
    case VT_BSTR: {
      BSTR s = *static_cast<const BSTR*>(from);
      BSTR c = nullptr;
      if (s) {
        // The length is passed explicitly so that characters after an embedded null are copied
        // too.
        c = SysAllocStringLen(s, SysStringLen(s));
        if (!c) return E_OUTOFMEMORY;
      }
      *static_cast<BSTR*>(to) = c;
      return S_OK;
    }
    case VT_UNKNOWN:
    case VT_DISPATCH: {
      IUnknown* p = *static_cast<IUnknown* const*>(from);
      if (p) p->AddRef();
      *static_cast<IUnknown**>(to) = p;
      return S_OK;
    }
    case VT_VARIANT:
      // VariantCopy clears its destination first, so the destination must be a valid empty
      // variant; the buffer from SafeArrayPutElement arrives uninitialized.
      VariantInit(static_cast<VARIANT*>(to));
      return VariantCopy(static_cast<VARIANT*>(to), static_cast<const VARIANT*>(from));
    default:
      std::memcpy(to, from, size);
      return S_OK;
  }
}

HRESULT slotOf(const SAFEARRAY* sa, const LONG* index, char** at) {
  if (!sa || !index) return E_INVALIDARG;
  // Subtracting in 64 bits keeps extreme bounds from overflowing. With lower bound 5 and 3
  // elements, index 7 gives offset 2 and is accepted, while index 8 gives 3 and index 4 gives -1,
  // both DISP_E_BADINDEX.
  int64_t i = int64_t(*index) - sa->rgsabound[0].lLbound;
  if (i < 0 || i >= int64_t(sa->rgsabound[0].cElements)) return DISP_E_BADINDEX;
  *at = static_cast<char*>(sa->pvData) + size_t(i) * sa->cbElements;
  return S_OK;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* bounds) {
  if (cDims != 1 || !bounds) return nullptr;
  ULONG size = elementSize(vt);
  if (size == 0) return nullptr;
  // Dividing the limit instead of multiplying the count keeps the check itself from overflowing.
  if (bounds->cElements > std::numeric_limits<size_t>::max() / 2 / size) return nullptr;
  auto* sa = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
  if (!sa) return nullptr;
  size_t bytes = size_t(bounds->cElements) * size;
  // An empty array still gets one byte, so a null pvData means only that the allocation failed.
  sa->pvData = std::calloc(bytes ? bytes : 1, 1);
  if (!sa->pvData) {
    std::free(sa);
    return nullptr;
  }
  sa->cDims = 1;
  sa->cbElements = size;
  sa->vt = vt;
  sa->rgsabound[0] = *bounds;
  return sa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lbound, ULONG count) {
  SAFEARRAYBOUND b{count, lbound};
  return SafeArrayCreate(vt, 1, &b);
}

HRESULT SafeArrayDestroy(SAFEARRAY* sa) {
  if (!sa) return S_OK;
  if (sa->cLocks) return DISP_E_ARRAYISLOCKED;
  clearElements(sa);
  std::free(sa->pvData);
  std::free(sa);
  return S_OK;
}

HRESULT SafeArrayCopy(const SAFEARRAY* sa, SAFEARRAY** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!sa) return S_OK;
  // The copy starts with a lock count of zero, whatever locks the source has.
  SAFEARRAY* c = SafeArrayCreate(sa->vt, 1, sa->rgsabound);
  if (!c) return E_OUTOFMEMORY;
  for (ULONG i = 0; i < sa->rgsabound[0].cElements; ++i) {
    size_t off = size_t(i) * sa->cbElements;
    HRESULT hr = copyElement(sa->vt, sa->cbElements, static_cast<char*>(c->pvData) + off,
                             static_cast<const char*>(sa->pvData) + off);
    if (FAILED(hr)) {
      // Frees the elements copied so far along with the new array; *out stays null.
      SafeArrayDestroy(c);
      return hr;
    }
  }
  *out = c;
  return S_OK;
}

UINT SafeArrayGetDim(const SAFEARRAY* sa) { return sa ? sa->cDims : 0; }
UINT SafeArrayGetElemsize(const SAFEARRAY* sa) { return sa ? sa->cbElements : 0; }

HRESULT SafeArrayGetVartype(const SAFEARRAY* sa, VARTYPE* vt) {
  if (!sa || !vt) return E_INVALIDARG;
  *vt = sa->vt;
  return S_OK;
}

HRESULT SafeArrayGetLBound(const SAFEARRAY* sa, UINT dim, LONG* bound) {
  if (!sa || !bound) return E_INVALIDARG;
  if (dim != 1) return DISP_E_BADINDEX;
  *bound = sa->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(const SAFEARRAY* sa, UINT dim, LONG* bound) {
  if (!sa || !bound) return E_INVALIDARG;
  // The sum is taken in 64 bits: lower bound 5 with 3 elements gives 5 + 3 - 1 = 7.
  if (dim != 1) return DISP_E_BADINDEX;
  *bound = static_cast<LONG>(int64_t(sa->rgsabound[0].lLbound) + sa->rgsabound[0].cElements - 1);
  return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* sa) {
  if (!sa) return E_INVALIDARG;
  // The count is checked by SafeArrayDestroy alone; putting and getting elements ignore it.
  ++sa->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* sa) {
  if (!sa) return E_INVALIDARG;
  if (sa->cLocks == 0) return E_UNEXPECTED;
  --sa->cLocks;
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* sa, void** data) {
  if (!sa || !data) return E_INVALIDARG;
  // Counts as a lock, so each successful call needs a SafeArrayUnaccessData before the array can
  // be destroyed.
  ++sa->cLocks;
  *data = sa->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* sa) { return SafeArrayUnlock(sa); }

HRESULT SafeArrayPutElement(SAFEARRAY* sa, const LONG* index, const void* value) {
  char* at = nullptr;
  HRESULT hr = slotOf(sa, index, &at);
  if (FAILED(hr)) return hr;
  // A null string or interface is a valid element and empties the slot; other types need a value
  // to read from.
  if (!value && sa->vt != VT_BSTR && sa->vt != VT_UNKNOWN && sa->vt != VT_DISPATCH) return E_INVALIDARG;
  // Copy first, then free the old value, so a failed copy leaves the element as it was.
  alignas(VARIANT) char fresh[sizeof(VARIANT)];
  // A string or interface is passed as itself, every other type through a pointer to it.
  bool direct = sa->vt == VT_BSTR || sa->vt == VT_UNKNOWN || sa->vt == VT_DISPATCH;
  // copyElement reads through a pointer to the element, so a directly passed string or interface
  // is handed over by the address of the parameter.
  hr = copyElement(sa->vt, sa->cbElements, fresh, direct ? static_cast<const void*>(&value) : value);
  if (FAILED(hr)) return hr;
  // Releasing the old value only now also keeps an interface alive when the same pointer is put
  // back into its slot.
  clearElement(sa->vt, at);
  // Moves ownership into the slot byte for byte, so fresh must not be cleared afterwards.
  std::memcpy(at, fresh, sa->cbElements);
  return S_OK;
}

HRESULT SafeArrayGetElement(const SAFEARRAY* sa, const LONG* index, void* value) {
  char* at = nullptr;
  HRESULT hr = slotOf(sa, index, &at);
  if (FAILED(hr)) return hr;
  if (!value) return E_INVALIDARG;
  // Whatever *value held before is overwritten without being freed.
  return copyElement(sa->vt, sa->cbElements, value, at);
}

}  // namespace platform::com
