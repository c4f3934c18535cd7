/*
 * Serves calls that other processes make on objects here, and fetches class objects from other
 * processes. An incoming call is matched to an object exported to that connection, its arguments
 * are decoded, and the method is queued to the object's home apartment, from where the RETURN is
 * sent. Object id 0 addresses the process itself, for class objects and for further interfaces of
 * exported objects. Malformed frames close the connection, while well-formed calls that can't be
 * served get a failing RETURN. ensureRemoting installs the handlers before it starts the
 * transport.
 */
#include <cstdlib>

#include "platform/com/activation.h"
#include "platform/com/call_context.h"
#include "platform/com/local_server.h"
#include "platform/com/remote_internal.h"
#include "platform/com/standard_interfaces.h"

namespace platform::com::remote {

namespace {

HRESULT queryOn(const ComPtr<IUnknown>& identity, const IID& iid, ComPtr<IUnknown>* out) {
  return identity->QueryInterface(iid, out->putVoid());
}

// Runs a decoded call in the object's apartment and sends the RETURN from there.
void serveMethod(const ipc::ConnectionRef& conn, uint64_t callId, ComPtr<IUnknown> identity,
                 ApartmentRef home, IID iid, const desc::Method* m, std::shared_ptr<desc::ArgFrame> frame) {
  // The captures are copies, so the object, its arguments and the connection reference outlast
  // onCall, which returns without waiting for the method.
  bool queued = queueToApartment(home, [conn, callId, identity, home, iid, m, frame] {
    ComPtr<IUnknown> itf;
    if (FAILED(queryOn(identity, iid, &itf))) {
      sendReturn(conn, callId, E_NOINTERFACE, nullptr, nullptr);
      return;
    }
    // A quitting server makes no more instances: the client then starts a new one.
    if (iid == IClassFactory::iid && m->stub == &desc::detail::stub<&IClassFactory::CreateInstance> &&
        classObjectStopping(identity.get())) {
      // Only CreateInstance is refused; other calls on a stopping class object still run.
      sendReturn(conn, callId, CO_E_SERVER_STOPPING, nullptr, nullptr);
      return;
    }
    // Clears what earlier work left on this thread, so a record found after the stub belongs to
    // this call.
    SetErrorInfo(0, nullptr);
    HRESULT hr;
    {
      ScopedCaller caller({conn->peer().pid, conn->peerUid(), true});
      hr = m->stub(itf.get(), *frame);
    }
    ComPtr<IErrorInfo> info;
    GetErrorInfo(0, info.put());
    ErrorRecord record;
    if (info) record = readErrorInfo(info.get());
    ConnectionObjects objects(conn, nullptr);
    wire::Writer outs;
    bool ok = true;
    // Runs whatever hr says, so [out] values travel with a failing result too.
    for (size_t i = 0; i < m->params.size() && ok; ++i) {
      const desc::Param& p = m->params[i];
      if (!(p.dir & desc::Out)) continue;
      // Another argument names the interface. With parameters (riid, ppv), ppv has iidIsParam 0
      // and the IID is taken from value 0 of the frame.
      const IID* iidIs =
          p.type == desc::Type::IidIs ? &frame->guid(static_cast<size_t>(p.iidIsParam)) : nullptr;
      ok = wire::writeValue(outs, p, frame->valueAddress(i), iidIs, objects);
    }
    if (!ok) {
      // An [out] value that cannot leave the process: the call fails as a whole.
      objects.undo();
      // A failure code from the method itself is kept; only a success turns into E_UNEXPECTED.
      sendReturn(conn, callId, SUCCEEDED(hr) ? E_UNEXPECTED : hr, info ? &record : nullptr, nullptr);
      return;
    }
    sendReturn(conn, callId, hr, info ? &record : nullptr, &outs.bytes(), &objects);
  });
  // The function was dropped unrun, so the client gets its answer from here.
  if (!queued) sendReturn(conn, callId, RPC_E_DISCONNECTED, nullptr, nullptr);
}

// The arguments are decoded before anything is queued, and a body that doesn't finish exactly at
// its last argument closes the connection.
void serveProcessObject(const ipc::ConnectionRef& conn, uint64_t callId, uint16_t slot, wire::Reader& r) {
  if (slot == kGetClassObjectSlot) {
    CLSID clsid = r.guid();
    IID iid = r.guid();
    if (!r.atEnd()) {
      conn->close();
      return;
    }
    // The result needs no check: queueToApartment returns true whenever the target is the MTA.
    queueToApartment(multithreadedApartment(), [conn, callId, clsid, iid] {
      ComPtr<IUnknown> object;
      HRESULT hr = localServerClassObject(clsid, object.put());
      ComPtr<IUnknown> itf;
      if (SUCCEEDED(hr)) hr = object->QueryInterface(iid, itf.putVoid());
      if (FAILED(hr)) {
        sendReturn(conn, callId, hr, nullptr, nullptr);
        return;
      }
      ConnectionObjects objects(conn, nullptr);
      wire::Writer outs;
      if (!objects.writeObject(outs, itf.get(), iid)) {
        sendReturn(conn, callId, E_NOINTERFACE, nullptr, nullptr);
        return;
      }
      sendReturn(conn, callId, S_OK, nullptr, &outs.bytes(), &objects);
    });
    return;
  }
  if (slot == kRemQueryInterfaceSlot) {
    uint64_t oid = r.u64();
    IID iid = r.guid();
    if (!r.atEnd()) {
      conn->close();
      return;
    }
    ComPtr<IUnknown> identity;
    ApartmentRef home;
    if (!exports().findFor(oid, conn->id(), &identity, &home)) {
      sendReturn(conn, callId, RPC_E_DISCONNECTED, nullptr, nullptr);
      return;
    }
    // QueryInterface is the object's own code, so it runs in the home apartment like its other
    // methods.
    bool queued = queueToApartment(home, [conn, callId, identity, iid] {
      ComPtr<IUnknown> itf;
      HRESULT hr = identity->QueryInterface(iid, itf.putVoid());
      if (FAILED(hr)) {
        sendReturn(conn, callId, hr, nullptr, nullptr);
        return;
      }
      ConnectionObjects objects(conn, nullptr);
      wire::Writer outs;
      if (!objects.writeObject(outs, itf.get(), iid)) {
        // Found, but it has no form outside its process.
        sendReturn(conn, callId, E_NOINTERFACE, nullptr, nullptr);
        return;
      }
      sendReturn(conn, callId, S_OK, nullptr, &outs.bytes(), &objects);
    });
    if (!queued) sendReturn(conn, callId, RPC_E_DISCONNECTED, nullptr, nullptr);
    return;
  }
  // A slot this process doesn't know fails that one call and leaves the connection open.
  sendReturn(conn, callId, RPC_E_INVALIDMETHOD, nullptr, nullptr);
}

}  // namespace

// Set when the process begins to exit: from then on it serves no calls, and a caller sees its
// connection close as if the process had gone (a new activation then starts a new server).
std::atomic<bool> gExiting{false};

// Returning false makes the frame handler close the connection. Once arguments are decoded the
// work is queued, so this returns before the method has finished.
bool onCall(const ipc::ConnectionRef& conn, uint64_t callId, const std::vector<uint8_t>& body) {
  if (gExiting.load()) return false;
  wire::Reader r(body);
  // The header is 8 + 16 + 2 + 2 = 28 bytes, in the order remoteClassObject writes it: object id,
  // IID, slot, flags.
  uint64_t oid = r.u64();
  IID iid = r.guid();
  uint16_t slot = r.u16();
  r.u16();  // call flags, none defined
  // The RETURN is matched by call id, and 0 is kept for frames that get no answer, such as
  // releases.
  if (!r.ok() || callId == 0) return false;
  if (oid == 0) {
    serveProcessObject(conn, callId, slot, r);
    return true;
  }
  // An object this connection was not given (another client's, or one it gave back) is as
  // unknown to it as one that never existed.
  ComPtr<IUnknown> identity;
  ApartmentRef home;
  if (!exports().findFor(oid, conn->id(), &identity, &home)) {
    sendReturn(conn, callId, RPC_E_DISCONNECTED, nullptr, nullptr);
    return true;
  }
  const desc::Interface* d = desc::findInterface(iid);
  bool isDispatch = iid == IDispatch::iid || (d && d->dual);
  // Slots 0 to 2 are IUnknown's and 3 to 6 the four IDispatch methods. On a dual interface slot 5
  // therefore goes to serveDispatch, while slot 7, its first own method, goes through the
  // description below.
  if (isDispatch && slot >= 3 && slot <= 6) return serveDispatch(conn, callId, identity, home, iid, slot, r);
  if (!d || d->local) {
    sendReturn(conn, callId, E_NOINTERFACE, nullptr, nullptr);
    return true;
  }
  const desc::Method* m = desc::methodAtSlot(*d, slot);
  if (!m) {
    sendReturn(conn, callId, RPC_E_INVALIDMETHOD, nullptr, nullptr);
    return true;
  }
  auto frame = std::make_shared<desc::ArgFrame>(m->params);
  ConnectionObjects objects(conn, home);
  for (size_t i = 0; i < m->params.size(); ++i) {
    const desc::Param& p = m->params[i];
    // Tested before the direction, so a Local parameter that is only [out] also refuses the call
    // before the method runs.
    if (p.type == desc::Type::Local) {
      sendReturn(conn, callId, E_NOINTERFACE, nullptr, nullptr);
      return true;
    }
    if (!(p.dir & desc::In)) continue;
    // The IID is read from the frame, so the parameter that holds it must come earlier in the
    // list.
    const IID* iidIs =
        p.type == desc::Type::IidIs ? &frame->guid(static_cast<size_t>(p.iidIsParam)) : nullptr;
    if (!wire::readValue(r, p, frame->valueAddress(i), iidIs, objects)) return false;
  }
  // Checked before the method is queued, so a call with bytes left over never reaches the object.
  if (!r.atEnd()) return false;
  serveMethod(conn, callId, identity, home, iid, m, frame);
  return true;
}

namespace {

bool onRelease(const ipc::ConnectionRef& conn, const std::vector<uint8_t>& body) {
  wire::Reader r(body);
  uint32_t n = r.u32();
  // An entry is an 8-byte id and a 4-byte count. With 30 bytes left, 30 / 12 = 2, so n = 3 is
  // refused before the loop. Dividing avoids overflow: n * 12 in 32 bits would wrap to 8 for n =
  // 357913942.
  if (!r.ok() || n > r.left() / 12) return false;
  for (uint32_t i = 0; i < n; ++i) {
    uint64_t oid = r.u64();
    uint32_t count = r.u32();
    // Entries before a bad one have already been released; the connection then closes.
    if (!r.ok() || !exports().release(conn->id(), oid, count)) return false;
  }
  return r.atEnd();
}

}  // namespace

void installHandlers() {
  auto& t = ipc::Transport::instance();
  t.setFrameHandler(ipc::kCall, [](const ipc::ConnectionRef& c, ipc::Frame& f) {
    if (!onCall(c, f.callId, f.body)) c->close();
  });
  t.setFrameHandler(ipc::kReturn, [](const ipc::ConnectionRef& c, ipc::Frame& f) {
    if (!onReturn(c, f.callId, f.body)) c->close();
  });
  t.setFrameHandler(ipc::kRelease, [](const ipc::ConnectionRef& c, ipc::Frame& f) {
    // A release gets no RETURN, so a call id other than 0 is a protocol error.
    if (f.callId != 0 || !onRelease(c, f.body)) c->close();
  });
  // A closed connection brings no more releases or RETURNs, so its exports and the calls waiting
  // on it are dealt with here.
  t.addCloseHandler([](const ipc::ConnectionRef& c) {
    exports().dropPeer(c->id());
    failCallsOf(c);
  });
}

}  // namespace platform::com::remote

namespace platform::com {

using namespace remote;

HRESULT ensureRemoting() {
  static std::once_flag once;
  // Done before the transport starts, so no frame can arrive without its handler.
  std::call_once(once, [] {
    registerStandardInterfaces();
    installHandlers();
    std::atexit([] { gExiting = true; });
  });
  std::string error;
  // Outside the once-block, so a later call tries again after a failed start.
  if (!ipc::Transport::instance().start(&error)) {
    ErrorRecord e;
    e.description = Bstr::FromUtf8("calls between processes are not possible: " + error).ToUtf16();
    setThreadError(e);
    return E_ACCESSDENIED;
  }
  return S_OK;
}

HRESULT remoteClassObject(const ipc::ProcessKey& server, REFCLSID clsid, REFIID riid, void** ppv) {
  *ppv = nullptr;
  HRESULT hr = ensureRemoting();
  if (FAILED(hr)) return hr;
  std::string error;
  ipc::ConnectionRef conn = ipc::Transport::instance().connectTo(server, &error);
  if (!conn) return RPC_S_SERVER_UNAVAILABLE;
  wire::Writer w;
  // Id 0 selects the process object. The server reads the IID that follows but doesn't use it for
  // this id, so it is left zero.
  w.u64(0);
  w.guid(IID{});
  w.u16(kGetClassObjectSlot);
  w.u16(0);
  w.guid(clsid);
  w.guid(riid);
  auto call = std::make_shared<PendingCall>();
  ComPtr<IUnknown> got;
  IID wanted = riid;
  // Taken on the calling thread, so readOuts doesn't depend on which thread runs it.
  ApartmentRef caller = currentApartment();
  call->readOuts = [&got, wanted, caller](wire::Reader& r, ipc::ConnectionRef c) {
    ConnectionObjects objects(c, caller);
    IUnknown* p = nullptr;
    if (!objects.readObject(r, wanted, &p)) return false;
    got = ComPtr<IUnknown>::adopt(p);
    return true;
  };
  call->clearOuts = [] {};
  hr = sendCall(conn, std::move(w.bytes()), call);
  if (FAILED(hr)) return hr;
  // A success without an object becomes a failure, so S_OK always comes with a non-null *ppv.
  if (!got) return E_NOINTERFACE;
  *ppv = got.detach();
  return S_OK;
}

size_t exportedObjectCount() { return exports().size(); }

void useSequentialObjectIdsForTest() { exports().useSequentialIds(); }

}  // namespace platform::com
