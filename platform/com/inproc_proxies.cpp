// Proxies between apartments of one process: the registry of interface proxy classes, the
// in-process half of the proxy manager, and marshalling a pointer into another apartment.
#include <mutex>
#include <unordered_map>

#include "platform/com/apartment_internal.h"
#include "platform/com/proxy.h"

namespace platform::com {

namespace {
std::mutex gFactoriesMutex;
std::unordered_map<IID, ProxyFactory>& factories() {
  static auto* f = new std::unordered_map<IID, ProxyFactory>;
  return *f;
}
}  // namespace

void registerProxyFactory(const IID& iid, ProxyFactory factory) {
  std::lock_guard l(gFactoriesMutex);
  factories()[iid] = factory;
}

ProxyFactory findProxyFactory(const IID& iid) {
  static std::once_flag once;
  std::call_once(once, [] { registerProxy<DispatchProxy>(); });
  std::lock_guard l(gFactoriesMutex);
  auto it = factories().find(iid);
  return it == factories().end() ? nullptr : it->second;
}

namespace {
// Every live manager by the identity of its object. A manager leaves the table in the same
// critical section in which its count reaches zero, so one found here is alive.
std::mutex gManagersMutex;
std::unordered_map<IUnknown*, ProxyManager*>& managers() {
  static auto* m = new std::unordered_map<IUnknown*, ProxyManager*>;
  return *m;
}
}  // namespace

ComPtr<ProxyManager> ProxyManager::of(IUnknown* identity, ApartmentRef home) {
  std::lock_guard l(gManagersMutex);
  auto it = managers().find(identity);
  if (it != managers().end()) {
    it->second->refs_.fetch_add(1);
    return ComPtr<ProxyManager>::adopt(it->second);
  }
  auto* m = new ProxyManager(ComPtr<IUnknown>(identity), std::move(home));
  managers()[identity] = m;
  return ComPtr<ProxyManager>::adopt(m);
}

ProxyManager::ProxyManager(ComPtr<IUnknown> identity, ApartmentRef home)
    : identity_(std::move(identity)), home_(std::move(home)) {}

ULONG ProxyManager::AddRef() { return refs_.fetch_add(1) + 1; }

ULONG ProxyManager::Release() {
  if (remote_) {
    ULONG left = releaseRemote();
    if (left == 0) delete this;
    return left;
  }
  {
    std::lock_guard l(gManagersMutex);
    ULONG left = refs_.fetch_sub(1) - 1;
    if (left) return left;
    managers().erase(identity_.get());
  }
  delete this;
  return 0;
}

HRESULT ProxyManager::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (riid == IUnknown::iid || riid == IInprocProxy::iid) {
    *ppv = static_cast<IInprocProxy*>(this);
    AddRef();
    return S_OK;
  }
  if (remote_) return queryRemote(riid, ppv);
  {
    std::lock_guard l(m_);
    auto it = proxies_.find(riid);
    if (it != proxies_.end()) {
      *ppv = it->second->asUnknown();
      AddRef();
      return S_OK;
    }
  }
  ProxyFactory factory = findProxyFactory(riid);
  if (!factory) return E_NOINTERFACE;
  // The question goes to the home apartment without the lock held: that apartment may itself
  // be asking this manager for an interface while it serves the call.
  IUnknown* target = nullptr;
  IUnknown* identity = identity_.get();
  HRESULT hr = runInApartment(
      home_, [&] { return identity->QueryInterface(riid, reinterpret_cast<void**>(&target)); });
  if (FAILED(hr) || !target) return FAILED(hr) ? hr : E_NOINTERFACE;
  std::unique_lock l(m_);
  auto it = proxies_.find(riid);
  if (it != proxies_.end()) {
    // Another thread made this proxy meanwhile; the extra reference goes back home.
    l.unlock();
    postToApartment(home_, [target] { target->Release(); });
    l.lock();
  } else {
    heldTargets_.push_back(target);
    it = proxies_.emplace(riid, factory(this, target)).first;
  }
  *ppv = it->second->asUnknown();
  AddRef();
  return S_OK;
}

ProxyManager::~ProxyManager() {
  for (auto& entry : proxies_) delete entry.second;
  if (remote_) {
    dropRemote();
    return;
  }
  IUnknown* identity = identity_.detach();
  std::vector<IUnknown*> held = std::move(heldTargets_);
  postToApartment(home_, [identity, held] {
    for (IUnknown* t : held) t->Release();
    identity->Release();
  });
}

HRESULT marshalInto(const ApartmentRef& to, IUnknown* p, REFIID riid, void** out) {
  *out = nullptr;
  if (!p) return S_OK;
  // A proxy whose object lives in `to` gives the object itself: proxies never stack.
  ComPtr<IInprocProxy> proxy;
  if (SUCCEEDED(p->QueryInterface(IInprocProxy::iid, proxy.putVoid()))) {
    ProxyManager* m = proxy->manager();
    if (m->isRemote()) return p->QueryInterface(riid, out);  // usable from any apartment
    if (m->home() == to || (isMultithreaded(m->home()) && isMultithreaded(to))) {
      IUnknown* identity = m->identity();
      return runInApartment(m->home(), [&] { return identity->QueryInterface(riid, out); });
    }
    return p->QueryInterface(riid, out);
  }
  ComPtr<IApartmentBound> bound;
  ApartmentRef home;
  if (SUCCEEDED(p->QueryInterface(IApartmentBound::iid, bound.putVoid()))) home = bound->homeApartment();
  bound.reset();
  if (!home || home == to || (home->mta() && isMultithreaded(to))) return p->QueryInterface(riid, out);
  ComPtr<IUnknown> identity;
  HRESULT hr = p->QueryInterface(IUnknown::iid, identity.putVoid());
  if (FAILED(hr)) return hr;
  return ProxyManager::of(identity.get(), home)->QueryInterface(riid, out);
}

namespace detail {

namespace {
bool holdsInterface(const VARIANT& v) { return (v.vt == VT_UNKNOWN || v.vt == VT_DISPATCH) && v.punkVal; }

// Replaces the interface of v (a value it owns) by one usable in `to`; null when that fails.
void marshalVariant(VARIANT& v, const ApartmentRef& to) {
  IUnknown* got = v.punkVal;
  void* p = nullptr;
  const IID& iid = v.vt == VT_DISPATCH ? IDispatch::iid : IUnknown::iid;
  if (FAILED(marshalInto(to, got, iid, &p))) p = nullptr;
  v.punkVal = static_cast<IUnknown*>(p);
  got->Release();
}
}  // namespace

VARIANT InArg<VARIANT>::pass(VARIANT v, const ApartmentRef& to, Variant& hold) {
  if (!holdsInterface(v)) return v;
  VariantCopy(&hold, &v);
  marshalVariant(hold, to);
  return hold;
}

void passOut(VARIANT* out, const ApartmentRef& to) {
  if (out && holdsInterface(*out)) marshalVariant(*out, to);
}

void passDispParams(DISPPARAMS* in, const ApartmentRef& to, DispArgs& hold, DISPPARAMS& out) {
  if (!in) return;
  out = *in;
  bool any = false;
  for (UINT i = 0; i < in->cArgs && in->rgvarg; ++i) any = any || holdsInterface(in->rgvarg[i]);
  if (!any) return;
  // Other values (by-reference slots included) are passed as they are: the array only borrows
  // them.
  hold.raw.assign(in->rgvarg, in->rgvarg + in->cArgs);
  for (VARIANT& a : hold.raw)
    if (holdsInterface(a)) {
      Variant& copy = hold.owned.emplace_back();
      VariantCopy(&copy, &a);
      marshalVariant(copy, to);
      a = copy;
    }
  out.rgvarg = hold.raw.data();
}

}  // namespace detail

}  // namespace platform::com
