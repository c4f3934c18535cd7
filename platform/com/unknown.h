// IUnknown and the smart pointer that holds one reference to it.
#pragma once

#include <atomic>
#include <utility>

#include "platform/com/guid.h"
#include "platform/com/types.h"

namespace platform::com {

struct IUnknown {
  static constexpr IID iid = guid("{00000000-0000-0000-C000-000000000046}");
  // Derived interfaces inherit these three as their first virtual functions, so changing the order
  // changes the vtable layout that callers are compiled against.
  virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  // Objects die through Release only.
  ~IUnknown() = default;
};

template <class T>
constexpr const IID& iid_of() {
  // An interface that declares no iid of its own inherits its base's, and a query for it would
  // then ask for the base interface.
  return T::iid;
}

// Owns one reference. Null by default; copying adds a reference, moving transfers it.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Adds a reference of its own; a pointer whose reference the caller already owns goes through
  // adopt(), or that reference leaks.
  ComPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
  ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~ComPtr() { reset(); }
  ComPtr& operator=(const ComPtr& o) {
    // The temporary takes its reference before the old one is released at the end of the
    // statement, so self-assignment is harmless.
    ComPtr(o).swap(*this);
    return *this;
  }
  ComPtr& operator=(ComPtr&& o) noexcept {
    ComPtr(std::move(o)).swap(*this);
    return *this;
  }
  ComPtr& operator=(std::nullptr_t) {
    reset();
    return *this;
  }

  // Takes over a reference the caller already owns.
  static ComPtr adopt(T* p) {
    ComPtr r;
    r.p_ = p;
    return r;
  }
  T* detach() { return std::exchange(p_, nullptr); }
  void reset() {
    // p_ is null before Release runs, so code that a dying object calls back into finds this
    // pointer empty and can't release it twice.
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  void swap(ComPtr& o) noexcept { std::swap(p_, o.p_); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For out-parameters: releases what is held and gives the slot.
  T** put() {
    reset();
    return &p_;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

  template <class U>
  ComPtr<U> as() const {
    ComPtr<U> r;
    // The reference QueryInterface hands out lands directly in r. The result code is dropped, so
    // failure shows only as a null pointer; queryTo() keeps the code.
    if (p_) p_->QueryInterface(iid_of<U>(), r.putVoid());
    return r;
  }
  template <class U>
  HRESULT queryTo(U** out) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!p_) return E_POINTER;
    return p_->QueryInterface(iid_of<U>(), reinterpret_cast<void**>(out));
  }

  // Compares addresses, not COM identity: two interfaces of one object can differ here, and
  // identity needs both queried for IUnknown.
  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

struct IClassFactory : IUnknown {
  static constexpr IID iid = guid("{00000001-0000-0000-C000-000000000046}");
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;
};

struct ISupportErrorInfo : IUnknown {
  static constexpr IID iid = guid("{DF0B3D60-548F-101B-8E65-08002B2BD119}");
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;
};

}  // namespace platform::com
