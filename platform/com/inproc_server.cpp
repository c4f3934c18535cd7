/*
 * Serves a library's exported entry points from the class table the caller passes in. Lookup,
 * registration and unregistration walk that table inside guarded. Registration stops at the first
 * failure, while unregistration carries on and remembers it. The only state kept here is the set
 * of registrars that have already run.
 */
#include "platform/com/inproc_server.h"

#include <dlfcn.h>

#include <mutex>
#include <set>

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

// The lock is held while the registrar runs, so a second thread waits and then finds it done. The
// registrar must not call back into this function: the mutex is not recursive.
void registerServerInterfaces(void (*registrar)(), const void* addressInLibrary) noexcept {
  static std::mutex m;
  static std::set<void (*)()> done;
  std::lock_guard l(m);
  if (done.count(registrar)) return;
  Dl_info info{};
  if (!dladdr(addressInLibrary, &info) || !info.dli_fname) return;
  // The library stays mapped whatever CoFreeUnusedLibraries decides later.
  if (!dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) return;
  // A registrar that throws is not recorded in done, so a later call runs it again.
  try {
    registrar();
    done.insert(registrar);
  } catch (...) {
  }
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
      // After a failure the remaining rounds do nothing; classes registered earlier are not rolled
      // back here.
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
      // Only the first failure is kept: success, failure A, failure B returns A.
      if (SUCCEEDED(hr)) hr = one;
    }
    return hr;
  });
}

}  // namespace platform::com
