// Connection points: the source's side (the connected sinks and the calls to them), the
// client's two calls, and the interfaces' descriptors and proxies.
#include "platform/com/connection_points.h"

#include <algorithm>

#include "platform/com/idispatch.h"
#include "platform/com/proxy.h"

namespace platform::com {

// Entry order must follow the vtable, because methodAtSlot turns a position in this table into a
// slot. IUnknown takes slots 0 to 2, so GetConnectionInterface is slot 3 and EnumConnections is
// slot 7.
const desc::Interface& IConnectionPoint::descriptor() {
  // Static because the descriptor holds only a span over this table, and the registry keeps the
  // descriptor's address.
  static constexpr desc::Method m[] = {
      desc::method<&IConnectionPoint::GetConnectionInterface>("GetConnectionInterface", 1),
      desc::method<&IConnectionPoint::GetConnectionPointContainer>("GetConnectionPointContainer", 2),
      desc::method<&IConnectionPoint::Advise>("Advise", 3),
      desc::method<&IConnectionPoint::Unadvise>("Unadvise", 4),
      desc::method<&IConnectionPoint::EnumConnections>("EnumConnections", 5),
  };
  static const desc::Interface d{iid, "IConnectionPoint", &desc::unknownBase(), m, false, false};
  return d;
}

// EnumConnectionPoints keeps its entry whatever a source answers to it: without it
// FindConnectionPoint would be listed as slot 3 and no longer match its place in the vtable, slot
// 4.
const desc::Interface& IConnectionPointContainer::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IConnectionPointContainer::EnumConnectionPoints>("EnumConnectionPoints", 1),
      desc::method<&IConnectionPointContainer::FindConnectionPoint>("FindConnectionPoint", 2),
  };
  static const desc::Interface d{iid, "IConnectionPointContainer", &desc::unknownBase(), m, false, false};
  return d;
}

ConnectionPoint::~ConnectionPoint() { disconnectAll(); }

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (riid != IUnknown::iid && riid != IConnectionPoint::iid) return E_NOINTERFACE;
  *ppv = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = iid_;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = nullptr;
  // The owner's QueryInterface adds the reference that the caller must release, and its failure
  // code is passed on unchanged.
  return owner_->QueryInterface(IConnectionPointContainer::iid, reinterpret_cast<void**>(container));
}

// Keeps the pointer the sink gave for iid_, not the one passed in, because fire casts it straight
// to IDispatch. A sink advised twice gets two entries and two cookies, and is called twice per
// event.
HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  ComPtr<IUnknown> as;
  // Success without a pointer is refused too, so sinks_ holds no null for fire to call through.
  if (FAILED(sink->QueryInterface(iid_, as.putVoid())) || !as) return CONNECT_E_CANNOTCONNECT;
  // Taken only after the sink was queried: m_ is not recursive, so a sink calling back into this
  // point from its QueryInterface would otherwise deadlock.
  std::lock_guard l(m_);
  if (next_ == 0) next_ = 1;  // after wrapping, 0 stays "no connection"
  *cookie = next_++;
  sinks_.emplace_back(*cookie, std::move(as));
  return S_OK;
}

// Cookie 0, or one already removed, matches no entry and gives CONNECT_E_NOCONNECTION. Erasing
// keeps the other sinks in the order they connected.
HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
  ComPtr<IUnknown> gone;  // released outside the lock: a release may call back
  {
    std::lock_guard l(m_);
    auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const auto& s) { return s.first == cookie; });
    if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
    gone = std::move(it->second);
    sinks_.erase(it);
  }
  return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IUnknown** connections) {
  if (connections) *connections = nullptr;
  return E_NOTIMPL;
}

size_t ConnectionPoint::connections() const {
  std::lock_guard l(m_);
  return sinks_.size();
}

// The copies carry their own references, so they stay usable after the lock is gone even if a sink
// disconnects meanwhile.
std::vector<ComPtr<IUnknown>> ConnectionPoint::sinks() const {
  std::lock_guard l(m_);
  std::vector<ComPtr<IUnknown>> out;
  for (const auto& s : sinks_) out.push_back(s.second);
  return out;
}

// Calls a snapshot of the sinks with m_ free, so a sink may Advise or Unadvise from its handler.
// One added meanwhile first hears the next event; one removed meanwhile may still get this one.
HRESULT ConnectionPoint::fire(DISPID id, std::span<VARIANT> args) {
  std::vector<std::pair<DWORD, ComPtr<IUnknown>>> now;
  {
    std::lock_guard l(m_);
    now = sinks_;
  }
  HRESULT first = S_OK;
  for (auto& [cookie, sink] : now) {
    // Invoke takes its arguments last first.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    // The array is rebuilt for each sink, so a sink that overwrites an entry does not change what
    // the next one sees. For args {a, b} it holds {b, a}, as shallow copies whose contents stay
    // the caller's.
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // Holds only when the outgoing interface derives from IDispatch; the cast checks nothing.
    auto* d = static_cast<IDispatch*>(sink.get());
    HRESULT hr =
        d->Invoke(id, IID{}, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    // Unadvise changes sinks_ and not the snapshot being walked, and the cookie still finds the
    // right entry if others have come or gone.
    if (hr == RPC_S_SERVER_UNAVAILABLE || hr == RPC_S_CALL_FAILED || hr == RPC_E_DISCONNECTED)
      Unadvise(cookie);
    if (FAILED(hr) && SUCCEEDED(first)) first = hr;
  }
  return first;
}

// The other overload does the reversing, so the values stay in natural order here. `copies` keeps
// their strings and interfaces alive until the last sink has returned.
HRESULT ConnectionPoint::fire(DISPID id, std::initializer_list<Variant> args) {
  std::vector<Variant> copies(args);
  std::vector<VARIANT> raw(copies.begin(), copies.end());  // borrowed from `copies`
  return fire(id, std::span<VARIANT>(raw));
}

void ConnectionPoint::disconnectAll() {
  // Declared before the lock so that it is destroyed after it: the sinks are released with m_
  // free, and a release may call back into the point.
  std::vector<std::pair<DWORD, ComPtr<IUnknown>>> gone;
  std::lock_guard l(m_);
  gone.swap(sinks_);
}

// The first point with a matching IID wins. The reference returned is counted on that point's
// owner.
HRESULT findConnectionPoint(std::initializer_list<ConnectionPoint*> points, REFIID riid,
                            IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  for (ConnectionPoint* p : points)
    if (p->iid() == riid) return p->QueryInterface(IConnectionPoint::iid, reinterpret_cast<void**>(point));
  return CONNECT_E_NOCONNECTION;
}

HRESULT connectionAdvise(IUnknown* source, REFIID riid, IUnknown* sink, DWORD* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!source || !sink) return E_POINTER;
  ComPtr<IConnectionPointContainer> container;
  HRESULT hr = source->QueryInterface(IConnectionPointContainer::iid, container.putVoid());
  if (FAILED(hr)) return hr;
  ComPtr<IConnectionPoint> point;
  hr = container->FindConnectionPoint(riid, point.put());
  if (FAILED(hr)) return hr;
  // A source that reports success without giving a point is treated as having none.
  if (!point) return CONNECT_E_NOCONNECTION;
  return point->Advise(sink, cookie);
}

// `riid` must be the one used to connect, since each point counts its own cookies: cookie 1 can
// exist on two points of one source.
HRESULT connectionUnadvise(IUnknown* source, REFIID riid, DWORD cookie) {
  if (!source) return E_POINTER;
  ComPtr<IConnectionPointContainer> container;
  HRESULT hr = source->QueryInterface(IConnectionPointContainer::iid, container.putVoid());
  if (FAILED(hr)) return hr;
  ComPtr<IConnectionPoint> point;
  hr = container->FindConnectionPoint(riid, point.put());
  if (FAILED(hr)) return hr;
  if (!point) return CONNECT_E_NOCONNECTION;
  return point->Unadvise(cookie);
}

namespace {

// Each method passes forward the member pointer of the same name, which selects the remote call,
// so the two must be kept in step.
class ConnectionPointProxy final : public InterfaceProxy<IConnectionPoint> {
 public:
  using InterfaceProxy::InterfaceProxy;
  HRESULT GetConnectionInterface(IID* iid) override {
    return forward<&IConnectionPoint::GetConnectionInterface>(iid);
  }
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** c) override {
    return forward<&IConnectionPoint::GetConnectionPointContainer>(c);
  }
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override {
    return forward<&IConnectionPoint::Advise>(sink, cookie);
  }
  HRESULT Unadvise(DWORD cookie) override { return forward<&IConnectionPoint::Unadvise>(cookie); }
  HRESULT EnumConnections(IUnknown** e) override { return forward<&IConnectionPoint::EnumConnections>(e); }
};

class ConnectionPointContainerProxy final : public InterfaceProxy<IConnectionPointContainer> {
 public:
  using InterfaceProxy::InterfaceProxy;
  HRESULT EnumConnectionPoints(IUnknown** e) override {
    return forward<&IConnectionPointContainer::EnumConnectionPoints>(e);
  }
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** p) override {
    return forward<&IConnectionPointContainer::FindConnectionPoint>(riid, p);
  }
};

}  // namespace

void registerConnectionPointInterfaces() {
  // Concurrent callers wait here until all four registrations are done, so none goes on with only
  // part of them.
  static std::once_flag once;
  std::call_once(once, [] {
    desc::registerInterface(IConnectionPoint::descriptor());
    desc::registerInterface(IConnectionPointContainer::descriptor());
    registerProxy<ConnectionPointProxy>();
    registerProxy<ConnectionPointContainerProxy>();
  });
}

}  // namespace platform::com
