// ComObject: one IUnknown implementation for a class answering several interfaces.
//
//   class Engine : public ComObject<Engine, DualImpl<ITranslationEngine>,
//                                   DualImpl<ITranslationEngine2>, ISupportErrorInfo> {
//    public:
//     using DispatchVia = ITranslationEngine;   // which dual answers IID_IDispatch
//     ...
//   };
//   ComPtr<Engine> e = Engine::create(args...);
//
// The first listed interface answers IID_IUnknown. Every base interface of a listed one
// (declared as `using Base = X;` in the interface) is answered too. Counts are atomic; an object
// holds a lock on its module while it lives unless the class sets `kHoldsModuleLock = false`
// (class objects). A class names its module with `static ServerModule& module();`, otherwise it
// belongs to the program's.
#pragma once

#include <atomic>
#include <tuple>
#include <type_traits>

#include "platform/com/idispatch.h"
#include "platform/com/server_module.h"
#include "platform/com/unknown.h"

namespace platform::com {

namespace detail {

template <class T>
struct InterfaceOf {
  using type = T;
};
template <class T>
requires requires { typename T::Interface; }
struct InterfaceOf<T> {
  using type = typename T::Interface;
};

template <class I>
bool matchesWithBases(REFIID riid) {
  if (riid == iid_of<I>()) return true;
  if constexpr (requires { typename I::Base; }) return matchesWithBases<typename I::Base>(riid);
  return false;
}

template <class D>
ServerModule& moduleOf() {
  if constexpr (requires { D::module(); })
    return D::module();
  else
    return ServerModule::process();
}

template <class D>
constexpr bool holdsModuleLock() {
  if constexpr (requires { D::kHoldsModuleLock; })
    return D::kHoldsModuleLock;
  else
    return true;
}

}  // namespace detail

template <class Derived, class... Bases>
class ComObject : public Bases... {
  using First = std::tuple_element_t<0, std::tuple<Bases...>>;

 public:
  template <class... Args>
  static ComPtr<Derived> create(Args&&... args) {
    return ComPtr<Derived>::adopt(new Derived(std::forward<Args>(args)...));
  }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid == IUnknown::iid) {
      *ppv = unknown();
    } else if (riid == IDispatch::iid) {
      *ppv = dispatchPointer();
    } else {
      (void)((tryBase<Bases>(riid, ppv)) || ...);
    }
    if (!*ppv) {
      if constexpr (requires(Derived * d) { d->queryExtra(riid, ppv); })
        return static_cast<Derived*>(this)->queryExtra(riid, ppv);
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
  ULONG Release() override {
    ULONG left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

  IUnknown* unknown() { return static_cast<First*>(this); }

 protected:
  ComObject() {
    if constexpr (detail::holdsModuleLock<Derived>()) detail::moduleOf<Derived>().lock();
  }
  virtual ~ComObject() {
    if constexpr (detail::holdsModuleLock<Derived>()) detail::moduleOf<Derived>().unlock();
  }

 private:
  template <class B>
  bool tryBase(REFIID riid, void** ppv) {
    using I = typename detail::InterfaceOf<B>::type;
    if (!detail::matchesWithBases<I>(riid)) return false;
    *ppv = static_cast<I*>(static_cast<B*>(this));
    return true;
  }
  // IID_IDispatch goes to the dual the class names, else to the first dual listed.
  IDispatch* dispatchPointer() {
    if constexpr (requires { typename Derived::DispatchVia; }) {
      using V = typename Derived::DispatchVia;
      return static_cast<IDispatch*>(static_cast<V*>(static_cast<Derived*>(this)));
    } else {
      IDispatch* found = nullptr;
      (void)((found = firstDispatch<Bases>()) || ...);
      return found;
    }
  }
  template <class B>
  IDispatch* firstDispatch() {
    using I = typename detail::InterfaceOf<B>::type;
    if constexpr (std::is_base_of_v<IDispatch, I>)
      return static_cast<IDispatch*>(static_cast<I*>(static_cast<B*>(this)));
    else
      return nullptr;
  }

  std::atomic<ULONG> refs_{1};
};

}  // namespace platform::com
