// IDispatch served from a descriptor, and late-bound calls made by name.
#pragma once

#include <span>
#include <string_view>

#include "platform/com/descriptor.h"
#include "platform/com/variant.h"

namespace platform::com {

// Implements the IDispatch methods of dual interface I from I::descriptor(). List a dual as
// DualImpl<I> among a ComObject's bases; the class implements I's own methods.
template <class I>
class DualImpl : public I {
 public:
  using Interface = I;

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT GetIDsOfNames(REFIID, OLECHAR** names, UINT count, LCID, DISPID* ids) override {
    return desc::getIDsOfNames(I::descriptor(), names, count, ids);
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                 UINT* argErr) override {
    return desc::invoke(I::descriptor(), static_cast<I*>(this), id, flags, params, result, excep, argErr);
  }
};

// The outcome of a late-bound call: the HRESULT, the result value and, for DISP_E_EXCEPTION,
// the exception's code and texts.
struct DispatchOutcome {
  HRESULT hr = S_OK;
  Variant result;
  SCODE scode = S_OK;
  std::u16string source;
  std::u16string description;
};

// Looks `name` up with GetIDsOfNames and invokes it with `args` in natural (left to right) order.
// For DISPATCH_PROPERTYPUT the single argument is passed as the named DISPID_PROPERTYPUT.
DispatchOutcome callByName(IDispatch* target, std::u16string_view name, WORD flags,
                           std::span<const VARIANT> args);

}  // namespace platform::com
