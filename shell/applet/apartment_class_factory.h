// The class object of a server class whose objects live on the thread that registers it: the
// GUI thread of an applet, the main thread of a single-threaded server. Objects it makes for
// other programs are made on that thread, so their calls run there, one at a time.
#pragma once

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/server_module.h"

namespace shell {

// T must offer `static ComPtr<T> create()` and list platform::com::ApartmentBound among its
// bases. LockServer moves the program's lock count; the class object itself holds none.
template <class T>
class ApartmentClassFactory final
    : public platform::com::ComObject<ApartmentClassFactory<T>, platform::com::IClassFactory,
                                      platform::com::ApartmentBound> {
 public:
  static constexpr bool kHoldsModuleLock = false;

  platform::com::HRESULT CreateInstance(platform::com::IUnknown* outer, platform::com::REFIID riid,
                                        void** ppv) override {
    if (!ppv) return platform::com::E_POINTER;
    *ppv = nullptr;
    if (outer) return platform::com::CLASS_E_NOAGGREGATION;
    return platform::com::guarded([&] { return T::create()->QueryInterface(riid, ppv); });
  }
  platform::com::HRESULT LockServer(platform::com::BOOL lock) override {
    if (lock)
      platform::com::ServerModule::process().lock();
    else
      platform::com::ServerModule::process().unlock();
    return platform::com::S_OK;
  }
};

template <class T>
platform::com::ComPtr<platform::com::IClassFactory> MakeApartmentClassObject() {
  return platform::com::ComPtr<platform::com::IClassFactory>(ApartmentClassFactory<T>::create().get());
}

}  // namespace shell
