/*
 * Carries calls on objects between processes: calls, replies and object references become frames,
 * and an incoming call runs in the apartment of the object it names. A ProxyManager encodes a
 * call, registers it as pending and waits; the peer decodes it on its I/O thread, queues it to the
 * object's apartment and replies from there. The reply is decoded on the caller's I/O thread
 * before the waiting thread wakes. One table holds exported objects with references counted per
 * connection, another the manager for each imported object. ensureRemoting installs the frame
 * handlers, so it has to come before any traffic.
 */
#include "platform/com/remote_objects.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/descriptor.h"
#include "platform/com/error_info.h"
#include "platform/com/local_server.h"
#include "platform/com/proxy.h"
#include "platform/com/standard_interfaces.h"
#include "platform/com/wire_codec.h"
#include "platform/win/handles.h"

namespace platform::com {

namespace ipc = platform::win::ipc;
namespace win = platform::win;

namespace {

constexpr uint32_t kObjRefMagic = 0x4A424F51;  // "QOBJ"
// The kinds are seen from the writer's side: kSenderObject is an object the writer exports,
// kReceiverObject one the reader exported earlier. They travel as 32-bit words although the enum
// is one byte wide.
enum ObjRefKind : uint8_t { kNullRef = 0, kSenderObject = 1, kReceiverObject = 2 };

// ---- the export table ----

struct ExportEntry {
  // Keeps the object alive while some connection holds references. The raw pointer inside is also
  // the key in byIdentity_.
  ComPtr<IUnknown> identity;
  ApartmentRef home;
  // No count stays here at zero: release erases it, and an entry whose map has become empty leaves
  // the table.
  std::unordered_map<uint64_t, uint32_t> peerRefs;  // connection id -> references
};

// Maps exported objects to ids and back under one mutex. entries_ and byIdentity_ change together,
// so an object has a single id while a peer holds it. Ids come from a rising counter: an object
// exported as 5, fully released and exported again gets a new id, and a late call to 5 finds
// nothing.
class ExportTable {
 public:
  // The object's id, with one more reference counted for the connection.
  uint64_t add(IUnknown* identity, const ApartmentRef& home, uint64_t conn) {
    std::lock_guard l(m_);
    auto it = byIdentity_.find(identity);
    uint64_t oid;
    if (it != byIdentity_.end()) {
      // An object already in the table keeps the home of its first export; the home passed now is
      // ignored.
      oid = it->second;
    } else {
      oid = next_++;
      byIdentity_[identity] = oid;
      entries_[oid] = ExportEntry{ComPtr<IUnknown>(identity), home, {}};
    }
    ++entries_[oid].peerRefs[conn];
    return oid;
  }
  // Copies the pointer and the home under the lock, so the caller's own reference keeps the object
  // alive even if the peer gives up its last one before the call runs. An unknown id leaves both
  // outputs untouched.
  bool find(uint64_t oid, ComPtr<IUnknown>* identity, ApartmentRef* home) {
    std::lock_guard l(m_);
    auto it = entries_.find(oid);
    if (it == entries_.end()) return false;
    *identity = it->second.identity;
    *home = it->second.home;
    return true;
  }
  // False when the peer gives back more than it holds.
  bool release(uint64_t conn, uint64_t oid, uint32_t count) {
    // Declared outside the locked block so that the entry is handed to its apartment after m_ is
    // free.
    ExportEntry gone;
    {
      std::lock_guard l(m_);
      auto it = entries_.find(oid);
      if (it == entries_.end()) return false;
      auto p = it->second.peerRefs.find(conn);
      // Tested before subtracting because the count is unsigned: a peer that holds 2 and gives
      // back 3 is refused and the table stays as it was. Only this connection's count is looked
      // at, so one peer cannot use up another's references.
      if (p == it->second.peerRefs.end() || p->second < count) return false;
      p->second -= count;
      if (p->second == 0) it->second.peerRefs.erase(p);
      if (!it->second.peerRefs.empty()) return true;
      gone = std::move(it->second);
      // The key comes from the moved entry, as it->second has given up its pointer by now.
      byIdentity_.erase(gone.identity.get());
      entries_.erase(it);
    }
    releaseAtHome(std::move(gone));
    return true;
  }
  // Drops whatever the closed connection still held, whatever the count. If connections 1 and 2
  // hold the same object, closing 1 leaves the count of 2 in place and the object keeps its id.
  void dropPeer(uint64_t conn) {
    std::vector<ExportEntry> gone;
    {
      std::lock_guard l(m_);
      for (auto it = entries_.begin(); it != entries_.end();) {
        it->second.peerRefs.erase(conn);
        if (it->second.peerRefs.empty()) {
          byIdentity_.erase(it->second.identity.get());
          gone.push_back(std::move(it->second));
          it = entries_.erase(it);
        } else {
          ++it;
        }
      }
    }
    for (auto& e : gone) releaseAtHome(std::move(e));
  }
  size_t size() {
    std::lock_guard l(m_);
    return entries_.size();
  }

 private:
  // The last reference goes in the object's own apartment, as its other calls did.
  static void releaseAtHome(ExportEntry e) {
    // detach hands the reference to the lambda as a raw pointer, so the posted Release is the one
    // that balances it and nothing is released on this thread.
    IUnknown* p = e.identity.detach();
    postToApartment(e.home, [p] { p->Release(); });
  }

  std::mutex m_;
  // Starts at 1 because id 0 in a call addresses the process itself instead of an object.
  uint64_t next_ = 1;
  std::unordered_map<uint64_t, ExportEntry> entries_;
  std::unordered_map<IUnknown*, uint64_t> byIdentity_;
};

// Allocated on first use and never destroyed, so a thread still running during process exit does
// not meet a torn-down table.
ExportTable& exports() {
  static auto* t = new ExportTable;
  return *t;
}

// ---- the import table ----

struct ImportKey {
  uint64_t conn;
  uint64_t oid;
  // Orders by connection first, then by id: {1, 9} comes before {2, 3}. Each exporter numbers its
  // own objects, so an id means nothing without its connection.
  bool operator<(const ImportKey& o) const { return conn != o.conn ? conn < o.conn : oid < o.oid; }
};

// Guards the map, the growth of remoteRefs in importObject and the fall of a manager's count in
// releaseRemote.
std::mutex gImportsMutex;
// The map holds plain pointers and no references. They stay valid because releaseRemote removes an
// entry under the same lock in which the manager's count reaches zero.
std::map<ImportKey, ProxyManager*>& imports() {
  static auto* m = new std::map<ImportKey, ProxyManager*>;
  return *m;
}

// ---- calls in flight ----

struct PendingCall {
  // Created and closed by sendCall. Whoever takes the call out of calls() signals it, after
  // writing the other fields.
  win::HANDLE done = nullptr;
  HRESULT result = RPC_S_CALL_FAILED;
  // error counts only when this is set; a record read from a reply that later proved malformed is
  // left unused.
  bool hasError = false;
  ErrorRecord error;
  // Reads the [out] values of the RETURN body (on the I/O thread, in arrival order); false for
  // a malformed body.
  std::function<bool(wire::Reader&, ipc::ConnectionRef)> readOuts;
  // Sets the [out] values to null and zero when the method was never reached.
  std::function<void()> clearOuts;
};

// Taking a call out of the map under this mutex decides who completes it: onReturn, onClosed or
// the failure path of sendCall. The others no longer find it, so the event is set once and
// readOuts cannot run after the caller has moved on.
std::mutex gCallsMutex;
std::map<std::pair<uint64_t, uint64_t>, std::shared_ptr<PendingCall>>& calls() {
  static auto* m = new std::map<std::pair<uint64_t, uint64_t>, std::shared_ptr<PendingCall>>;
  return *m;
}
// Starts at 1 since onCall refuses call id 0. All connections share the counter.
std::atomic<uint64_t> gNextCallId{1};

// ---- object references ----

// Writes and reads object references for one connection. Objects sent are counted for the
// peer before the frame leaves; if the call cannot be sent after all, undo() gives them back.
class ConnectionObjects final : public wire::ObjectCodec {
 public:
  // `target`: the apartment that will use the objects read (null: any).
  ConnectionObjects(ipc::ConnectionRef conn, ApartmentRef target)
      : conn_(std::move(conn)), target_(std::move(target)) {}

  // Returns false when the object cannot be called from outside this process. The writer may hold
  // the magic number by then, so the caller has to discard what it has written.
  bool writeObject(wire::Writer& w, IUnknown* object, const IID& iid) override {
    w.u32(kObjRefMagic);
    if (!object) {
      w.u32(kNullRef);
      return true;
    }
    if (!conn_) return false;
    // These three need no descriptor here; another interface must have one that is not local. The
    // test comes before exports().add, so a refusal leaves no reference counted.
    if (iid != IUnknown::iid && iid != IDispatch::iid && iid != IClassFactory::iid) {
      const desc::Interface* d = desc::findInterface(iid);
      if (!d || d->local) return false;
    }
    ComPtr<IUnknown> identity;
    ApartmentRef home = multithreadedApartment();
    ComPtr<IInprocProxy> proxy;
    if (SUCCEEDED(object->QueryInterface(IInprocProxy::iid, proxy.putVoid()))) {
      ProxyManager* m = proxy->manager();
      // Compares the connection, not just whether the object is remote. An object imported from
      // peer A and written to A becomes kReceiverObject; written to peer B, it is exported from
      // here.
      if (m->isRemote() && m->remote()->conn == conn_) {
        // The receiver's own object goes home as itself: proxies never stack.
        w.u32(kReceiverObject);
        w.u64(m->remote()->oid);
        w.guid(iid);
        return true;
      }
      if (m->isRemote()) {
        // A third process's object is passed on as ours: its calls come through here.
        identity = ComPtr<IUnknown>(static_cast<IUnknown*>(m));
      } else {
        // For a proxy between apartments of this process the real object and its home are
        // exported, so an outside call goes straight to the object and not through the proxy.
        identity = ComPtr<IUnknown>(m->identity());
        home = m->home();
      }
    } else {
      if (FAILED(object->QueryInterface(IUnknown::iid, identity.putVoid()))) return false;
      ComPtr<IApartmentBound> bound;
      if (SUCCEEDED(object->QueryInterface(IApartmentBound::iid, bound.putVoid()))) {
        home = bound->homeApartment();
      } else if (ApartmentRef here = currentApartment(); here && !isMultithreaded(here)) {
        // An object given out by a single-threaded apartment is called there, as a GUI
        // thread's sinks expect, even when it could be called from any thread of its process.
        home = here;
      }
      // Covers an apartment-bound object that names no home.
      if (!home) home = multithreadedApartment();
    }
    // Counted before the frame leaves, so the object cannot go away while its id is under way.
    // Writing the same object twice counts two and puts its id into sent_ twice, which lets undo
    // take back both.
    uint64_t oid = exports().add(identity.get(), home, conn_->id());
    sent_.push_back(oid);
    ipc::ProcessKey self = ipc::SelfKey();
    w.u32(kSenderObject);
    w.u32(self.pid);
    w.u64(self.start);
    w.u64(oid);
    w.guid(iid);
    return true;
  }

  // A false return means malformed input, and the callers reject the whole body. A well-formed
  // reference without a fitting proxy returns true with a null pointer and sets unusable_, so
  // decoding goes on with the next value.
  bool readObject(wire::Reader& r, const IID& iid, IUnknown** out) override {
    *out = nullptr;
    if (r.u32() != kObjRefMagic) return false;
    uint32_t kind = r.u32();
    if (!r.ok()) return false;
    if (kind == kNullRef) return true;
    if (!conn_) return false;
    if (kind == kSenderObject) {
      ipc::ProcessKey key;
      key.pid = r.u32();
      key.start = r.u64();
      uint64_t oid = r.u64();
      IID sent = r.guid();
      // Only the sender's own objects: a reference naming a third process is malformed.
      if (!r.ok() || oid == 0 || key != conn_->peer()) return false;
      // Runs even when no proxy will fit: the sender has counted this reference already, and the
      // manager keeps track of it so that it can be given back.
      ComPtr<ProxyManager> m = importObject(oid);
      IUnknown* proxy = sent != IUnknown::iid ? m->addRemoteInterface(sent) : nullptr;
      // The manager itself is the remote object's IUnknown here, so detach passes on the reference
      // importObject took.
      if (iid == IUnknown::iid) {
        *out = static_cast<IUnknown*>(m.detach());
      } else if (iid == sent && proxy) {
        // No question goes back to the sender from here: this runs on the I/O thread.
        proxy->AddRef();
        *out = proxy;
      } else {
        unusable_ = true;  // the interface has no proxy in this process
      }
      return true;
    }
    if (kind == kReceiverObject) {
      uint64_t oid = r.u64();
      IID sent = r.guid();
      (void)sent;
      ComPtr<IUnknown> identity;
      ApartmentRef home;
      if (!r.ok() || !exports().find(oid, &identity, &home)) return false;
      void* p = nullptr;
      // With a target the object is marshalled for use in that apartment; without one its own home
      // is taken.
      ApartmentRef to = target_ ? target_ : home;
      if (SUCCEEDED(marshalInto(to, identity.get(), iid, &p))) *out = static_cast<IUnknown*>(p);
      return true;
    }
    return false;
  }

  // Whether a reference read could not be given as the interface asked for.
  bool unusable() const { return unusable_; }

  // Takes back one count for each id written. As sent_ is emptied, a second call does nothing.
  void undo() {
    for (uint64_t oid : sent_) exports().release(conn_->id(), oid, 1);
    sent_.clear();
  }

  // One manager stands for a remote object on a connection, however often it arrives. Each arrival
  // raises remoteRefs to match the count the exporter added: after three arrivals it is 3, and
  // dropRemote gives back 3 at once.
  ComPtr<ProxyManager> importObject(uint64_t oid) {
    std::lock_guard l(gImportsMutex);
    auto it = imports().find({conn_->id(), oid});
    if (it != imports().end()) {
      // Safe from a manager on its way out only because gImportsMutex is held: a manager found in
      // the map still has a count above zero.
      it->second->AddRef();
      it->second->remote()->remoteRefs++;
      return ComPtr<ProxyManager>::adopt(it->second);
    }
    auto remote = std::make_shared<RemoteObject>();
    remote->conn = conn_;
    remote->oid = oid;
    remote->remoteRefs = 1;
    ComPtr<ProxyManager> m = ProxyManager::ofRemote(remote);
    imports()[{conn_->id(), oid}] = m.get();
    return m;
  }

 private:
  ipc::ConnectionRef conn_;
  ApartmentRef target_;
  std::vector<uint64_t> sent_;
  bool unusable_ = false;
};

// ---- sending calls ----

void sendReturn(const ipc::ConnectionRef& conn, uint64_t callId, HRESULT hr, const ErrorRecord* error,
                const std::vector<uint8_t>* outs) {
  wire::Writer w;
  // onReturn reads the body in this same order: result, a byte for outs, a byte for error, the
  // error record, the outs. With neither present the body is 4 + 1 + 1 = 6 bytes.
  w.u32(static_cast<uint32_t>(hr));
  w.u8(outs ? 1 : 0);
  w.u8(error ? 1 : 0);
  if (error) wire::writeErrorRecord(w, *error);
  if (outs) w.raw(outs->data(), outs->size());
  ipc::Frame f;
  f.type = ipc::kReturn;
  f.callId = callId;
  f.body = std::move(w.bytes());
  conn->send(f);
}

// Sends a CALL and waits for its RETURN. An STA caller serves calls into its apartment while
// it waits, so a callback made during the call reaches it.
HRESULT sendCall(const ipc::ConnectionRef& conn, std::vector<uint8_t> body,
                 std::shared_ptr<PendingCall> call) {
  // Nothing is registered yet, so the early returns here leave no pending call behind.
  if (!conn->alive()) return RPC_S_SERVER_UNAVAILABLE;
  if (body.size() > ipc::kMaxBody) return E_OUTOFMEMORY;
  call->done = win::CreateEvent(true, false);
  if (!call->done) return E_OUTOFMEMORY;
  uint64_t id = gNextCallId++;
  {
    // Registered before sending, because the reply can reach the I/O thread before send returns.
    std::lock_guard l(gCallsMutex);
    calls()[{conn->id(), id}] = call;
  }
  ipc::Frame f;
  f.type = ipc::kCall;
  f.callId = id;
  f.body = std::move(body);
  // The connection may have closed between the check and the registration: its close handler
  // then answers this call, or the send fails here.
  if (!conn->send(f) || !conn->alive()) {
    std::lock_guard l(gCallsMutex);
    // The erase tells who answers. If it removed the call, nobody else has it and it is failed
    // here; if it found nothing, onReturn or onClosed has taken the call and sets the event, so
    // the wait below still ends.
    if (calls().erase({conn->id(), id})) {
      call->result = RPC_S_CALL_FAILED;
      win::SetEvent(call->done);
    }
  }
  waitForWork(call->done);
  win::CloseHandle(call->done);
  call->done = nullptr;
  // The record was decoded on the I/O thread; setting it here attaches it to the thread that made
  // the call.
  if (call->hasError) setThreadError(call->error);
  return call->result;
}

// Overwrites without freeing, so it suits a place that owns nothing; freeValue releases first and
// then comes here. The width follows the type: 2 bytes for Bool, 4 for I4 and R4, 8 for R8.
void clearValue(const desc::Param& p, void* value) {
  using desc::Type;
  switch (p.type) {
    case Type::Bstr:
      *static_cast<BSTR*>(value) = nullptr;
      break;
    case Type::Variant:
      VariantInit(static_cast<VARIANT*>(value));
      break;
    case Type::Unknown:
    case Type::Dispatch:
    case Type::Interface:
    case Type::IidIs:
      *static_cast<IUnknown**>(value) = nullptr;
      break;
    case Type::Guid:
      *static_cast<GUID*>(value) = GUID{};
      break;
    case Type::UI1:
      std::memset(value, 0, 1);
      break;
    case Type::I2:
    case Type::Bool:
      std::memset(value, 0, 2);
      break;
    case Type::I4:
    case Type::UI4:
    case Type::R4:
      std::memset(value, 0, 4);
      break;
    case Type::I8:
    case Type::UI8:
    case Type::R8:
      std::memset(value, 0, 8);
      break;
    case Type::Local:
      break;
  }
}

// Frees a value read into an [out] place when the rest of the reply turned out malformed.
void freeValue(const desc::Param& p, void* value) {
  using desc::Type;
  switch (p.type) {
    case Type::Bstr:
      SysFreeString(*static_cast<BSTR*>(value));
      break;
    case Type::Variant:
      VariantClear(static_cast<VARIANT*>(value));
      break;
    case Type::Unknown:
    case Type::Dispatch:
    case Type::Interface:
    case Type::IidIs:
      if (auto* u = *static_cast<IUnknown**>(value)) u->Release();
      break;
    default:
      break;
  }
  // Leaves null or zero behind, so a later cleanup of the same place finds nothing to free.
  clearValue(p, value);
}

// ---- serving calls ----

HRESULT queryOn(const ComPtr<IUnknown>& identity, const IID& iid, ComPtr<IUnknown>* out) {
  return identity->QueryInterface(iid, out->putVoid());
}

// Runs a decoded call in the object's apartment and sends the RETURN from there.
void serveMethod(const ipc::ConnectionRef& conn, uint64_t callId, ComPtr<IUnknown> identity,
                 ApartmentRef home, IID iid, const desc::Method* m, std::shared_ptr<desc::ArgFrame> frame) {
  // The lambda holds its own references to the object and the argument frame until it runs. m is a
  // plain pointer, so the method descriptor has to outlive the queued call.
  bool queued = queueToApartment(home, [conn, callId, identity, home, iid, m, frame] {
    ComPtr<IUnknown> itf;
    if (FAILED(queryOn(identity, iid, &itf))) {
      sendReturn(conn, callId, E_NOINTERFACE, nullptr, nullptr);
      return;
    }
    // A quitting server makes no more instances: the client then starts a new one.
    if (iid == IClassFactory::iid && m->stub == &desc::detail::stub<&IClassFactory::CreateInstance> &&
        classObjectStopping(identity.get())) {
      sendReturn(conn, callId, CO_E_SERVER_STOPPING, nullptr, nullptr);
      return;
    }
    // Clears what an earlier call left on this thread, so that the record read after the stub
    // belongs to this call.
    SetErrorInfo(0, nullptr);
    HRESULT hr = m->stub(itf.get(), *frame);
    ComPtr<IErrorInfo> info;
    GetErrorInfo(0, info.put());
    ErrorRecord record;
    if (info) record = readErrorInfo(info.get());
    ConnectionObjects objects(conn, nullptr);
    wire::Writer outs;
    bool ok = true;
    // Out values are written even when hr is a failure. They go in declaration order, the order in
    // which the caller's readOuts takes them.
    for (size_t i = 0; i < m->params.size() && ok; ++i) {
      const desc::Param& p = m->params[i];
      if (!(p.dir & desc::Out)) continue;
      const IID* iidIs =
          p.type == desc::Type::IidIs ? &frame->guid(static_cast<size_t>(p.iidIsParam)) : nullptr;
      ok = wire::writeValue(outs, p, frame->valueAddress(i), iidIs, objects);
    }
    if (!ok) {
      // An [out] value that cannot leave the process: the call fails as a whole.
      objects.undo();
      sendReturn(conn, callId, SUCCEEDED(hr) ? E_UNEXPECTED : hr, info ? &record : nullptr, nullptr);
      return;
    }
    sendReturn(conn, callId, hr, info ? &record : nullptr, &outs.bytes());
  });
  // The lambda will not run, so the reply has to come from here; otherwise the caller would wait
  // until the connection closed.
  if (!queued) sendReturn(conn, callId, RPC_E_DISCONNECTED, nullptr, nullptr);
}

// IDispatch's own codec: GetIDsOfNames and Invoke, on the interface the call names.
bool serveDispatch(const ipc::ConnectionRef& conn, uint64_t callId, ComPtr<IUnknown> identity,
                   ApartmentRef home, IID iid, uint16_t slot, wire::Reader& r);

// Serves calls to id 0: a request for a class object, or for another interface of an exported
// object. It returns nothing to onCall, so on missing or extra bytes it closes the connection
// itself.
void serveProcessObject(const ipc::ConnectionRef& conn, uint64_t callId, uint16_t slot, wire::Reader& r) {
  if (slot == kGetClassObjectSlot) {
    CLSID clsid = r.guid();
    IID iid = r.guid();
    if (!r.atEnd()) {
      conn->close();
      return;
    }
    // Queued away from the I/O thread, which can go on reading frames while the class object is
    // looked up.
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
      sendReturn(conn, callId, S_OK, nullptr, &outs.bytes());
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
    if (!exports().find(oid, &identity, &home)) {
      sendReturn(conn, callId, RPC_E_DISCONNECTED, nullptr, nullptr);
      return;
    }
    // QueryInterface is a call on the object like any other, so it runs in the object's home
    // apartment.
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
      sendReturn(conn, callId, S_OK, nullptr, &outs.bytes());
    });
    if (!queued) sendReturn(conn, callId, RPC_E_DISCONNECTED, nullptr, nullptr);
    return;
  }
  sendReturn(conn, callId, RPC_E_INVALIDMETHOD, nullptr, nullptr);
}

// A CALL frame, on the I/O thread. Its object references are resolved here, in arrival order,
// before the call runs elsewhere. Returns false for a malformed frame (the connection closes).
// Set when the process begins to exit: from then on it serves no calls, and a caller sees its
// connection close as if the process had gone (a new activation then starts a new server).
std::atomic<bool> gExiting{false};

bool onCall(const ipc::ConnectionRef& conn, uint64_t callId, const std::vector<uint8_t>& body) {
  if (gExiting.load()) return false;
  wire::Reader r(body);
  uint64_t oid = r.u64();
  IID iid = r.guid();
  uint16_t slot = r.u16();
  r.u16();  // call flags, none defined
  if (!r.ok() || callId == 0) return false;
  if (oid == 0) {
    serveProcessObject(conn, callId, slot, r);
    return true;
  }
  ComPtr<IUnknown> identity;
  ApartmentRef home;
  // An id that is not exported gets an answer and the connection stays open. Only a body that
  // cannot be decoded makes this method return false.
  if (!exports().find(oid, &identity, &home)) {
    sendReturn(conn, callId, RPC_E_DISCONNECTED, nullptr, nullptr);
    return true;
  }
  const desc::Interface* d = desc::findInterface(iid);
  // A dual interface starts with IDispatch's methods at slots 3 to 6, after IUnknown's 0 to 2, so
  // these go to the dispatch codec. Slot 7 of a dual interface goes on to the descriptor below.
  bool isDispatch = iid == IDispatch::iid || (d && d->dual);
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
    // Tested whatever the direction of the parameter, since a Local value has no form in a frame.
    if (p.type == desc::Type::Local) {
      sendReturn(conn, callId, E_NOINTERFACE, nullptr, nullptr);
      return true;
    }
    if (!(p.dir & desc::In)) continue;
    // The IID comes from another parameter's place in the frame and is used as it stands at this
    // moment, so an [in] GUID parameter has to come before the interface parameter that depends on
    // it.
    const IID* iidIs =
        p.type == desc::Type::IidIs ? &frame->guid(static_cast<size_t>(p.iidIsParam)) : nullptr;
    if (!wire::readValue(r, p, frame->valueAddress(i), iidIs, objects)) return false;
  }
  // Bytes left after the last argument mean that the two sides disagree on the signature, so the
  // call is not run.
  if (!r.atEnd()) return false;
  serveMethod(conn, callId, identity, home, iid, m, frame);
  return true;
}

// Completes a pending call on the I/O thread. Once the call is out of the map nobody else can wake
// its caller, so every path from there on sets the event, even for a malformed body.
bool onReturn(const ipc::ConnectionRef& conn, uint64_t callId, const std::vector<uint8_t>& body) {
  std::shared_ptr<PendingCall> call;
  {
    std::lock_guard l(gCallsMutex);
    auto it = calls().find({conn->id(), callId});
    if (it == calls().end()) return false;  // an answer to no question
    call = std::move(it->second);
    calls().erase(it);
  }
  wire::Reader r(body);
  HRESULT hr = static_cast<HRESULT>(r.u32());
  uint8_t outsPresent = r.u8();
  uint8_t hasError = r.u8();
  bool ok = r.ok() && outsPresent <= 1 && hasError <= 1;
  if (ok && hasError) ok = wire::readErrorRecord(r, &call->error);
  if (ok && outsPresent) ok = call->readOuts(r, conn) && r.atEnd();
  if (ok && !outsPresent) ok = r.atEnd();
  // A reply may carry a result without outs, such as the 6 bytes for E_NOINTERFACE. Its hr is
  // still passed on, with the [out] places cleared.
  if (!ok || !outsPresent) call->clearOuts();
  // A malformed reply loses its own result: S_OK followed by unreadable values becomes
  // RPC_S_CALL_FAILED.
  call->result = ok ? hr : RPC_S_CALL_FAILED;
  call->hasError = ok && hasError;
  win::SetEvent(call->done);
  return ok;
}

bool onRelease(const ipc::ConnectionRef& conn, const std::vector<uint8_t>& body) {
  wire::Reader r(body);
  uint32_t n = r.u32();
  // An entry takes 8 + 4 = 12 bytes, so with 30 bytes left n can be 2 at most. This bounds the
  // loop whatever count the peer has written.
  if (!r.ok() || n > r.left() / 12) return false;
  for (uint32_t i = 0; i < n; ++i) {
    uint64_t oid = r.u64();
    uint32_t count = r.u32();
    // Entries ahead of a bad one have taken effect by now. The false return closes the connection,
    // and onClosed drops what the peer still holds.
    if (!r.ok() || !exports().release(conn->id(), oid, count)) return false;
  }
  return r.atEnd();
}

// Gives up the references of the peer and fails the calls still waiting on this connection, so
// that no caller waits for a reply that cannot come.
void onClosed(const ipc::ConnectionRef& conn) {
  exports().dropPeer(conn->id());
  std::vector<std::shared_ptr<PendingCall>> failed;
  {
    std::lock_guard l(gCallsMutex);
    for (auto it = calls().begin(); it != calls().end();) {
      if (it->first.first == conn->id()) {
        // Only collected under the lock; clearOuts and the event follow after it is released.
        failed.push_back(std::move(it->second));
        it = calls().erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& c : failed) {
    c->clearOuts();
    c->result = RPC_S_CALL_FAILED;
    win::SetEvent(c->done);
  }
}

// ---- IDispatch's codec ----

// The flag byte before each Invoke argument: by value, or a by-reference slot whose value goes
// there and back.
enum : uint8_t { kByValue = 0, kByRef = 1 };

// Decodes on the I/O thread and queues the call itself to the home apartment. False means
// malformed input; otherwise the caller gets a RETURN, also when the apartment takes no more work.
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
    // Tested before the vector is allocated. At least four bytes must be left for each name: with
    // 20 bytes, 5 names pass and 6 are refused.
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
      // Plain pointers into the strings of names, which the lambda's shared pointer keeps alive
      // during the call.
      std::vector<OLECHAR*> ptrs;
      for (auto& n : *names) ptrs.push_back(n.data());
      // Filled beforehand so that a name the object does not resolve goes back as DISPID_UNKNOWN.
      // The ids are sent whatever hr is, since GetIDsOfNames can fail for one name and still
      // resolve others.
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
    // Has an element for every argument, by value or by reference, so that values, byRef and
    // refTypes share one index.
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
  // Checked before values is resized. Named arguments are part of the argument list, so 2
  // arguments with 3 names are malformed.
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
        // The mask removes VT_BYREF: 0x4003, which is VT_BYREF | VT_I4, becomes 3, VT_I4. The copy
        // is converted to that type in place, so the object writes through a pointer to the type
        // it expects.
        if ((c->refTypes[i] & VT_TYPEMASK) != VT_VARIANT) {
          // The slot holds a value of its own type.
          HRESULT hr = VariantChangeType(&v, &v, 0, c->refTypes[i] & VT_TYPEMASK);
          if (FAILED(hr)) {
            sendReturn(conn, callId, DISP_E_TYPEMISMATCH, nullptr, nullptr);
            return;
          }
          args[i].vt = static_cast<VARTYPE>(VT_BYREF | (c->refTypes[i] & VT_TYPEMASK));
          // The members of VARIANT's union share one address, so the address of cVal serves for
          // whichever type is in use.
          args[i].byref = &v.cVal;
        } else {
          args[i].vt = VT_BYREF | VT_VARIANT;
          args[i].pvarVal = &v;
        }
      } else {
        // A shallow copy: c->values stays the owner, and args is not cleared after the call.
        args[i] = c->values[i];
      }
    }
    DISPPARAMS p{args.data(), c->named.empty() ? nullptr : c->named.data(), static_cast<UINT>(args.size()),
                 static_cast<UINT>(c->named.size())};
    Variant result;
    EXCEPINFO excep{};
    UINT argErr = 0;
    SetErrorInfo(0, nullptr);
    HRESULT hr = d->Invoke(c->id, IID{}, c->lcid, c->flags, &p, c->wantResult ? &result : nullptr,
                           c->wantExcep ? &excep : nullptr, c->wantArgErr ? &argErr : nullptr);
    // The object may leave the strings to this callback, so it has to run before the fields are
    // written out below.
    if (excep.pfnDeferredFillIn) excep.pfnDeferredFillIn(&excep);
    ComPtr<IErrorInfo> info;
    GetErrorInfo(0, info.put());
    ErrorRecord record;
    if (info) record = readErrorInfo(info.get());
    ConnectionObjects objects(conn, nullptr);
    wire::Writer outs;
    // The reply holds the result, the by-reference values, the exception and the argument index,
    // in the order readOuts in remoteInvoke takes them. Nothing in it marks which parts are
    // present; both sides go by the flags sent with the call.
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
    // The object allocated these strings for its caller. They are in outs by now and are freed
    // here, on the failing path too; SysFreeString ignores null.
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
    if (c->wantArgErr) outs.u32(argErr);
    if (!ok) {
      objects.undo();
      sendReturn(conn, callId, DISP_E_BADVARTYPE, nullptr, nullptr);
      return;
    }
    sendReturn(conn, callId, hr, info ? &record : nullptr, &outs.bytes());
  });
  if (!queued) sendReturn(conn, callId, RPC_E_DISCONNECTED, nullptr, nullptr);
  return true;
}

// Writes a value read back from the other side into a by-reference slot of the caller.
void storeByRef(VARIANT& arg, Variant& value) {
  VARTYPE t = arg.vt & VT_TYPEMASK;
  if (t == VT_VARIANT) {
    VariantClear(arg.pvarVal);
    *arg.pvarVal = value;
    // The content has moved to the slot by plain assignment. Marking value empty keeps its string
    // or interface from being released a second time.
    value.vt = VT_EMPTY;
    return;
  }
  // A value that cannot be converted to the type of the slot leaves the slot as it was.
  if (value.vt != t && FAILED(VariantChangeType(&value, &value, 0, t))) return;
  switch (t) {
    case VT_BSTR:
      // The slot owns its string, so the old one is freed before the new one moves in.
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

// Ties the functions above to the transport and turns their false results into a closed
// connection. A RELEASE gets no reply, so it must carry call id 0.
void installHandlers() {
  auto& t = ipc::Transport::instance();
  t.setFrameHandler(ipc::kCall, [](const ipc::ConnectionRef& c, ipc::Frame& f) {
    if (!onCall(c, f.callId, f.body)) c->close();
  });
  t.setFrameHandler(ipc::kReturn, [](const ipc::ConnectionRef& c, ipc::Frame& f) {
    if (!onReturn(c, f.callId, f.body)) c->close();
  });
  t.setFrameHandler(ipc::kRelease, [](const ipc::ConnectionRef& c, ipc::Frame& f) {
    if (f.callId != 0 || !onRelease(c, f.body)) c->close();
  });
  t.addCloseHandler(onClosed);
}

}  // namespace

// ---- the proxy manager's remote half ----

ProxyManager::ProxyManager(std::shared_ptr<RemoteObject> remote) : remote_(std::move(remote)) {}

ComPtr<ProxyManager> ProxyManager::ofRemote(std::shared_ptr<RemoteObject> remote) {
  return ComPtr<ProxyManager>::adopt(new ProxyManager(std::move(remote)));
}

// Lowers the count and, at zero, removes the map entry under one lock. Between two separate steps
// importObject could find this manager and hand out a reference to an object about to go.
// fetch_sub returns the old count, so an old count of 1 gives left = 0.
ULONG ProxyManager::releaseRemote() {
  std::lock_guard l(gImportsMutex);
  ULONG left = refs_.fetch_sub(1) - 1;
  if (left == 0) {
    auto it = imports().find({remote_->conn->id(), remote_->oid});
    // Compares the pointer too, so an entry that holds another manager under the same key stays.
    if (it != imports().end() && it->second == this) imports().erase(it);
  }
  return left;
}

void ProxyManager::dropRemote() {
  // Every reference the exporter counted for us goes back in one frame.
  if (!remote_->conn->alive() || remote_->remoteRefs == 0) return;
  // A list with one entry: 4 bytes for its length, 8 for the id and 4 for the count, 16 in all. A
  // closed connection needs no frame, since the exporter's onClosed drops everything this peer
  // held.
  wire::Writer w;
  w.u32(1);
  w.u64(remote_->oid);
  w.u32(remote_->remoteRefs);
  ipc::Frame f;
  f.type = ipc::kRelease;
  f.body = std::move(w.bytes());
  remote_->conn->send(f);
}

// Returns this manager's proxy for iid, made on first request, or null when there is no factory
// for it. The lock spans lookup and insertion, so two threads cannot make two proxies for one
// interface. The pointer is not counted for the caller: readObject adds a reference before passing
// it on.
IUnknown* ProxyManager::addRemoteInterface(const IID& iid) {
  std::lock_guard l(m_);
  auto it = proxies_.find(iid);
  if (it != proxies_.end()) return it->second->asUnknown();
  ProxyFactory factory = findProxyFactory(iid);
  if (!factory) return nullptr;
  InterfaceProxyBase* p = factory(this, nullptr);
  if (!p) return nullptr;
  proxies_.emplace(iid, p);
  return p->asUnknown();
}

HRESULT ProxyManager::queryRemote(REFIID riid, void** ppv) {
  {
    std::lock_guard l(m_);
    auto it = proxies_.find(riid);
    if (it != proxies_.end()) {
      *ppv = it->second->asUnknown();
      // The manager's count stands for its proxies as well, so this pays for the pointer handed
      // out.
      AddRef();
      return S_OK;
    }
  }
  // Saves a round trip: even if the exporter has the interface, nothing in this process could call
  // it.
  if (!findProxyFactory(riid)) return E_NOINTERFACE;
  if (!remote_->conn->alive()) return RPC_S_SERVER_UNAVAILABLE;
  // Asked of the exporter; the answer names this same object, so it lands in this manager.
  wire::Writer w;
  // Id 0 with an empty IID addresses the exporter's process; the object's id and the wanted IID
  // follow as arguments, as serveProcessObject reads them.
  w.u64(0);
  w.guid(IID{});
  w.u16(kRemQueryInterfaceSlot);
  w.u16(0);
  w.u64(remote_->oid);
  w.guid(riid);
  auto call = std::make_shared<PendingCall>();
  ComPtr<IUnknown> got;
  IID wanted = riid;
  // got can be captured by reference because sendCall returns only after the call has left the map
  // and its event is set.
  call->readOuts = [&got, wanted](wire::Reader& r, ipc::ConnectionRef conn) {
    ConnectionObjects objects(conn, nullptr);
    IUnknown* p = nullptr;
    if (!objects.readObject(r, wanted, &p)) return false;
    got = ComPtr<IUnknown>::adopt(p);
    return true;
  };
  call->clearOuts = [] {};
  HRESULT hr = sendCall(remote_->conn, std::move(w.bytes()), call);
  if (FAILED(hr)) return hr;
  if (!got) return E_NOINTERFACE;
  *ppv = got.detach();
  return S_OK;
}

// Finds a method by the address of its stub, going from d through its bases. The slot is the first
// slot plus the hidden ones plus the index: 7 + 1 + 2 = 10 for the third method of such an
// interface. The result names d even for an inherited method, so the call carries the derived IID.
// Without a match the result is empty.
RemoteMethod findRemoteMethod(const desc::Interface& d, desc::StubFn stub) {
  for (const desc::Interface* i = &d; i; i = i->base) {
    uint16_t first = static_cast<uint16_t>(desc::firstSlot(*i) + i->hiddenSlots);
    for (size_t k = 0; k < i->methods.size(); ++k)
      if (i->methods[k].stub == stub)
        return RemoteMethod{&d, &i->methods[k], static_cast<uint16_t>(first + k)};
  }
  return {};
}

HRESULT ProxyManager::callRemote(const RemoteMethod& rm, void* const* args) {
  const auto& conn = remote_->conn;
  const desc::Method& m = *rm.method;
  // [out] values are null and zero unless the reply sets them, whatever happens.
  for (size_t i = 0; i < m.params.size(); ++i)
    if (m.params[i].dir & desc::Out) clearValue(m.params[i], args[i]);
  if (!conn->alive()) return RPC_S_SERVER_UNAVAILABLE;
  wire::Writer w;
  w.u64(remote_->oid);
  w.guid(rm.itf->iid);
  w.u16(rm.slot);
  w.u16(0);
  ConnectionObjects objects(conn, nullptr);
  auto iidOf = [&](const desc::Param& p) -> const IID* {
    return p.type == desc::Type::IidIs ? static_cast<const IID*>(args[p.iidIsParam]) : nullptr;
  };
  for (size_t i = 0; i < m.params.size(); ++i) {
    const desc::Param& p = m.params[i];
    if (!(p.dir & desc::In)) continue;
    if (!wire::writeValue(w, p, args[i], iidOf(p), objects)) {
      // Earlier arguments may have counted objects for the peer. No frame will carry them, so the
      // counts are taken back.
      objects.undo();
      return p.type == desc::Type::Variant ? DISP_E_BADVARTYPE : E_INVALIDARG;
    }
  }
  auto call = std::make_shared<PendingCall>();
  // Taken here on the calling thread, because readOuts runs on the I/O thread, which is not in the
  // caller's apartment.
  ApartmentRef caller = currentApartment();
  auto unusable = std::make_shared<bool>(false);
  call->readOuts = [&m, args, caller, iidOf, unusable](wire::Reader& r, ipc::ConnectionRef c) {
    ConnectionObjects in(c, caller);
    for (size_t i = 0; i < m.params.size(); ++i) {
      const desc::Param& p = m.params[i];
      if (!(p.dir & desc::Out)) continue;
      if (!wire::readValue(r, p, args[i], iidOf(p), in)) {
        // If value 2 cannot be read, the [out] values among 0 and 1 are freed and value 2 is only
        // cleared. Later ones still hold the null or zero set before the call.
        for (size_t k = 0; k < i; ++k)
          if (m.params[k].dir & desc::Out) freeValue(m.params[k], args[k]);
        clearValue(p, args[i]);
        return false;
      }
    }
    *unusable = in.unusable();
    return true;
  };
  call->clearOuts = [] {};  // cleared before the call already
  HRESULT hr = sendCall(conn, std::move(w.bytes()), call);
  if (SUCCEEDED(hr) && *unusable) {
    // An object came back as an interface this process cannot call: success with a null
    // pointer would crash the caller, so the call fails.
    for (size_t i = 0; i < m.params.size(); ++i)
      if (m.params[i].dir & desc::Out) freeValue(m.params[i], args[i]);
    return E_NOINTERFACE;
  }
  return hr;
}

HRESULT ProxyManager::remoteGetIDsOfNames(REFIID iid, OLECHAR** names, UINT count, LCID lcid, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  const auto& conn = remote_->conn;
  if (!conn->alive()) return RPC_S_SERVER_UNAVAILABLE;
  wire::Writer w;
  w.u64(remote_->oid);
  w.guid(iid);
  // Slot 5 is GetIDsOfNames and slot 6 Invoke in IDispatch's table; onCall passes both to
  // serveDispatch.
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
    // When the reply carries no ids, for instance because the object is gone, the caller finds
    // DISPID_UNKNOWN and not old memory.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  };
  return sendCall(conn, std::move(w.bytes()), call);
}

HRESULT ProxyManager::remoteInvoke(REFIID iid, DISPID id, LCID lcid, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excep, UINT* argErr) {
  const auto& conn = remote_->conn;
  if (!conn->alive()) return RPC_S_SERVER_UNAVAILABLE;
  static DISPPARAMS none{nullptr, nullptr, 0, 0};
  // An empty list stands in for null, so the loops here and in readOuts need no test of their own.
  if (!params) params = &none;
  // The same limits serveDispatch applies. Tested here, a list of 65 arguments fails this one
  // call; sent, it would make the peer close the connection.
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
  ConnectionObjects objects(conn, nullptr);
  for (UINT i = 0; i < params->cArgs; ++i) {
    const VARIANT& a = params->rgvarg[i];
    bool byRef = (a.vt & VT_BYREF) != 0;
    w.u8(byRef ? kByRef : kByValue);
    // The full type goes along so that the peer can build a slot of the same kind, while the value
    // is sent without its indirection. A VT_BYREF | VT_I4 that points at 7 is sent as type 0x4003
    // and a VT_I4 of 7.
    w.u16(a.vt);
    Variant value;
    if (byRef) {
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
  call->readOuts = [params, result, excep, argErr, caller](wire::Reader& r, ipc::ConnectionRef c) {
    ConnectionObjects in(c, caller);
    if (result && !wire::readVariant(r, result, in)) return false;
    for (UINT i = 0; i < params->cArgs; ++i) {
      VARIANT& a = params->rgvarg[i];
      // Picks the same arguments that were flagged kByRef on sending, so the values in the reply
      // line up with them.
      if (!(a.vt & VT_BYREF)) continue;
      Variant back;
      if (!wire::readVariant(r, &back, in)) return false;
      storeByRef(a, back);
    }
    if (excep) {
      // Read into a local first, so a malformed reply leaves the caller's structure zeroed and the
      // strings read so far are freed. On success the strings pass to the caller.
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
  call->clearOuts = [] {};
  return sendCall(conn, std::move(w.bytes()), call);
}

// ---- entry points ----

HRESULT ensureRemoting() {
  static std::once_flag once;
  // Interfaces and handlers are in place before the transport first starts, so no frame arrives
  // without a handler. start itself is outside the once block: a later caller tries it again after
  // a failure.
  std::call_once(once, [] {
    registerStandardInterfaces();
    installHandlers();
    std::atexit([] { gExiting = true; });
  });
  std::string error;
  if (!ipc::Transport::instance().start(&error)) {
    ErrorRecord e;
    e.description = Bstr::FromUtf8("calls between processes are not possible: " + error).ToUtf16();
    setThreadError(e);
    return E_ACCESSDENIED;
  }
  return S_OK;
}

// Connects to the server process, asks it for the class object through id 0 and waits for the
// answer. *ppv stays null on every failure.
HRESULT remoteClassObject(const ipc::ProcessKey& server, REFCLSID clsid, REFIID riid, void** ppv) {
  *ppv = nullptr;
  HRESULT hr = ensureRemoting();
  if (FAILED(hr)) return hr;
  std::string error;
  ipc::ConnectionRef conn = ipc::Transport::instance().connectTo(server, &error);
  if (!conn) return RPC_S_SERVER_UNAVAILABLE;
  wire::Writer w;
  w.u64(0);
  w.guid(IID{});
  w.u16(kGetClassObjectSlot);
  w.u16(0);
  w.guid(clsid);
  w.guid(riid);
  auto call = std::make_shared<PendingCall>();
  ComPtr<IUnknown> got;
  IID wanted = riid;
  ApartmentRef caller = currentApartment();
  call->readOuts = [&got, wanted, caller](wire::Reader& r, ipc::ConnectionRef c) {
    // The caller's apartment matters only if the reference turns out to be an object of this
    // process; a remote one gets a proxy from its manager.
    ConnectionObjects objects(c, caller);
    IUnknown* p = nullptr;
    if (!objects.readObject(r, wanted, &p)) return false;
    got = ComPtr<IUnknown>::adopt(p);
    return true;
  };
  call->clearOuts = [] {};
  hr = sendCall(conn, std::move(w.bytes()), call);
  if (FAILED(hr)) return hr;
  if (!got) return E_NOINTERFACE;
  *ppv = got.detach();
  return S_OK;
}

// Counts objects, not references: one object held by two peers counts once.
size_t exportedObjectCount() { return exports().size(); }

// Checks bytes without acting on them: a release list is walked but not applied, and a call stops
// after its arguments. True means that the body was well formed to its last byte.
bool decodeFrameForTest(uint8_t type, const uint8_t* body, size_t size) {
  std::vector<uint8_t> bytes(body, body + size);
  wire::Reader r(bytes);
  if (type == ipc::kRelease) {
    uint32_t n = r.u32();
    if (!r.ok() || n > r.left() / 12) return false;
    for (uint32_t i = 0; i < n; ++i) {
      r.u64();
      r.u32();
    }
    return r.atEnd();
  }
  if (type != ipc::kCall) return false;
  // A call decoded up to its arguments, against every registered interface it names; object
  // references have no connection here, so any but null ones are refused.
  r.u64();
  IID iid = r.guid();
  uint16_t slot = r.u16();
  r.u16();
  if (!r.ok()) return false;
  const desc::Interface* d = desc::findInterface(iid);
  if (!d) return false;
  const desc::Method* m = desc::methodAtSlot(*d, slot);
  if (!m) return false;
  desc::ArgFrame frame(m->params);
  ConnectionObjects objects(nullptr, nullptr);
  for (size_t i = 0; i < m->params.size(); ++i) {
    const desc::Param& p = m->params[i];
    if (p.type == desc::Type::Local) return false;
    if (!(p.dir & desc::In)) continue;
    const IID* iidIs = p.type == desc::Type::IidIs ? &frame.guid(static_cast<size_t>(p.iidIsParam)) : nullptr;
    if (!wire::readValue(r, p, frame.valueAddress(i), iidIs, objects)) return false;
  }
  return r.atEnd();
}

}  // namespace platform::com
