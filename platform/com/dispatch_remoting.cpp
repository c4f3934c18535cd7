// IDispatch between processes: GetIDsOfNames and Invoke have a codec of their own, since
// Invoke's arguments are VARIANTs whose by-reference slots travel there and back.
#include <cstring>

#include "platform/com/call_context.h"
#include "platform/com/remote_internal.h"

namespace platform::com::remote {

namespace {

// The flag byte before each Invoke argument: by value, or a by-reference slot whose value goes
// there and back.
enum : uint8_t { kByValue = 0, kByRef = 1 };

}  // namespace

// Serves one IDispatch call from a peer. The slot is the vtable index after IUnknown's three
// methods: 5 is GetIDsOfNames, and whatever is not 3, 4 or 5 is read as Invoke. The request is
// decoded completely before work is queued to the object's home apartment, where the call runs and
// the reply is sent. False means the request was malformed and no reply went out; true means it
// was answered or queued. The read order must match what remoteGetIDsOfNames and remoteInvoke
// write.
bool serveDispatch(const ipc::ConnectionRef& conn, uint64_t callId, ComPtr<IUnknown> identity,
                   ApartmentRef home, IID iid, uint16_t slot, wire::Reader& r) {
  if (slot == 3 || slot == 4) {
    // Type information does not cross processes.
    if (!r.atEnd()) return false;
    sendReturn(conn, callId, E_NOTIMPL, nullptr, nullptr);
    return true;
  }
  if (slot == 5) {
    uint32_t count = r.u32();
    // The count is checked against the bytes left, at four or more per name, before it sizes the
    // vector: with 20 bytes left, a count of 6 is refused.
    if (!r.ok() || count == 0 || count > 64 || count > r.left() / 4) return false;
    auto names = std::make_shared<std::vector<std::u16string>>(count);
    for (auto& n : *names)
      if (!r.text(&n)) return false;
    uint32_t lcid = r.u32();
    if (!r.atEnd()) return false;
    bool queued = queueToApartment(home, [conn, callId, identity, iid, names, lcid] {
      ComPtr<IDispatch> d;
      if (FAILED(identity->QueryInterface(iid, d.putVoid()))) {
        sendReturn(conn, callId, E_NOINTERFACE, nullptr, nullptr);
        return;
      }
      std::vector<OLECHAR*> ptrs;
      for (auto& n : *names) ptrs.push_back(n.data());
      // The ids go back whatever the HRESULT is, so they start as DISPID_UNKNOWN and a name the
      // object leaves alone still has a defined value.
      std::vector<DISPID> ids(names->size(), DISPID_UNKNOWN);
      HRESULT hr = d->GetIDsOfNames(IID{}, ptrs.data(), static_cast<UINT>(ptrs.size()), lcid, ids.data());
      wire::Writer outs;
      for (DISPID id : ids) outs.u32(static_cast<uint32_t>(id));
      sendReturn(conn, callId, hr, nullptr, &outs.bytes());
    });
    if (!queued) sendReturn(conn, callId, RPC_E_DISCONNECTED, nullptr, nullptr);
    return true;
  }
  // Invoke.
  struct Call {
    DISPID id;
    uint32_t lcid;
    WORD flags;
    std::vector<Variant> values;  // the arguments, in DISPPARAMS order
    std::vector<uint8_t> byRef;
    // The caller's full vt for each argument, VT_BYREF bit included; it is consulted only where
    // byRef is set.
    std::vector<VARTYPE> refTypes;
    std::vector<DISPID> named;
    bool wantResult, wantExcep, wantArgErr;
  };
  auto c = std::make_shared<Call>();
  c->id = static_cast<DISPID>(r.u32());
  c->lcid = r.u32();
  c->flags = r.u16();
  uint32_t cArgs = r.u32();
  uint32_t cNamed = r.u32();
  // The same limits that remoteInvoke applies before sending.
  if (!r.ok() || cArgs > 64 || cNamed > cArgs) return false;
  for (uint32_t i = 0; i < cNamed; ++i) c->named.push_back(static_cast<DISPID>(r.u32()));
  ConnectionObjects objects(conn, home);
  c->values.resize(cArgs);
  for (uint32_t i = 0; i < cArgs; ++i) {
    uint8_t how = r.u8();
    VARTYPE refType = r.u16();
    if (!r.ok() || how > kByRef) return false;
    c->byRef.push_back(how);
    c->refTypes.push_back(refType);
    if (!wire::readVariant(r, &c->values[i], objects)) return false;
  }
  c->wantResult = r.u8() != 0;
  c->wantExcep = r.u8() != 0;
  c->wantArgErr = r.u8() != 0;
  if (!r.atEnd()) return false;
  bool queued = queueToApartment(home, [conn, callId, identity, iid, c] {
    ComPtr<IDispatch> d;
    if (FAILED(identity->QueryInterface(iid, d.putVoid()))) {
      sendReturn(conn, callId, E_NOINTERFACE, nullptr, nullptr);
      return;
    }
    // By-reference arguments point at this side's copies, which go back after the call.
    std::vector<VARIANT> args(c->values.size());
    for (size_t i = 0; i < args.size(); ++i) {
      if (c->byRef[i]) {
        VARIANT& v = c->values[i];
        // The value arrives already dereferenced, so its type can differ from that of the slot; it
        // is converted first because the callee will access the memory as the slot's type.
        if ((c->refTypes[i] & VT_TYPEMASK) != VT_VARIANT) {
          // The slot holds a value of its own type.
          HRESULT hr = VariantChangeType(&v, &v, 0, c->refTypes[i] & VT_TYPEMASK);
          if (FAILED(hr)) {
            sendReturn(conn, callId, DISP_E_TYPEMISMATCH, nullptr, nullptr);
            return;
          }
          // A slot sent as VT_BYREF | VT_I4 (0x4003) masks to VT_I4 (3) and is rebuilt as 0x4003,
          // now pointing into c->values.
          args[i].vt = static_cast<VARTYPE>(VT_BYREF | (c->refTypes[i] & VT_TYPEMASK));
          args[i].byref = &v.cVal;
        } else {
          args[i].vt = VT_BYREF | VT_VARIANT;
          args[i].pvarVal = &v;
        }
      } else {
        // A shallow copy: args holds plain VARIANTs that free nothing, and c->values keeps
        // ownership.
        args[i] = c->values[i];
      }
    }
    DISPPARAMS p{args.data(), c->named.empty() ? nullptr : c->named.data(), static_cast<UINT>(args.size()),
                 static_cast<UINT>(c->named.size())};
    Variant result;
    EXCEPINFO excep{};
    UINT argErr = 0;
    // Clears an error left on this thread by earlier work, so that what GetErrorInfo finds below
    // was set during this call.
    SetErrorInfo(0, nullptr);
    HRESULT hr;
    {
      ScopedCaller caller({conn->peer().pid, conn->peerUid(), true});
      hr = d->Invoke(c->id, IID{}, c->lcid, c->flags, &p, c->wantResult ? &result : nullptr,
                     c->wantExcep ? &excep : nullptr, c->wantArgErr ? &argErr : nullptr);
    }
    // The callback is a pointer into this process, so it has to run here, before the texts are
    // written to the reply.
    if (excep.pfnDeferredFillIn) excep.pfnDeferredFillIn(&excep);
    ComPtr<IErrorInfo> info;
    GetErrorInfo(0, info.put());
    ErrorRecord record;
    if (info) record = readErrorInfo(info.get());
    ConnectionObjects objects(conn, nullptr);
    wire::Writer outs;
    // Reply order: result, by-reference values in argument order, exception fields, argErr. Parts
    // the caller did not ask for are left out without a marker, so readOuts in remoteInvoke must
    // test the same conditions in the same order.
    bool ok = !c->wantResult || wire::writeVariant(outs, result, objects);
    for (size_t i = 0; i < args.size() && ok; ++i)
      if (c->byRef[i]) ok = wire::writeVariant(outs, c->values[i], objects);
    if (c->wantExcep) {
      outs.u16(excep.wCode);
      outs.u32(static_cast<uint32_t>(excep.scode));
      outs.bstr(excep.bstrSource);
      outs.bstr(excep.bstrDescription);
      outs.bstr(excep.bstrHelpFile);
      outs.u32(excep.dwHelpContext);
    }
    // Freed before ok is tested, so the failure path below does not leak them.
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
    if (c->wantArgErr) outs.u32(argErr);
    if (!ok) {
      objects.undo();
      sendReturn(conn, callId, DISP_E_BADVARTYPE, nullptr, nullptr);
      return;
    }
    sendReturn(conn, callId, hr, info ? &record : nullptr, &outs.bytes(), &objects);
  });
  if (!queued) sendReturn(conn, callId, RPC_E_DISCONNECTED, nullptr, nullptr);
  return true;
}

namespace {

// Writes a value read back from the other side into a by-reference slot of the caller.
void storeByRef(VARIANT& arg, Variant& value) {
  VARTYPE t = arg.vt & VT_TYPEMASK;
  if (t == VT_VARIANT) {
    VariantClear(arg.pvarVal);
    *arg.pvarVal = value;
    value.vt = VT_EMPTY;
    return;
  }
  // A value that cannot be converted to the slot's type leaves the slot as it was.
  if (value.vt != t && FAILED(VariantChangeType(&value, &value, 0, t))) return;
  switch (t) {
    case VT_BSTR:
      SysFreeString(*arg.pbstrVal);
      *arg.pbstrVal = value.bstrVal;
      value.vt = VT_EMPTY;
      break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      if (*arg.ppunkVal) (*arg.ppunkVal)->Release();
      *arg.ppunkVal = value.punkVal;
      value.vt = VT_EMPTY;
      break;
    default: {
      size_t n = 0;
      switch (t) {
        case VT_UI1:
        case VT_I1:
          n = 1;
          break;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL:
          n = 2;
          break;
        case VT_I8:
        case VT_UI8:
        case VT_R8:
          n = 8;
          break;
        default:
          n = 4;
      }
      std::memcpy(arg.byref, &value.cVal, n);
    }
  }
}

}  // namespace

}  // namespace platform::com::remote

namespace platform::com {

using namespace remote;

// Client side of slot 5. The reply holds one 32-bit id per name, in request order, written
// straight into the caller's array.
HRESULT ProxyManager::remoteGetIDsOfNames(REFIID iid, OLECHAR** names, UINT count, LCID lcid, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  const auto& conn = remote_->conn;
  if (!conn->alive()) return peerGone(conn);
  wire::Writer w;
  w.u64(remote_->oid);
  w.guid(iid);
  w.u16(5);
  w.u16(0);
  w.u32(count);
  for (UINT i = 0; i < count; ++i) {
    if (!names[i]) return E_INVALIDARG;
    w.text(std::u16string(names[i]));
  }
  w.u32(lcid);
  auto call = std::make_shared<PendingCall>();
  call->readOuts = [ids, count](wire::Reader& r, ipc::ConnectionRef) {
    for (UINT i = 0; i < count; ++i) ids[i] = static_cast<DISPID>(r.u32());
    return r.ok();
  };
  call->clearOuts = [ids, count] {
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  };
  return sendCall(conn, std::move(w.bytes()), call);
}

// Client side of slot 6. By-reference arguments are sent as the values they point at, and the
// values that come back are stored through the caller's original pointers. The result and
// exception structures are emptied before the call goes out.
HRESULT ProxyManager::remoteInvoke(REFIID iid, DISPID id, LCID lcid, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excep, UINT* argErr) {
  const auto& conn = remote_->conn;
  if (!conn->alive()) return peerGone(conn);
  // Static because readOuts captures the pointer, not a copy of the structure.
  static DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (!params) params = &none;
  if (params->cArgs > 64 || params->cNamedArgs > params->cArgs) return E_INVALIDARG;
  wire::Writer w;
  w.u64(remote_->oid);
  w.guid(iid);
  w.u16(6);
  w.u16(0);
  w.u32(static_cast<uint32_t>(id));
  w.u32(lcid);
  w.u16(flags);
  w.u32(params->cArgs);
  w.u32(params->cNamedArgs);
  for (UINT i = 0; i < params->cNamedArgs; ++i) w.u32(static_cast<uint32_t>(params->rgdispidNamedArgs[i]));
  // Shared by the whole argument list, so a failure at the third argument also undoes what the
  // first two recorded.
  ConnectionObjects objects(conn, nullptr);
  for (UINT i = 0; i < params->cArgs; ++i) {
    const VARIANT& a = params->rgvarg[i];
    bool byRef = (a.vt & VT_BYREF) != 0;
    w.u8(byRef ? kByRef : kByValue);
    w.u16(a.vt);
    Variant value;
    if (byRef) {
      // Follows the pointer and copies the value, since an address means nothing in the other
      // process.
      if (!a.byref || FAILED(VariantCopyInd(&value, &a))) {
        objects.undo();
        return DISP_E_BADVARTYPE;
      }
    }
    if (!wire::writeVariant(w, byRef ? value : a, objects)) {
      objects.undo();
      return DISP_E_BADVARTYPE;
    }
  }
  w.u8(result ? 1 : 0);
  w.u8(excep ? 1 : 0);
  w.u8(argErr ? 1 : 0);
  if (result) VariantClear(result);
  if (excep) std::memset(excep, 0, sizeof *excep);
  auto call = std::make_shared<PendingCall>();
  ApartmentRef caller = currentApartment();
  // Decodes the reply in the order serveDispatch writes it. Interfaces are read for the apartment
  // that made the call, which is why it is captured before sending. Slots are stored as they are
  // read, so a reply that breaks off later can leave earlier ones already updated.
  call->readOuts = [params, result, excep, argErr, caller](wire::Reader& r, ipc::ConnectionRef c) {
    ConnectionObjects in(c, caller);
    if (result && !wire::readVariant(r, result, in)) return false;
    for (UINT i = 0; i < params->cArgs; ++i) {
      VARIANT& a = params->rgvarg[i];
      if (!(a.vt & VT_BYREF)) continue;
      Variant back;
      if (!wire::readVariant(r, &back, in)) return false;
      storeByRef(a, back);
    }
    if (excep) {
      // Decoded into a local first, so a truncated reply leaves the caller's structure zeroed and
      // the strings read so far are freed here.
      EXCEPINFO e{};
      e.wCode = r.u16();
      e.scode = static_cast<SCODE>(r.u32());
      bool ok = r.bstr(&e.bstrSource) && r.bstr(&e.bstrDescription) && r.bstr(&e.bstrHelpFile);
      e.dwHelpContext = r.u32();
      if (!ok || !r.ok()) {
        SysFreeString(e.bstrSource);
        SysFreeString(e.bstrDescription);
        SysFreeString(e.bstrHelpFile);
        return false;
      }
      *excep = e;
    }
    if (argErr) *argErr = r.u32();
    return r.ok();
  };
  // Nothing is left to do: result and excep were emptied above, and by-reference slots keep the
  // caller's values.
  call->clearOuts = [] {};
  return sendCall(conn, std::move(w.bytes()), call);
}

}  // namespace platform::com
