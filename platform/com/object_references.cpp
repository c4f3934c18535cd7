#include "platform/com/remote_internal.h"

namespace platform::com::remote {

namespace {
constexpr uint32_t kObjRefMagic = 0x4A424F51;  // "QOBJ"
enum ObjRefKind : uint8_t { kNullRef = 0, kSenderObject = 1, kReceiverObject = 2 };
}  // namespace

std::mutex& importsMutex() {
  static auto* m = new std::mutex;
  return *m;
}

std::map<ImportKey, ProxyManager*>& imports() {
  static auto* m = new std::map<ImportKey, ProxyManager*>;
  return *m;
}

bool ConnectionObjects::writeObject(wire::Writer& w, IUnknown* object, const IID& iid) {
  w.u32(kObjRefMagic);
  if (!object) {
    w.u32(kNullRef);
    return true;
  }
  if (!conn_) return false;
  if (iid != IUnknown::iid && iid != IDispatch::iid && iid != IClassFactory::iid) {
    const desc::Interface* d = desc::findInterface(iid);
    if (!d || d->local) return false;
  }
  ComPtr<IUnknown> identity;
  ApartmentRef home = multithreadedApartment();
  ComPtr<IInprocProxy> proxy;
  if (SUCCEEDED(object->QueryInterface(IInprocProxy::iid, proxy.putVoid()))) {
    ProxyManager* m = proxy->manager();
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
    if (!home) home = multithreadedApartment();
  }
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

bool ConnectionObjects::readObject(wire::Reader& r, const IID& iid, IUnknown** out) {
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
    ComPtr<ProxyManager> m = importObject(oid);
    IUnknown* proxy = sent != IUnknown::iid ? m->addRemoteInterface(sent) : nullptr;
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
    // Only an object this connection was given: another connection's is not its to name.
    if (!r.ok() || !exports().findFor(oid, conn_->id(), &identity, &home)) return false;
    void* p = nullptr;
    ApartmentRef to = target_ ? target_ : home;
    if (SUCCEEDED(marshalInto(to, identity.get(), iid, &p))) *out = static_cast<IUnknown*>(p);
    return true;
  }
  return false;
}

void ConnectionObjects::undo() {
  for (uint64_t oid : sent_) exports().release(conn_->id(), oid, 1);
  sent_.clear();
}

ComPtr<ProxyManager> ConnectionObjects::importObject(uint64_t oid) {
  std::lock_guard l(importsMutex());
  auto it = imports().find({conn_->id(), oid});
  if (it != imports().end()) {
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

}  // namespace platform::com::remote
