// Interface descriptors: for each automation interface, the table of its methods (names,
// dispatch identifiers, kinds, parameter types and directions) from which IDispatch is served and
// calls between apartments are carried.
//
// A descriptor entry is built from the C++ member function itself, so the parameter types and
// directions in the table cannot drift from the header:
//
//   const desc::Interface& ITranslationSource::descriptor() {
//     static constexpr desc::Method methods[] = {
//         desc::method<&ITranslationSource::ReadCharacters>("ReadCharacters", 1, desc::Retval),
//     };
//     static const desc::Interface d{iid, "ITranslationSource", &desc::dispatchBase(), methods};
//     return d;
//   }
//
// Type mapping of a C++ parameter: BSTR in, BSTR* out; uint8_t/int16_t/int32_t/uint32_t/
// int64_t/uint64_t/float/double (and pointers to them for out); const GUID& in, GUID* out;
// VARIANT by value in, VARIANT* out; an interface pointer T* in, T** out; void** out is an
// interface whose IID is the nearest GUID parameter before it (iid_is). VARIANT_BOOL is an
// int16_t to C++, so a Bool parameter is named by its index: desc::method<&I::M, 0>(...). Any
// other pointer is a local (raw) parameter, allowed only in interfaces that never leave their
// process.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "platform/com/idispatch.h"
#include "platform/com/variant.h"

namespace platform::com::desc {

enum class Type : uint8_t {
  UI1,
  I2,
  Bool,
  I4,
  UI4,
  I8,
  UI8,
  R4,
  R8,
  Bstr,
  Variant,
  Guid,
  Unknown,
  Dispatch,
  Interface,
  IidIs,
  Local
};
enum Dir : uint8_t { In = 1, Out = 2 };
enum class Kind : uint8_t { Method, PropGet, PropPut, PropPutRef };

struct Param {
  Type type;
  uint8_t dir;
  const IID* iid;          // for Type::Interface
  int8_t iidIsParam = -1;  // for Type::IidIs: the GUID parameter naming the interface
};

// One argument of a call in flight. The frame owns what its slots hold and frees it by type.
union ArgSlot {
  uint8_t ui1;
  int16_t i2;
  int32_t i4;
  uint32_t ui4;
  int64_t i8;
  uint64_t ui8;
  float r4;
  double r8;
  BSTR bstr;
  VARIANT var;
  void* ptr;  // interface (an IUnknown-derived pointer) or local
};

class ArgFrame {
 public:
  static constexpr size_t kMaxArgs = 16;
  explicit ArgFrame(std::span<const Param> params);
  ~ArgFrame();
  ArgFrame(const ArgFrame&) = delete;
  ArgFrame& operator=(const ArgFrame&) = delete;

  ArgSlot& slot(size_t i) { return slots_[i]; }
  GUID& guid(size_t i) { return guids_[i]; }
  // Where the value of parameter i lives, as the C++ type of its parameter (without the out
  // pointer).
  void* valueAddress(size_t i) {
    return params_[i].type == Type::Guid ? static_cast<void*>(&guids_[i]) : static_cast<void*>(&slots_[i]);
  }
  std::span<const Param> params() const { return params_; }
  // Gives up ownership of an out value (it was moved to the caller).
  void release(size_t i);

  template <class A>
  A get(size_t i);

 private:
  std::span<const Param> params_;
  std::array<ArgSlot, kMaxArgs> slots_;
  std::array<GUID, kMaxArgs> guids_;
};

using StubFn = HRESULT (*)(void* itf, ArgFrame& frame);

enum RetvalRule : bool { NoRetval = false, Retval = true };

struct Method {
  const char* name;
  DISPID dispid;
  Kind kind;
  bool lastIsRetval;
  std::span<const Param> params;
  StubFn stub;
};

struct Interface {
  IID iid;
  const char* name;
  const Interface* base;  // null for IUnknown itself
  std::span<const Method> methods;
  bool local = false;  // may not leave its process
  bool dual = true;
  uint16_t hiddenSlots = 0;  // slots without entries: IUnknown's 3 and IDispatch's 4
};

// The descriptors of IUnknown and IDispatch, to use as bases.
const Interface& unknownBase();
const Interface& dispatchBase();
// The vtable slot of the interface's first own method: IUnknown 0-2, IDispatch 3-6, then on.
uint16_t firstSlot(const Interface& d);
// Finds the method at a vtable slot, in the interface or its bases; null when none.
const Method* methodAtSlot(const Interface& d, uint16_t slot, const Interface** owner = nullptr);

// Makes descriptors findable by IID (for marshalling); normally done by the interface's module.
void registerInterface(const Interface& d);
const Interface* findInterface(const IID& iid);

// IDispatch over a descriptor. Names compare without ASCII case across the interface and its
// bases; a second name (a parameter name) is not known.
HRESULT getIDsOfNames(const Interface& d, OLECHAR** names, UINT count, DISPID* ids);
// Finds the method by dispid and kind, coerces the arguments (given in reverse order) to the
// declared types, calls it and returns the retval in *result and [out] values through VT_BYREF
// arguments. A failure becomes DISP_E_EXCEPTION with EXCEPINFO filled from the thread's error
// information when excep is given; without excep the method's HRESULT is returned.
HRESULT invoke(const Interface& d, void* itf, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
               EXCEPINFO* excep, UINT* argErr);

// ---- construction of descriptor entries from member function pointers ----

namespace detail {

template <class T>
constexpr Param paramOf() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<T, const GUID&>)
    return {Type::Guid, In, nullptr};
  else if constexpr (std::is_same_v<U, GUID*>)
    return {Type::Guid, Out, nullptr};
  else if constexpr (std::is_same_v<U, void**>)
    return {Type::IidIs, Out, nullptr};
  else if constexpr (std::is_same_v<U, uint8_t>)
    return {Type::UI1, In, nullptr};
  else if constexpr (std::is_same_v<U, uint8_t*>)
    return {Type::UI1, Out, nullptr};
  else if constexpr (std::is_same_v<U, BSTR>)
    return {Type::Bstr, In, nullptr};
  else if constexpr (std::is_same_v<U, BSTR*>)
    return {Type::Bstr, Out, nullptr};
  else if constexpr (std::is_same_v<U, int16_t>)
    return {Type::I2, In, nullptr};
  else if constexpr (std::is_same_v<U, int16_t*>)
    return {Type::I2, Out, nullptr};
  else if constexpr (std::is_same_v<U, int32_t>)
    return {Type::I4, In, nullptr};
  else if constexpr (std::is_same_v<U, int32_t*>)
    return {Type::I4, Out, nullptr};
  else if constexpr (std::is_same_v<U, uint32_t>)
    return {Type::UI4, In, nullptr};
  else if constexpr (std::is_same_v<U, uint32_t*>)
    return {Type::UI4, Out, nullptr};
  else if constexpr (std::is_same_v<U, int64_t>)
    return {Type::I8, In, nullptr};
  else if constexpr (std::is_same_v<U, int64_t*>)
    return {Type::I8, Out, nullptr};
  else if constexpr (std::is_same_v<U, uint64_t>)
    return {Type::UI8, In, nullptr};
  else if constexpr (std::is_same_v<U, uint64_t*>)
    return {Type::UI8, Out, nullptr};
  else if constexpr (std::is_same_v<U, float>)
    return {Type::R4, In, nullptr};
  else if constexpr (std::is_same_v<U, float*>)
    return {Type::R4, Out, nullptr};
  else if constexpr (std::is_same_v<U, double>)
    return {Type::R8, In, nullptr};
  else if constexpr (std::is_same_v<U, double*>)
    return {Type::R8, Out, nullptr};
  else if constexpr (std::is_same_v<U, VARIANT>)
    return {Type::Variant, In, nullptr};
  else if constexpr (std::is_same_v<U, VARIANT*>)
    return {Type::Variant, Out, nullptr};
  else if constexpr (std::is_same_v<U, IUnknown*>)
    return {Type::Unknown, In, nullptr};
  else if constexpr (std::is_same_v<U, IUnknown**>)
    return {Type::Unknown, Out, nullptr};
  else if constexpr (std::is_same_v<U, IDispatch*>)
    return {Type::Dispatch, In, nullptr};
  else if constexpr (std::is_same_v<U, IDispatch**>)
    return {Type::Dispatch, Out, nullptr};
  else if constexpr (std::is_pointer_v<U> && std::is_pointer_v<std::remove_pointer_t<U>> &&
                     std::is_base_of_v<IUnknown, std::remove_pointer_t<std::remove_pointer_t<U>>>)
    return {Type::Interface, Out, &std::remove_pointer_t<std::remove_pointer_t<U>>::iid};
  else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<IUnknown, std::remove_pointer_t<U>>)
    return {Type::Interface, In, &std::remove_pointer_t<U>::iid};
  else if constexpr (std::is_pointer_v<U>)
    return {Type::Local, In, nullptr};
  else
    static_assert(sizeof(T) == 0, "parameter type without an automation mapping");
}

// Links each iid_is parameter to the nearest GUID parameter before it.
template <size_t N>
constexpr std::array<Param, N> linkIidIs(std::array<Param, N> p) {
  int lastGuid = -1;
  for (size_t i = 0; i < N; ++i) {
    if (p[i].type == Type::Guid) lastGuid = static_cast<int>(i);
    if (p[i].type == Type::IidIs) p[i].iidIsParam = static_cast<int8_t>(lastGuid);
  }
  return p;
}

template <size_t N>
constexpr bool iidIsLinked(const std::array<Param, N>& p) {
  for (const Param& q : p)
    if (q.type == Type::IidIs && q.iidIsParam < 0) return false;
  return true;
}

template <class M>
struct MemberTraits;
template <class I, class... A>
struct MemberTraits<HRESULT (I::*)(A...)> {
  using Owner = I;
  static constexpr std::array<Param, sizeof...(A)> params =
      linkIidIs(std::array<Param, sizeof...(A)>{paramOf<A>()...});
  static_assert(iidIsLinked(params), "an iid_is parameter needs a GUID parameter before it");
};

template <auto M, class I, class... A, size_t... N>
HRESULT callImpl(HRESULT (I::*)(A...), void* itf, ArgFrame& f, std::index_sequence<N...>) {
  return (static_cast<I*>(itf)->*M)(f.template get<A>(N)...);
}

template <auto M>
HRESULT stub(void* itf, ArgFrame& f) {
  return callImpl<M>(M, itf, f, std::make_index_sequence<MemberTraits<decltype(M)>::params.size()>{});
}

// The parameters of M, with those at BoolAt... (VARIANT_BOOL, an int16_t to C++) typed Bool.
template <auto M, int... BoolAt>
inline constexpr auto kParams = [] {
  auto p = MemberTraits<decltype(M)>::params;
  constexpr int at[] = {BoolAt..., -1};
  for (int i : at) {
    if (i < 0) break;
    if (p[i].type != Type::I2) throw "a Bool parameter must be a VARIANT_BOOL";
    p[i].type = Type::Bool;
  }
  return p;
}();

}  // namespace detail

template <auto M, int... BoolAt>
constexpr Method method(const char* name, DISPID dispid, RetvalRule retval = NoRetval,
                        Kind kind = Kind::Method) {
  static_assert(detail::kParams<M, BoolAt...>.size() <= ArgFrame::kMaxArgs);
  return Method{
      name, dispid, kind, retval, std::span<const Param>(detail::kParams<M, BoolAt...>), &detail::stub<M>};
}

template <auto M, int... BoolAt>
constexpr Method propget(const char* name, DISPID dispid) {
  return method<M, BoolAt...>(name, dispid, Retval, Kind::PropGet);
}

template <auto M, int... BoolAt>
constexpr Method propput(const char* name, DISPID dispid) {
  return method<M, BoolAt...>(name, dispid, NoRetval, Kind::PropPut);
}

template <class A>
A ArgFrame::get(size_t i) {
  ArgSlot& s = slots_[i];
  using U = std::remove_cv_t<A>;
  if constexpr (std::is_same_v<A, const GUID&>)
    return guids_[i];
  else if constexpr (std::is_same_v<U, GUID*>)
    return &guids_[i];
  else if constexpr (std::is_same_v<U, void**>)
    return &s.ptr;
  else if constexpr (std::is_same_v<U, uint8_t>)
    return s.ui1;
  else if constexpr (std::is_same_v<U, uint8_t*>)
    return &s.ui1;
  else if constexpr (std::is_same_v<U, BSTR>)
    return s.bstr;
  else if constexpr (std::is_same_v<U, BSTR*>)
    return &s.bstr;
  else if constexpr (std::is_same_v<U, int16_t>)
    return s.i2;
  else if constexpr (std::is_same_v<U, int16_t*>)
    return &s.i2;
  else if constexpr (std::is_same_v<U, int32_t>)
    return s.i4;
  else if constexpr (std::is_same_v<U, int32_t*>)
    return &s.i4;
  else if constexpr (std::is_same_v<U, uint32_t>)
    return s.ui4;
  else if constexpr (std::is_same_v<U, uint32_t*>)
    return &s.ui4;
  else if constexpr (std::is_same_v<U, int64_t>)
    return s.i8;
  else if constexpr (std::is_same_v<U, int64_t*>)
    return &s.i8;
  else if constexpr (std::is_same_v<U, uint64_t>)
    return s.ui8;
  else if constexpr (std::is_same_v<U, uint64_t*>)
    return &s.ui8;
  else if constexpr (std::is_same_v<U, float>)
    return s.r4;
  else if constexpr (std::is_same_v<U, float*>)
    return &s.r4;
  else if constexpr (std::is_same_v<U, double>)
    return s.r8;
  else if constexpr (std::is_same_v<U, double*>)
    return &s.r8;
  else if constexpr (std::is_same_v<U, VARIANT>)
    return s.var;
  else if constexpr (std::is_same_v<U, VARIANT*>)
    return &s.var;
  else if constexpr (std::is_pointer_v<U> && std::is_pointer_v<std::remove_pointer_t<U>>)
    return reinterpret_cast<U>(&s.ptr);
  else if constexpr (std::is_pointer_v<U>)
    return static_cast<U>(s.ptr);
  else
    static_assert(sizeof(A) == 0, "parameter type without an automation mapping");
}

}  // namespace platform::com::desc
