// The remote half of the proxy manager: an object of another process as this process holds
// it, its interface proxies' calls, remote QueryInterface and the batched release.
#include "platform/com/remote_internal.h"

namespace platform::com {

using namespace remote;

ProxyManager::ProxyManager(std::shared_ptr<RemoteObject> remote) : remote_(std::move(remote)) {}

ComPtr<ProxyManager> ProxyManager::ofRemote(std::shared_ptr<RemoteObject> remote) {
  return ComPtr<ProxyManager>::adopt(new ProxyManager(std::move(remote)));
}

ULONG ProxyManager::releaseRemote() {
  std::lock_guard l(importsMutex());
  ULONG left = refs_.fetch_sub(1) - 1;
  if (left == 0) {
    auto it = imports().find({remote_->conn->id(), remote_->oid});
    if (it != imports().end() && it->second == this) imports().erase(it);
  }
  return left;
}

void ProxyManager::dropRemote() {
  // Every reference the exporter counted for us goes back in one frame.
  if (!remote_->conn->alive() || remote_->remoteRefs == 0) return;
  wire::Writer w;
  w.u32(1);
  w.u64(remote_->oid);
  w.u32(remote_->remoteRefs);
  ipc::Frame f;
  f.type = ipc::kRelease;
  f.body = std::move(w.bytes());
  remote_->conn->send(f);
}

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
      AddRef();
      return S_OK;
    }
  }
  if (!findProxyFactory(riid)) return E_NOINTERFACE;
  if (!remote_->conn->alive()) return peerGone(remote_->conn);
  // Asked of the exporter; the answer names this same object, so it lands in this manager.
  wire::Writer w;
  w.u64(0);
  w.guid(IID{});
  w.u16(kRemQueryInterfaceSlot);
  w.u16(0);
  w.u64(remote_->oid);
  w.guid(riid);
  auto call = std::make_shared<PendingCall>();
  ComPtr<IUnknown> got;
  IID wanted = riid;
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
  if (!conn->alive()) return peerGone(conn);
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
      objects.undo();
      return p.type == desc::Type::Variant ? DISP_E_BADVARTYPE : E_INVALIDARG;
    }
  }
  auto call = std::make_shared<PendingCall>();
  ApartmentRef caller = currentApartment();
  auto unusable = std::make_shared<bool>(false);
  call->readOuts = [&m, args, caller, iidOf, unusable](wire::Reader& r, ipc::ConnectionRef c) {
    ConnectionObjects in(c, caller);
    for (size_t i = 0; i < m.params.size(); ++i) {
      const desc::Param& p = m.params[i];
      if (!(p.dir & desc::Out)) continue;
      if (!wire::readValue(r, p, args[i], iidOf(p), in)) {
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

}  // namespace platform::com
