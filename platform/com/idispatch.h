// IDispatch, the late-bound calling interface every dual interface extends.
#pragma once

#include "platform/com/unknown.h"

namespace platform::com {

// Declarations suffice here, since IDispatch handles these types only through pointers.
struct VARIANT;
struct DISPPARAMS;
struct EXCEPINFO;

// No type information objects are built: nothing reads them at run time.
struct ITypeInfo : IUnknown {
  static constexpr IID iid = guid("{00020401-0000-0000-C000-000000000046}");
};

// Separate bits, so one Invoke can carry several: a call that may be a method or a property read
// passes 0x1 | 0x2 = 0x3.
inline constexpr WORD DISPATCH_METHOD = 0x1;
inline constexpr WORD DISPATCH_PROPERTYGET = 0x2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
inline constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_VALUE = 0;
// Marks the argument that carries the new value in a property put.
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;

struct IDispatch : IUnknown {
  static constexpr IID iid = guid("{00020400-0000-0000-C000-000000000046}");
  // Declaration order fixes the vtable slots after IUnknown's; moving or inserting a method breaks
  // callers built against the old order.
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID riid, OLECHAR** names, UINT count, LCID lcid, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* excep, UINT* argErr) = 0;
};

}  // namespace platform::com
