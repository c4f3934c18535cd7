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

// One object seen from outside its apartment. There is at most one manager per object in the
// process, so QueryInterface for IUnknown through any of its proxies gives one pointer.
class ProxyManager final : public IInprocProxy {
 public:
  // The manager of `identity` (the object's IUnknown), made when there is none yet.
  static ComPtr<ProxyManager> of(IUnknown* identity, ApartmentRef home);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;
  ProxyManager* manager() override { return this; }

  const ApartmentRef& home() const { return home_; }
  IUnknown* identity() const { return identity_.get(); }

 private:
  ProxyManager(ComPtr<IUnknown> identity, ApartmentRef home);
  ~ProxyManager();

  std::atomic<ULONG> refs_{1};
  ComPtr<IUnknown> identity_;  // released in the home apartment
  ApartmentRef home_;
  std::mutex m_;
  std::map<IID, InterfaceProxyBase*> proxies_;
  std::vector<IUnknown*> heldTargets_;  // one reference per interface proxy, released at home
};

namespace detail {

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

  ProxyManager* manager_;
  I* target_;  // a reference the manager releases at home

 private:
  template <auto M, size_t... N, class... A>
  HRESULT forwardWith(std::index_sequence<N...>, A... args) {
    ApartmentRef caller = currentApartment();
    if (!caller) return CO_E_NOTINITIALIZED;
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
  HRESULT GetTypeInfoCount(UINT* n) override {
    return this->template forward<&IDispatch::GetTypeInfoCount>(n);
  }
  HRESULT GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override {
    return this->template forward<&IDispatch::GetTypeInfo>(i, l, t);
  }
  HRESULT GetIDsOfNames(REFIID r, OLECHAR** names, UINT c, LCID l, DISPID* ids) override {
    return this->template forward<&IDispatch::GetIDsOfNames>(r, names, c, l, ids);
  }
  HRESULT Invoke(DISPID id, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* res, EXCEPINFO* e,
                 UINT* a) override {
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
