// A class object that makes instances of one ComObject class.
#pragma once

#include "platform/com/com_object.h"

namespace platform::com {

// T must offer `static ComPtr<T> create()`. Aggregation is refused. LockServer moves the lock
// count of T's module; the factory itself holds no lock.
template <class T>
class ClassFactory final : public ComObject<ClassFactory<T>, IClassFactory> {
 public:
  static constexpr bool kHoldsModuleLock = false;

  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return guarded([&] {
      ComPtr<T> object = T::create();
      return object->QueryInterface(riid, ppv);
    });
  }
  HRESULT LockServer(BOOL lock) override {
    if (lock)
      detail::moduleOf<T>().lock();
    else
      detail::moduleOf<T>().unlock();
    return S_OK;
  }
};

}  // namespace platform::com
