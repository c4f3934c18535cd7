// The four entry points every in-process server library exports, written once: a server lists
// its classes and component keys and forwards DllGetClassObject, DllCanUnloadNow,
// DllRegisterServer and DllUnregisterServer to the functions here.
#pragma once

#include <span>

#include "platform/com/class_factory.h"
#include "platform/com/registration.h"
#include "platform/com/server_module.h"

namespace platform::com {

// Makes the class object of one class and asks it for `riid`.
using ClassObjectMaker = HRESULT (*)(REFIID riid, void** ppv);

// The class object of a ComObject class T: a fresh ClassFactory<T>.
template <class T>
HRESULT classFactoryOf(REFIID riid, void** ppv) {
  return ClassFactory<T>::create()->QueryInterface(riid, ppv);
}

// One class of a server library: its registry entries and how its class object is made.
struct InprocClass {
  ClassRegistration registration;
  ClassObjectMaker makeClassObject;
};

// DllGetClassObject: E_POINTER without ppv; otherwise *ppv is cleared and the class object of
// the class listed for `clsid` is asked for `riid`; CLASS_E_CLASSNOTAVAILABLE for any other
// class. Exceptions become HRESULTs.
HRESULT serverGetClassObject(std::span<const InprocClass> classes, REFCLSID clsid, REFIID riid,
                             void** ppv) noexcept;

// For a server library whose objects call interfaces of another program across processes (the
// settings and lookup libraries call vzcore): runs `registrar`, which registers those
// interfaces' descriptors and proxies, once, and keeps the library loaded for the rest of the
// process, since the tables then point into its code. `addressInLibrary` as for serverRegister.
void registerServerInterfaces(void (*registrar)(), const void* addressInLibrary) noexcept;

// DllCanUnloadNow: S_OK once no object of the library's module lives and no client holds a lock.
HRESULT serverCanUnloadNow(const ServerModule& module) noexcept;

// DllRegisterServer: registers the classes in order, then replaces each component key (under
// the classes root) with an empty one; stops at the first failure and returns it. The library
// registered is the one containing `addressInLibrary` (pass the address of the library's own
// DllRegisterServer).
HRESULT serverRegister(std::span<const InprocClass> classes, std::span<const char* const> componentKeys,
                       const void* addressInLibrary) noexcept;

// DllUnregisterServer: the reverse: deletes the component keys, then unregisters every class
// even after a failure; returns the first failure, else S_OK.
HRESULT serverUnregister(std::span<const InprocClass> classes,
                         std::span<const char* const> componentKeys) noexcept;

}  // namespace platform::com
