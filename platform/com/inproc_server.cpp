#include "platform/com/inproc_server.h"

namespace platform::com {

namespace reg = platform::registry;

HRESULT serverGetClassObject(std::span<const InprocClass> classes, REFCLSID clsid, REFIID riid,
                             void** ppv) noexcept {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  return guarded([&] {
    for (const InprocClass& c : classes) {
      if (c.registration.clsid == clsid) return c.makeClassObject(riid, ppv);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
  });
}

HRESULT serverCanUnloadNow(const ServerModule& module) noexcept {
  return module.lockCount() == 0 ? S_OK : S_FALSE;
}

HRESULT serverRegister(std::span<const InprocClass> classes, std::span<const char* const> componentKeys,
                       const void* addressInLibrary) noexcept {
  return guarded([&] {
    const std::string path = modulePathOf(addressInLibrary);
    HRESULT hr = S_OK;
    for (const InprocClass& c : classes) {
      if (SUCCEEDED(hr)) hr = registerClass(c.registration, path);
    }
    for (const char* key : componentKeys) {
      if (SUCCEEDED(hr)) hr = replaceKeyEmpty(reg::HKEY_CLASSES_ROOT, key);
    }
    return hr;
  });
}

HRESULT serverUnregister(std::span<const InprocClass> classes,
                         std::span<const char* const> componentKeys) noexcept {
  return guarded([&] {
    for (const char* key : componentKeys) deleteKeyTree(reg::HKEY_CLASSES_ROOT, key);
    HRESULT hr = S_OK;
    for (const InprocClass& c : classes) {
      const HRESULT one = unregisterClass(c.registration);
      if (SUCCEEDED(hr)) hr = one;
    }
    return hr;
  });
}

}  // namespace platform::com
