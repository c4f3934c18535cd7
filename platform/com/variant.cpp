/*
 * Copies, frees and converts tagged automation values. A conversion first follows a by-reference
 * source to its value, settles arrays by exact type match, and hands the rest to convert(). There
 * numbers and text meet in a Number, which is range-checked as it is written out in the target
 * type, while interfaces go through QueryInterface. Results are built in a local value and replace
 * the destination only once complete, so the destination survives a failure and may be the source
 * itself.
 */
#include "platform/com/variant.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/com/safearray.h"

namespace platform::com {
namespace {

// These types convert through Number. VT_EMPTY belongs because it reads as zero; VT_NULL and
// VT_ERROR do not, so they convert to nothing but their own type.
bool isNumeric(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
    case VT_R4:
    case VT_R8:
    case VT_BOOL:
    case VT_EMPTY:
      return true;
    default:
      return false;
  }
}

// A number held exactly enough for every conversion: integers as 64-bit (signed or unsigned),
// reals as double.
struct Number {
  // real selects d; otherwise isUnsigned selects u, and with both false the value is in i. The
  // members not selected stay zero and mean nothing.
  bool real = false;
  bool isUnsigned = false;
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;
};

Number readNumber(const VARIANT& v) {
  Number n;
  switch (v.vt) {
    case VT_EMPTY:
      break;
    case VT_I1:
      n.i = v.cVal;
      break;
    case VT_UI1:
      n.i = v.bVal;
      break;
    case VT_I2:
      n.i = v.iVal;
      break;
    case VT_UI2:
      n.i = v.uiVal;
      break;
    case VT_I4:
      n.i = v.lVal;
      break;
    case VT_INT:
      n.i = v.intVal;
      break;
    case VT_UI4:
      // Unsigned types up to 32 bits fit in the signed i, so 4294967295 is stored as it is. Only
      // VT_UI8 needs u.
      n.i = v.ulVal;
      break;
    case VT_UINT:
      n.i = v.uintVal;
      break;
    case VT_I8:
      n.i = v.llVal;
      break;
    case VT_UI8:
      n.isUnsigned = true;
      n.u = v.ullVal;
      break;
    case VT_BOOL:
      // Any nonzero boolean reads as -1, so TRUE becomes -1 as VT_I4 and overflows as VT_UI1.
      n.i = v.boolVal ? -1 : 0;
      break;
    case VT_R4:
      n.real = true;
      n.d = v.fltVal;
      break;
    case VT_R8:
      n.real = true;
      n.d = v.dblVal;
      break;
    default:
      break;
  }
  return n;
}

template <class T>
HRESULT narrow(const Number& n, T* out) {
  if (n.real) {
    // NaN has to be stopped here: it compares false with both bounds below and would reach the
    // cast, which is undefined for it.
    if (!std::isfinite(n.d)) return DISP_E_OVERFLOW;
    double r = std::nearbyint(n.d);  // round half to even, as automation does
    // The bounds are powers of two, exact as doubles; max() itself is not for 64-bit types
    // (it rounds up to 2^63 or 2^64, which would pass a "> max()" test and overflow the cast).
    const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
    // The rounded value is tested, not the original. For uint8_t end is 2^8 = 256: 255.4 rounds to
    // 255 and fits, while 255.5 rounds to 256 and overflows.
    if (r < double(std::numeric_limits<T>::lowest()) || r >= end) return DISP_E_OVERFLOW;
    *out = static_cast<T>(r);
    return S_OK;
  }
  if (n.isUnsigned) {
    if (n.u > uint64_t(std::numeric_limits<T>::max())) return DISP_E_OVERFLOW;
    *out = static_cast<T>(n.u);
    return S_OK;
  }
  if constexpr (std::is_unsigned_v<T>) {
    // The sign test comes first because a cast to uint64_t wraps: for a 64-bit T, -1 would become
    // the maximum and pass.
    if (n.i < 0 || uint64_t(n.i) > uint64_t(std::numeric_limits<T>::max())) return DISP_E_OVERFLOW;
  } else {
    if (n.i < int64_t(std::numeric_limits<T>::lowest()) || n.i > int64_t(std::numeric_limits<T>::max()))
      return DISP_E_OVERFLOW;
  }
  *out = static_cast<T>(n.i);
  return S_OK;
}

// Builds the result in r and stores it only on success, so *out is untouched by an overflow. A
// VT_EMPTY target drops the number.
HRESULT writeNumber(const Number& n, VARTYPE vt, VARIANT* out) {
  VARIANT r;
  VariantInit(&r);
  r.vt = vt;
  HRESULT hr = S_OK;
  switch (vt) {
    case VT_I1:
      hr = narrow(n, &r.cVal);
      break;
    case VT_UI1:
      hr = narrow(n, &r.bVal);
      break;
    case VT_I2:
      hr = narrow(n, &r.iVal);
      break;
    case VT_UI2:
      hr = narrow(n, &r.uiVal);
      break;
    case VT_I4:
      hr = narrow(n, &r.lVal);
      break;
    case VT_INT:
      hr = narrow(n, &r.intVal);
      break;
    case VT_UI4:
      hr = narrow(n, &r.ulVal);
      break;
    case VT_UINT:
      hr = narrow(n, &r.uintVal);
      break;
    case VT_I8:
      hr = narrow(n, &r.llVal);
      break;
    case VT_UI8:
      hr = narrow(n, &r.ullVal);
      break;
    case VT_R4: {
      double d = n.real ? n.d : n.isUnsigned ? double(n.u) : double(n.i);
      // Infinity and NaN pass on to the float unchanged; only a finite value too large for float
      // is an overflow.
      if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
        return DISP_E_OVERFLOW;
      r.fltVal = static_cast<float>(d);
      break;
    }
    case VT_R8:
      r.dblVal = n.real ? n.d : n.isUnsigned ? double(n.u) : double(n.i);
      break;
    case VT_BOOL:
      // The value is tested unrounded, so 0.4 becomes TRUE although the same 0.4 converts to 0 as
      // an integer.
      r.boolVal = (n.real ? n.d != 0 : n.isUnsigned ? n.u != 0 : n.i != 0) ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VT_EMPTY:
      break;
    default:
      return DISP_E_TYPEMISMATCH;
  }
  if (FAILED(hr)) return hr;
  *out = r;
  return S_OK;
}

std::string numberText(const VARIANT& v) {
  char buf[64];
  std::to_chars_result res{};
  switch (v.vt) {
    case VT_EMPTY:
      // EMPTY becomes empty text, which parseNumber() rejects, so this conversion can't be undone
      // by converting back to a number.
      return "";
    case VT_R4:
      // Without a precision argument to_chars writes the shortest text that reads back as the same
      // value of its type. Formatting the float itself gives 0.1 for 0.1f; widened to double
      // first, it would show the extra digits.
      res = std::to_chars(buf, buf + sizeof buf, v.fltVal);
      break;
    case VT_R8:
      res = std::to_chars(buf, buf + sizeof buf, v.dblVal);
      break;
    case VT_UI8:
      res = std::to_chars(buf, buf + sizeof buf, v.ullVal);
      break;
    default:
      // Booleans come this way too and give -1 or 0, not words.
      res = std::to_chars(buf, buf + sizeof buf, readNumber(v).i);
      break;
  }
  return std::string(buf, res.ptr);
}

// Parses the decimal text of a number; surrounding blanks are allowed.
HRESULT parseNumber(std::u16string_view text, Number* n) {
  std::string s;
  for (char16_t c : text) {
    // Rejecting non-ASCII text makes the narrowing cast below lossless.
    if (c > 0x7F) return DISP_E_TYPEMISMATCH;
    s.push_back(static_cast<char>(c));
  }
  size_t b = s.find_first_not_of(" \t");
  size_t e = s.find_last_not_of(" \t");
  if (b == std::string::npos) return DISP_E_TYPEMISMATCH;
  s = s.substr(b, e - b + 1);
  const char* first = s.data();
  const char* last = s.data() + s.size();
  // from_chars accepts a minus sign but no plus. A lone "+" leaves an empty range, which fails as
  // a type mismatch further down.
  if (*first == '+') ++first;
  int64_t i = 0;
  auto r = std::from_chars(first, last, i);
  // The whole text must be consumed. "12.5" stops at the point and "1e3" at the e, so both fall
  // through to the real-number parse.
  if (r.ec == std::errc() && r.ptr == last) {
    n->i = i;
    return S_OK;
  }
  // Text just past the signed range gets a second try as unsigned: 9223372036854775808 fits in u,
  // while 18446744073709551616 is 2^64 and overflows.
  if (r.ec == std::errc::result_out_of_range) {
    uint64_t u = 0;
    auto ru = std::from_chars(first, last, u);
    if (ru.ec == std::errc() && ru.ptr == last) {
      n->isUnsigned = true;
      n->u = u;
      return S_OK;
    }
    return DISP_E_OVERFLOW;
  }
  double d = 0;
  auto rd = std::from_chars(first, last, d);
  if (rd.ec == std::errc::result_out_of_range) return DISP_E_OVERFLOW;
  if (rd.ec != std::errc() || rd.ptr != last) return DISP_E_TYPEMISMATCH;
  n->real = true;
  n->d = d;
  return S_OK;
}

// Widens char by char, which is right only for ASCII; numberText() produces nothing else.
BSTR allocAscii(const std::string& s) {
  std::u16string u(s.begin(), s.end());
  return SysAllocStringLen(u.data(), static_cast<uint32_t>(u.size()));
}

HRESULT convert(VARIANT* out, const VARIANT& src, VARTYPE vt) {
  // out is initialised, not cleared, so it must not own anything on entry.
  VariantInit(out);
  // This is also how VT_NULL and VT_ERROR get through, since no later branch accepts them.
  if (src.vt == vt) return VariantCopy(out, &src);
  if (vt == VT_BSTR) {
    if (!isNumeric(src.vt)) return DISP_E_TYPEMISMATCH;
    out->vt = VT_BSTR;
    out->bstrVal = allocAscii(numberText(src));
    return out->bstrVal ? S_OK : E_OUTOFMEMORY;
  }
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    if (src.vt != VT_UNKNOWN && src.vt != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
    IUnknown* p = src.punkVal;
    // A null interface converts to a null of the other type without a query.
    if (!p) {
      out->vt = vt;
      out->punkVal = nullptr;
      return S_OK;
    }
    void* q = nullptr;
    HRESULT hr = p->QueryInterface(vt == VT_UNKNOWN ? IUnknown::iid : IDispatch::iid, &q);
    // An object without IDispatch is reported as a type mismatch; for IUnknown the object's own
    // code is passed on.
    if (FAILED(hr)) return vt == VT_DISPATCH ? DISP_E_TYPEMISMATCH : hr;
    out->vt = vt;
    // The reference QueryInterface added passes to out, so there is no AddRef here.
    out->punkVal = static_cast<IUnknown*>(q);
    return S_OK;
  }
  if (!isNumeric(vt)) return DISP_E_TYPEMISMATCH;
  Number n;
  if (src.vt == VT_BSTR) {
    // A null BSTR is read as empty text and so gives a type mismatch. The stored length is used,
    // not the terminator, so an embedded null character makes the text invalid instead of cutting
    // it short.
    HRESULT hr = parseNumber({src.bstrVal ? src.bstrVal : u"", SysStringLen(src.bstrVal)}, &n);
    if (FAILED(hr)) return hr;
  } else if (isNumeric(src.vt)) {
    n = readNumber(src);
  } else {
    return DISP_E_TYPEMISMATCH;
  }
  return writeNumber(n, vt, out);
}

}  // namespace

// Overwrites without releasing, so use it on raw storage and VariantClear on a live value.
void VariantInit(VARIANT* v) {
  std::memset(v, 0, sizeof *v);
  v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  if (!(v->vt & VT_BYREF)) {
    if (v->vt & VT_ARRAY) {
      if (v->parray) {
        HRESULT hr = SafeArrayDestroy(v->parray);
        // When the array can't be destroyed, v keeps it and its type, so the caller still owns it.
        if (FAILED(hr)) return hr;
      }
    } else {
      switch (v->vt) {
        case VT_BSTR:
          SysFreeString(v->bstrVal);
          break;
        case VT_UNKNOWN:
        case VT_DISPATCH:
          if (v->punkVal) v->punkVal->Release();
          break;
        default:
          break;
      }
    }
  }
  // Resetting the type makes a second clear harmless.
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
  if (!dest || !src) return E_INVALIDARG;
  if (dest == src) return S_OK;
  // The bitwise copy is already complete for scalars and by-reference values; the branches below
  // replace only what src owns.
  VARIANT r = *src;
  if (!(src->vt & VT_BYREF)) {
    if (src->vt & VT_ARRAY) {
      r.parray = nullptr;
      if (src->parray) {
        HRESULT hr = SafeArrayCopy(src->parray, &r.parray);
        if (FAILED(hr)) return hr;
      }
    } else if (src->vt == VT_BSTR) {
      if (src->bstrVal) {
        r.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
        if (!r.bstrVal) return E_OUTOFMEMORY;
      }
    } else if (src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH) {
      // The reference is added before dest is cleared. If dest held the last one to the same
      // object, the opposite order would destroy it.
      if (src->punkVal) src->punkVal->AddRef();
    }
  }
  VariantClear(dest);
  *dest = r;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src) {
  if (!src || !dest) return E_INVALIDARG;
  if (!(src->vt & VT_BYREF)) return VariantCopy(dest, src);
  VARIANT v;
  VariantInit(&v);
  VARTYPE base = src->vt & ~VT_BYREF;
  // The inner VARIANT may itself be by reference, hence the recursion. A null pvarVal is caught by
  // the argument check of the inner call.
  if (base == VT_VARIANT) return VariantCopyInd(dest, src->pvarVal);
  if (!src->byref) return E_INVALIDARG;
  v.vt = base;
  if (base & VT_ARRAY) {
    v.parray = *src->pparray;
  } else {
    switch (base) {
      case VT_I2:
        v.iVal = *src->piVal;
        break;
      case VT_I4:
      case VT_INT:
      case VT_ERROR:
        // These three types share one 32-bit signed layout, so one pointer member serves them all.
        v.lVal = *src->plVal;
        break;
      case VT_UI4:
      case VT_UINT:
        v.ulVal = *src->pulVal;
        break;
      case VT_R4:
        v.fltVal = *src->pfltVal;
        break;
      case VT_R8:
        v.dblVal = *src->pdblVal;
        break;
      case VT_BOOL:
        v.boolVal = *src->pboolVal;
        break;
      case VT_BSTR:
        v.bstrVal = *src->pbstrVal;
        break;
      case VT_UNKNOWN:
      case VT_DISPATCH:
        v.punkVal = *src->ppunkVal;
        break;
      default:
        return DISP_E_BADVARTYPE;
    }
  }
  // v borrows the referenced value; VariantCopy makes dest own a copy.
  VARIANT tmp;
  VariantInit(&tmp);
  // src may point at something dest owns, such as an element of its array, so the copy is finished
  // before dest is cleared.
  HRESULT hr = VariantCopy(&tmp, &v);
  if (FAILED(hr)) return hr;
  VariantClear(dest);
  *dest = tmp;
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, WORD, VARTYPE vt) {
  if (!dest || !src) return E_INVALIDARG;
  VARIANT value;
  VariantInit(&value);
  const VARIANT* from = src;
  if (src->vt & VT_BYREF) {
    HRESULT hr = VariantCopyInd(&value, src);
    if (FAILED(hr)) return hr;
    from = &value;
  }
  // Arrays convert only to exactly their own type. A VT_BYREF target always mismatches, because
  // from no longer carries that flag.
  if (from->vt & VT_ARRAY || vt & (VT_ARRAY | VT_BYREF)) {
    HRESULT hr = S_OK;
    VARIANT r;
    VariantInit(&r);
    if (from->vt == vt)
      hr = VariantCopy(&r, from);
    else
      hr = DISP_E_TYPEMISMATCH;
    VariantClear(&value);
    if (FAILED(hr)) return hr;
    VariantClear(dest);
    *dest = r;
    return S_OK;
  }
  VARIANT r;
  HRESULT hr = convert(&r, *from, vt);
  VariantClear(&value);
  if (FAILED(hr)) return hr;
  // When dest is src, from may point at dest, so it is cleared only after convert() has finished
  // reading.
  VariantClear(dest);
  *dest = r;
  return S_OK;
}

Variant Variant::fromI4(int32_t v) {
  Variant r;
  r.vt = VT_I4;
  r.lVal = v;
  return r;
}
Variant Variant::fromUI4(uint32_t v) {
  Variant r;
  r.vt = VT_UI4;
  r.ulVal = v;
  return r;
}
Variant Variant::fromR4(float v) {
  Variant r;
  r.vt = VT_R4;
  r.fltVal = v;
  return r;
}
Variant Variant::fromBool(bool v) {
  Variant r;
  r.vt = VT_BOOL;
  r.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
  return r;
}
Variant Variant::fromError(SCODE v) {
  Variant r;
  r.vt = VT_ERROR;
  r.scode = v;
  return r;
}
Variant Variant::fromString(std::u16string_view text) {
  Variant r;
  r.vt = VT_BSTR;
  r.bstrVal = SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size()));
  return r;
}
Variant Variant::fromUnknown(IUnknown* p) {
  Variant r;
  r.vt = VT_UNKNOWN;
  r.punkVal = p;
  // Balanced by the Release in VariantClear when the wrapper is destroyed.
  if (p) p->AddRef();
  return r;
}
Variant Variant::fromDispatch(IDispatch* p) {
  Variant r;
  r.vt = VT_DISPATCH;
  r.pdispVal = p;
  if (p) p->AddRef();
  return r;
}

}  // namespace platform::com
