// Proxies between apartments of one process. A proxy manager stands for one object seen from
// outside its apartment and is its identity there; interface proxies forward each call into the
// home apartment, marshalling interface arguments in and out.
//
// A module whose interfaces may be called across apartments writes one proxy class per
// interface and registers it:
//
//   class SourceProxy final : public DualProxy<ITranslationSource> {
//    public:
//     using DualProxy::DualProxy;
//     HRESULT ReadCharacters(BSTR* data) override {
//       return forward<&ITranslationSource::ReadCharacters>(data);
//     }
//   };
//   registerProxy<SourceProxy>();
#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/descriptor.h"
#include "platform/com/idispatch.h"
#include "platform/com/variant.h"

namespace platform::com {

class ProxyManager;

struct IInprocProxy : IUnknown {
  static constexpr IID iid = guid("{5C0F1E4A-8A63-4B8E-9D0B-6F1D2C3A4B03}");
  virtual ProxyManager* manager() = 0;
};

// Base of every interface proxy: its IUnknown is the manager's.
class InterfaceProxyBase {
 public:
  virtual ~InterfaceProxyBase() = default;
  virtual IUnknown* asUnknown() = 0;
};

using ProxyFactory = InterfaceProxyBase* (*)(ProxyManager* manager, IUnknown* target);
void registerProxyFactory(const IID& iid, ProxyFactory factory);
ProxyFactory findProxyFactory(const IID& iid);

// An object of another process as this process sees it (see remote_objects.h).
struct RemoteObject;

// A method of an interface as calls between processes name it: the interface that declares
// it and its vtable slot.
struct RemoteMethod {
  const desc::Interface* itf = nullptr;
  const desc::Method* method = nullptr;
  uint16_t slot = 0;
};
// Finds the method whose stub is `stub` in d or its bases.
RemoteMethod findRemoteMethod(const desc::Interface& d, desc::StubFn stub);

// One object seen from outside its apartment, or from another process. There is at most one
// manager per object in the process, so QueryInterface for IUnknown through any of its proxies
// gives one pointer.
class ProxyManager final : public IInprocProxy {
 public:
  // The manager of `identity` (the object's IUnknown), made when there is none yet.
  static ComPtr<ProxyManager> of(IUnknown* identity, ApartmentRef home);
  // The manager of an object of another process; used by the remote layer only.
  static ComPtr<ProxyManager> ofRemote(std::shared_ptr<RemoteObject> remote);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;
  ProxyManager* manager() override { return this; }

  const ApartmentRef& home() const { return home_; }
  IUnknown* identity() const { return identity_.get(); }
  bool isRemote() const { return remote_ != nullptr; }
  const std::shared_ptr<RemoteObject>& remote() const { return remote_; }

  // Calls between processes. `args` holds, per parameter, the address of an [in] value or the
  // [out] pointer itself.
  HRESULT callRemote(const RemoteMethod& m, void* const* args);
  HRESULT remoteGetIDsOfNames(REFIID iid, OLECHAR** names, UINT count, LCID lcid, DISPID* ids);
  HRESULT remoteInvoke(REFIID iid, DISPID id, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                       EXCEPINFO* excep, UINT* argErr);
  // Adds a proxy for an interface the exporter said the object has, without asking again;
  // gives it (without a reference), or null when the interface has no proxy here.
  IUnknown* addRemoteInterface(const IID& iid);

 private:
  ProxyManager(ComPtr<IUnknown> identity, ApartmentRef home);
  explicit ProxyManager(std::shared_ptr<RemoteObject> remote);
  ~ProxyManager();
  // The remote halves of QueryInterface, Release and the destructor.
  HRESULT queryRemote(REFIID riid, void** ppv);
  ULONG releaseRemote();
  void dropRemote();

  std::atomic<ULONG> refs_{1};
  ComPtr<IUnknown> identity_;  // released in the home apartment
  ApartmentRef home_;
  std::shared_ptr<RemoteObject> remote_;
  std::mutex m_;
  std::map<IID, InterfaceProxyBase*> proxies_;
  std::vector<IUnknown*> heldTargets_;  // one reference per interface proxy, released at home
};

namespace detail {

template <class A>
constexpr uint8_t paramOfArg() {
  return desc::detail::paramOf<A>().dir;
}

// An interface argument on its way in: marshalled into the callee's apartment for the call.
template <class T>
struct InArg {
  static T pass(T v, const ApartmentRef&, ComPtr<IUnknown>&) { return v; }
};
template <class T>
requires std::is_base_of_v<IUnknown, T>
struct InArg<T*> {
  static T* pass(T* v, const ApartmentRef& to, ComPtr<IUnknown>& hold) {
    if (!v) return nullptr;
    void* p = nullptr;
    if (FAILED(marshalInto(to, v, iid_of<T>(), &p))) return nullptr;
    hold = ComPtr<IUnknown>::adopt(static_cast<IUnknown*>(p));
    return static_cast<T*>(p);
  }
};

// A VARIANT argument holding an interface: the callee gets a copy whose interface is usable in
// its apartment.
template <>
struct InArg<VARIANT> {
  static VARIANT pass(VARIANT v, const ApartmentRef& to, Variant& hold);
};

// An interface result on its way out: replaced by a pointer usable in the caller's apartment.
template <class T>
void passOut(T, const ApartmentRef&) {}
// The same for an interface inside an [out] VARIANT.
void passOut(VARIANT* out, const ApartmentRef& to);
template <class T>
requires std::is_base_of_v<IUnknown, T>
void passOut(T** out, const ApartmentRef& to) {
  if (!out || !*out) return;
  void* p = nullptr;
  T* got = *out;
  *out = SUCCEEDED(marshalInto(to, got, iid_of<T>(), &p)) ? static_cast<T*>(p) : nullptr;
  got->Release();
}

// Where a call between processes finds an argument: an [out] pointer is the place itself, an
// [in] value is at its own address.
template <class A>
void* argAddress(A& a) {
  if constexpr (std::is_pointer_v<A>) {
    if (paramOfArg<A>() & desc::Out) return const_cast<void*>(static_cast<const void*>(a));
  }
  return const_cast<void*>(static_cast<const void*>(&a));
}

// What keeps a marshalled argument alive for the length of the call.
template <class A>
struct HoldFor {
  using Type = ComPtr<IUnknown>;
};
template <>
struct HoldFor<VARIANT> {
  using Type = Variant;
};
template <class... A>
struct Holds {
  std::tuple<typename HoldFor<A>::Type...> items;
};

// Marshals the interface arguments of an IDispatch call into `to`: the copies live in `hold`.
struct DispArgs {
  std::vector<VARIANT> raw;   // the array passed; borrows all but the marshalled entries
  std::deque<Variant> owned;  // the marshalled entries
};
void passDispParams(DISPPARAMS* in, const ApartmentRef& to, DispArgs& hold, DISPPARAMS& out);

}  // namespace detail

template <class I>
class InterfaceProxy : public I, public InterfaceProxyBase {
 public:
  using ProxiedInterface = I;
  InterfaceProxy(ProxyManager* manager, IUnknown* target)
      : manager_(manager), target_(static_cast<I*>(target)) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override { return manager_->QueryInterface(riid, ppv); }
  ULONG AddRef() override { return manager_->AddRef(); }
  ULONG Release() override { return manager_->Release(); }
  IUnknown* asUnknown() override { return static_cast<I*>(this); }

 protected:
  // Calls M on the real object in its apartment; interface arguments are marshalled there, and
  // interface results back to the caller's apartment.
  template <auto M, class... A>
  HRESULT forward(A... args) {
    return forwardWith<M>(std::index_sequence_for<A...>{}, args...);
  }
  // The same for an interface whose struct names no descriptor (the system's own).
  template <auto M, class... A>
  HRESULT forwardTo(const desc::Interface& d, A... args) {
    if (manager_->isRemote()) {
      if (!currentApartment()) return CO_E_NOTINITIALIZED;
      static const RemoteMethod m = findRemoteMethod(d, &desc::detail::stub<M>);
      if (!m.method) return RPC_E_INVALIDMETHOD;
      void* addresses[sizeof...(A) + 1] = {detail::argAddress(args)...};
      return manager_->callRemote(m, addresses);
    }
    return forward<M>(args...);
  }

  ProxyManager* manager_;
  I* target_;  // a reference the manager releases at home

 private:
  template <auto M, size_t... N, class... A>
  HRESULT forwardWith(std::index_sequence<N...>, A... args) {
    ApartmentRef caller = currentApartment();
    if (!caller) return CO_E_NOTINITIALIZED;
    if (manager_->isRemote()) {
      if constexpr (requires { I::descriptor(); }) {
        static const RemoteMethod m = findRemoteMethod(I::descriptor(), &desc::detail::stub<M>);
        if (!m.method) return RPC_E_INVALIDMETHOD;
        void* addresses[sizeof...(A) + 1] = {detail::argAddress(args)...};
        return manager_->callRemote(m, addresses);
      } else {
        return E_NOINTERFACE;  // no descriptor: the interface cannot leave its process
      }
    }
    const ApartmentRef& home = manager_->home();
    I* target = target_;
    HRESULT hr = runInApartment(home, [&]() -> HRESULT {
      detail::Holds<A...> holds;
      return (target->*M)(detail::InArg<A>::pass(args, home, std::get<N>(holds.items))...);
    });
    (detail::passOut(args, caller), ...);
    return hr;
  }
};

// A proxy for a dual interface: IDispatch's methods are forwarded too (their VARIANT arguments
// travel as they are).
template <class I>
class DualProxy : public InterfaceProxy<I> {
 public:
  using InterfaceProxy<I>::InterfaceProxy;
  // No type information crosses processes.
  HRESULT GetTypeInfoCount(UINT* n) override {
    if (this->manager_->isRemote()) {
      if (!n) return E_POINTER;
      *n = 0;
      return S_OK;
    }
    return this->template forward<&IDispatch::GetTypeInfoCount>(n);
  }
  HRESULT GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override {
    if (this->manager_->isRemote()) {
      if (t) *t = nullptr;
      return E_NOTIMPL;
    }
    return this->template forward<&IDispatch::GetTypeInfo>(i, l, t);
  }
  HRESULT GetIDsOfNames(REFIID r, OLECHAR** names, UINT c, LCID l, DISPID* ids) override {
    if (this->manager_->isRemote()) return this->manager_->remoteGetIDsOfNames(iid_of<I>(), names, c, l, ids);
    return this->template forward<&IDispatch::GetIDsOfNames>(r, names, c, l, ids);
  }
  HRESULT Invoke(DISPID id, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* res, EXCEPINFO* e,
                 UINT* a) override {
    if (this->manager_->isRemote()) return this->manager_->remoteInvoke(iid_of<I>(), id, l, f, p, res, e, a);
    ApartmentRef caller = currentApartment();
    if (!caller) return CO_E_NOTINITIALIZED;
    const ApartmentRef& home = this->manager_->home();
    // Interfaces among the arguments and in the result cross apartments as proxies too.
    detail::DispArgs hold;
    DISPPARAMS args{};
    detail::passDispParams(p, home, hold, args);
    IDispatch* target = this->target_;
    HRESULT hr =
        runInApartment(home, [&] { return target->Invoke(id, r, l, f, p ? &args : nullptr, res, e, a); });
    detail::passOut(res, caller);
    return hr;
  }
};

template <class P>
void registerProxy() {
  using I = typename P::ProxiedInterface;
  registerProxyFactory(iid_of<I>(),
                       [](ProxyManager* m, IUnknown* t) -> InterfaceProxyBase* { return new P(m, t); });
}

// IDispatch itself is always proxied (late binding across apartments).
class DispatchProxy final : public DualProxy<IDispatch> {
 public:
  using DualProxy::DualProxy;
};

}  // namespace platform::com
