/*
 * Serves late-bound IDispatch calls from method tables, and looks those tables up by name,
 * dispatch identifier, vtable slot or IID. A call goes through invoke, which finds the method,
 * coerces the caller's VARIANTs into an ArgFrame, runs the stub on it and moves the results back
 * into VARIANTs. The frame owns what its slots hold, so moving a value out empties its slot and an
 * early return frees the rest. Descriptors are chained by base pointers and searched from the
 * derived interface towards IUnknown. The IID registry is shared between threads under one mutex
 * and stores addresses, not copies.
 */
#include "platform/com/descriptor.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/com/error_info.h"
#include "platform/com/safearray.h"

namespace platform::com::desc {

// Zeroing makes each slot a valid empty value, so the destructor can run on a partly filled frame.
// The count must not exceed kMaxArgs, which desc::method asserts at compile time.
ArgFrame::ArgFrame(std::span<const Param> params) : params_(params) {
  std::memset(slots_.data(), 0, sizeof slots_);
  for (size_t i = 0; i < params_.size(); ++i)
    if (params_[i].type == Type::Variant) VariantInit(&slots_[i].var);
}

// Frees in and out values alike. Numbers and GUIDs own nothing, and a Local pointer is not the
// frame's to free.
ArgFrame::~ArgFrame() {
  for (size_t i = 0; i < params_.size(); ++i) {
    ArgSlot& s = slots_[i];
    switch (params_[i].type) {
      case Type::Bstr:
        SysFreeString(s.bstr);
        break;
      case Type::Variant:
        VariantClear(&s.var);
        break;
      case Type::Unknown:
      case Type::Dispatch:
      case Type::Interface:
      case Type::IidIs:
        if (s.ptr) static_cast<IUnknown*>(s.ptr)->Release();
        break;
      default:
        break;
    }
  }
}

// Empties the slot without freeing it, so a value that nobody has taken over would leak.
void ArgFrame::release(size_t i) {
  std::memset(&slots_[i], 0, sizeof(ArgSlot));
  if (params_[i].type == Type::Variant) VariantInit(&slots_[i].var);
}

// IUnknown's three calls occupy vtable slots but have no entries, so they are counted as hidden
// slots instead.
const Interface& unknownBase() {
  static const Interface d{IUnknown::iid, "IUnknown", nullptr, {}, false, false, 3};
  return d;
}

const Interface& dispatchBase() {
  static const Interface d{IDispatch::iid, "IDispatch", &unknownBase(), {}, false, false, 4};
  return d;
}

// Adds up everything below `d`. IDispatch starts at 0 + 3 + 0 = 3 and an interface directly on it
// at 3 + 4 + 0 = 7; if that one has 2 methods, an interface derived from it starts at 7 + 0 + 2 =
// 9.
uint16_t firstSlot(const Interface& d) {
  if (!d.base) return 0;
  return static_cast<uint16_t>(firstSlot(*d.base) + d.base->hiddenSlots + d.base->methods.size());
}

// Hidden slots give null, as do slots past the last method. For an interface on IUnknown with two
// methods, slot 4 gives index 4 - 3 = 1. `owner` is left untouched when nothing is found.
const Method* methodAtSlot(const Interface& d, uint16_t slot, const Interface** owner) {
  for (const Interface* i = &d; i; i = i->base) {
    uint16_t first = static_cast<uint16_t>(firstSlot(*i) + i->hiddenSlots);
    if (slot >= first && slot < first + i->methods.size()) {
      if (owner) *owner = i;
      return &i->methods[slot - first];
    }
  }
  return nullptr;
}

namespace {
// registry() does not lock, so its callers must hold this while they use the map.
std::mutex gRegistryMutex;
// Never destroyed: the transport's thread may still look an interface up while the process
// exits.
std::unordered_map<IID, const Interface*>& registry() {
  static auto* r = new std::unordered_map<IID, const Interface*>;
  return *r;
}

bool sameName(const char* a, const OLECHAR* b) {
  for (; *a && *b; ++a, ++b) {
    // Going through unsigned char keeps a byte above 127 from being sign-extended.
    char16_t x = static_cast<unsigned char>(*a);
    char16_t y = *b;
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  // The loop stops at the end of the shorter name, so both must have ended: "Read" does not match
  // "ReadCharacters".
  return *a == 0 && *b == 0;
}

VARTYPE vtOf(Type t) {
  switch (t) {
    case Type::UI1:
      return VT_UI1;
    case Type::I2:
      return VT_I2;
    case Type::Bool:
      return VT_BOOL;
    case Type::I4:
      return VT_I4;
    case Type::UI4:
      return VT_UI4;
    case Type::I8:
      return VT_I8;
    case Type::UI8:
      return VT_UI8;
    case Type::R4:
      return VT_R4;
    case Type::R8:
      return VT_R8;
    case Type::Bstr:
      return VT_BSTR;
    case Type::Variant:
      return VT_VARIANT;
    // A VARIANT cannot name a specific interface, so these travel as IUnknown and takeIn queries
    // for the declared IID.
    case Type::Unknown:
    case Type::Interface:
    case Type::IidIs:
      return VT_UNKNOWN;
    case Type::Dispatch:
      return VT_DISPATCH;
    case Type::Guid:
    case Type::Local:
      return VT_EMPTY;
  }
  return VT_EMPTY;
}

// Moves a coerced value into the frame's slot; the frame then owns it.
HRESULT takeIn(const Param& p, VARIANT* arg, ArgSlot& slot) {
  // Follows a by-reference argument and copies the value, so the frame can free its copy without
  // touching the caller's.
  if (p.type == Type::Variant) return VariantCopyInd(&slot.var, arg);
  // GUIDs and raw pointers have no VARIANT form, so late-bound callers cannot pass them.
  if (p.type == Type::Local || p.type == Type::Guid || p.type == Type::IidIs) return DISP_E_TYPEMISMATCH;
  Variant v;
  // Coerces into a temporary, leaving the caller's argument as it was. Whatever the reason for a
  // failure, it is reported as a type mismatch.
  HRESULT hr = VariantChangeType(&v, arg, 0, vtOf(p.type));
  if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
  switch (p.type) {
    case Type::UI1:
      slot.ui1 = v.bVal;
      break;
    case Type::I2:
      slot.i2 = v.iVal;
      break;
    case Type::Bool:
      slot.i2 = v.boolVal;
      break;
    case Type::I4:
      slot.i4 = v.lVal;
      break;
    case Type::UI4:
      slot.ui4 = v.ulVal;
      break;
    case Type::I8:
      slot.i8 = v.llVal;
      break;
    case Type::UI8:
      slot.ui8 = v.ullVal;
      break;
    case Type::R4:
      slot.r4 = v.fltVal;
      break;
    case Type::R8:
      slot.r8 = v.dblVal;
      break;
    case Type::Bstr:
      slot.bstr = v.bstrVal;
      // Hands the string to the slot; otherwise both `v` and the frame would free it.
      v.vt = VT_EMPTY;
      break;
    case Type::Unknown:
    case Type::Dispatch:
      slot.ptr = v.punkVal;
      v.vt = VT_EMPTY;
      break;
    case Type::Interface: {
      // A null interface is accepted: the slot keeps the null set by the frame's constructor.
      if (!v.punkVal) break;
      void* q = nullptr;
      if (FAILED(v.punkVal->QueryInterface(*p.iid, &q))) return DISP_E_TYPEMISMATCH;
      // The slot gets the new reference from QueryInterface, so `v` keeps its own and releases it,
      // unlike in the case above.
      slot.ptr = q;
      break;
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
  return S_OK;
}

// Moves an out value from the slot into a VARIANT the caller owns.
void giveOut(const Param& p, ArgSlot& slot, VARIANT* out) {
  // Frees nothing `out` held before, so the caller clears it first or passes a fresh VARIANT.
  VariantInit(out);
  switch (p.type) {
    case Type::UI1:
      out->vt = VT_UI1;
      out->bVal = slot.ui1;
      break;
    case Type::I2:
      out->vt = VT_I2;
      out->iVal = slot.i2;
      break;
    case Type::Bool:
      out->vt = VT_BOOL;
      out->boolVal = slot.i2;
      break;
    case Type::I4:
      out->vt = VT_I4;
      out->lVal = slot.i4;
      break;
    case Type::UI4:
      out->vt = VT_UI4;
      out->ulVal = slot.ui4;
      break;
    case Type::I8:
      out->vt = VT_I8;
      out->llVal = slot.i8;
      break;
    case Type::UI8:
      out->vt = VT_UI8;
      out->ullVal = slot.ui8;
      break;
    case Type::R4:
      out->vt = VT_R4;
      out->fltVal = slot.r4;
      break;
    case Type::R8:
      out->vt = VT_R8;
      out->dblVal = slot.r8;
      break;
    case Type::Bstr:
      out->vt = VT_BSTR;
      out->bstrVal = slot.bstr;
      // Emptied so that the frame's destructor does not free what now belongs to `out`; the
      // VARIANT and interface cases do likewise.
      slot.bstr = nullptr;
      break;
    case Type::Variant:
      *out = slot.var;
      VariantInit(&slot.var);
      break;
    case Type::Unknown:
    case Type::Interface:
    case Type::IidIs:
      out->vt = VT_UNKNOWN;
      out->punkVal = static_cast<IUnknown*>(slot.ptr);
      slot.ptr = nullptr;
      break;
    case Type::Dispatch:
      out->vt = VT_DISPATCH;
      out->pdispVal = static_cast<IDispatch*>(slot.ptr);
      slot.ptr = nullptr;
      break;
    case Type::Guid:
    case Type::Local:
      break;
  }
}

// Writes an out value through a VT_BYREF argument, freeing what it held before.
HRESULT writeByRef(const Param& p, ArgSlot& slot, VARIANT* arg) {
  VARIANT value;
  // From here `value` owns the result, so each path below must store it or clear it.
  giveOut(p, slot, &value);
  VARTYPE target = arg->vt & ~VT_BYREF;
  if (target == VT_VARIANT) {
    VariantClear(arg->pvarVal);
    *arg->pvarVal = value;
    return S_OK;
  }
  // An I4 result for a VT_R8 variable is converted here, as is one for VT_INT, where only the tag
  // differs.
  if (value.vt != target) {
    Variant coerced;
    HRESULT hr = VariantChangeType(&coerced, &value, 0, target);
    VariantClear(&value);
    if (FAILED(hr)) return hr;
    value = coerced;
    // `value` took over the contents by a shallow copy, so `coerced` must not free them.
    coerced.vt = VT_EMPTY;
  }
  switch (target) {
    case VT_UI1:
      *static_cast<uint8_t*>(arg->byref) = value.bVal;
      break;
    case VT_I2:
      *arg->piVal = value.iVal;
      break;
    case VT_I4:
    case VT_INT:
      *arg->plVal = value.lVal;
      break;
    case VT_UI4:
    case VT_UINT:
      *arg->pulVal = value.ulVal;
      break;
    case VT_R4:
      *arg->pfltVal = value.fltVal;
      break;
    case VT_R8:
      *arg->pdblVal = value.dblVal;
      break;
    case VT_BOOL:
      *arg->pboolVal = value.boolVal;
      break;
    case VT_BSTR:
      // The caller's variable must hold null or a valid string beforehand, as the old one is
      // freed.
      SysFreeString(*arg->pbstrVal);
      *arg->pbstrVal = value.bstrVal;
      break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      if (*arg->ppunkVal) (*arg->ppunkVal)->Release();
      *arg->ppunkVal = value.punkVal;
      break;
    default:
      VariantClear(&value);
      return DISP_E_TYPEMISMATCH;
  }
  return S_OK;
}

// Kinds are the outer loop, so a method in a base wins over a property get in the derived
// interface with the same dispid. Within one kind the derived interface comes first. A get and a
// put may share a dispid, and `flags` tells them apart.
const Method* findByDispid(const Interface& d, DISPID id, WORD flags) {
  auto wanted = [&](Kind k) {
    switch (k) {
      case Kind::Method:
        return (flags & DISPATCH_METHOD) != 0;
      case Kind::PropGet:
        return (flags & DISPATCH_PROPERTYGET) != 0;
      case Kind::PropPut:
        return (flags & DISPATCH_PROPERTYPUT) != 0;
      case Kind::PropPutRef:
        return (flags & DISPATCH_PROPERTYPUTREF) != 0;
    }
    return false;
  };
  // A method is preferred over a property get when both flags are given.
  for (Kind k : {Kind::Method, Kind::PropGet, Kind::PropPut, Kind::PropPutRef})
    for (const Interface* i = &d; i; i = i->base)
      for (const Method& m : i->methods)
        if (m.dispid == id && m.kind == k && wanted(k)) return &m;
  return nullptr;
}

void fillException(EXCEPINFO* e, HRESULT code) {
  // Leaves the strings null when the thread has no error information. Those filled in below become
  // the caller's to free.
  std::memset(e, 0, sizeof *e);
  e->scode = code;
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.put()) == S_OK && info) {
    info->GetSource(&e->bstrSource);
    info->GetDescription(&e->bstrDescription);
    info->GetHelpFile(&e->bstrHelpFile);
    info->GetHelpContext(&e->dwHelpContext);
  }
}

}  // namespace

void registerInterface(const Interface& d) {
  std::lock_guard l(gRegistryMutex);
  // `d` must outlive every lookup. Registering an IID again replaces the earlier descriptor.
  registry()[d.iid] = &d;
}

const Interface* findInterface(const IID& iid) {
  std::lock_guard l(gRegistryMutex);
  auto it = registry().find(iid);
  return it == registry().end() ? nullptr : it->second;
}

HRESULT getIDsOfNames(const Interface& d, OLECHAR** names, UINT count, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  // Done before the search, so no failure below leaves stale identifiers behind.
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  if (!names[0]) return DISP_E_UNKNOWNNAME;
  for (const Interface* i = &d; i; i = i->base)
    for (const Method& m : i->methods)
      if (sameName(m.name, names[0])) {
        ids[0] = m.dispid;
        // With several names ids[0] is still filled in, while the others stay DISPID_UNKNOWN and
        // the call fails.
        return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
      }
  return DISP_E_UNKNOWNNAME;
}

// `itf` must point to the interface that `d` describes, because the stub casts it from void*
// without a check.
HRESULT invoke(const Interface& d, void* itf, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
               EXCEPINFO* excep, UINT* argErr) {
  static DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (!params) params = &none;
  const Method* m = findByDispid(d, id, flags);
  if (!m) return DISP_E_MEMBERNOTFOUND;
  bool isPut = m->kind == Kind::PropPut || m->kind == Kind::PropPutRef;
  // The one named argument accepted is the new value of a property put. It sits in rgvarg[0],
  // which the reversed indexing below already maps to the last parameter.
  if (params->cNamedArgs > 0 && !(isPut && params->cNamedArgs == 1 && params->rgdispidNamedArgs &&
                                  params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT))
    return DISP_E_NONAMEDARGS;
  size_t declared = m->params.size() - (m->lastIsRetval ? 1 : 0);
  // The count must match exactly: three parameters with the last a retval need two arguments.
  if (params->cArgs != declared) return DISP_E_BADPARAMCOUNT;

  ArgFrame frame(m->params);
  for (size_t i = 0; i < declared; ++i) {
    const Param& p = m->params[i];
    // With 3 declared, i = 0 reads rgvarg[2] and i = 2 reads rgvarg[0]; argErr reports this
    // reversed index.
    UINT index = static_cast<UINT>(declared - 1 - i);  // rgvarg is in reverse order
    VARIANT* arg = &params->rgvarg[index];
    HRESULT hr = S_OK;
    if (p.dir & Out) {
      // A missing target is caught before the method runs. The variable's present value is not
      // passed in; the slot stays empty.
      if (!(arg->vt & VT_BYREF) || !arg->byref) hr = DISP_E_TYPEMISMATCH;
    } else {
      hr = takeIn(p, arg, frame.slot(i));
    }
    if (FAILED(hr)) {
      if (argErr) *argErr = index;
      return hr;
    }
  }

  HRESULT hr = m->stub(itf, frame);
  if (FAILED(hr)) {
    if (!excep) return hr;
    fillException(excep, hr);
    return DISP_E_EXCEPTION;
  }
  for (size_t i = 0; i < declared; ++i) {
    if (!(m->params[i].dir & Out)) continue;
    UINT index = static_cast<UINT>(declared - 1 - i);
    // A failure here stops the copying: earlier targets are already written, and the frame frees
    // what is left.
    HRESULT w = writeByRef(m->params[i], frame.slot(i), &params->rgvarg[index]);
    if (FAILED(w)) {
      if (argErr) *argErr = index;
      return w;
    }
  }
  // Without `result` the return value stays in the frame, which frees it.
  if (m->lastIsRetval && result) {
    VariantClear(result);
    giveOut(m->params.back(), frame.slot(m->params.size() - 1), result);
  }
  // Gives back the method's own success code, so S_FALSE is not turned into S_OK.
  return hr;
}

}  // namespace platform::com::desc
