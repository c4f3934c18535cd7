// The entry points of the vtvantel library: class objects, unload check, registration.
#include "platform/com/class_factory.h"
#include "platform/com/registration.h"
#include "splitter/com/vantel_objects.h"

using namespace platform::com;
namespace reg = platform::registry;

namespace {

const ClassRegistration kClasses[] = {
    {quorel_itf::CLSID_VantelInterface, quorel_itf::kVantelProgId, "ZorvVtvantel.Application.1",
     "VantelInterface Class", "", false, "Apartment"},
    {quorel_itf::CLSID_VantelInterface2, quorel_itf::kVantel2ProgId, "ZorvVtvantel2.Application.1",
     "VantelInterface2 Class", "", false, "Apartment"},
};

// The component keys of the second class; they carry no Info subkeys.
constexpr const char* kComponentKeys[] = {
    "Software\\Quorel\\Component\\ZorvVtvantel2.Application",
    "Software\\Tessarine\\Component\\ZorvVtvantel2.Application",
};

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  return guarded([&] {
    if (clsid == quorel_itf::CLSID_VantelInterface)
      return ClassFactory<splitter::VantelInterface>::create()->QueryInterface(riid, ppv);
    if (clsid == quorel_itf::CLSID_VantelInterface2)
      return ClassFactory<splitter::VantelInterface2>::create()->QueryInterface(riid, ppv);
    return CLASS_E_CLASSNOTAVAILABLE;
  });
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return splitter::vtvantelModule().lockCount() == 0 ? S_OK : S_FALSE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  return guarded([] {
    const std::string path = modulePathOf(reinterpret_cast<const void*>(&DllRegisterServer));
    HRESULT hr = S_OK;
    for (const auto& c : kClasses) {
      if (SUCCEEDED(hr)) hr = registerClass(c, path);
    }
    for (const char* key : kComponentKeys) {
      if (SUCCEEDED(hr)) hr = replaceKeyEmpty(reg::HKEY_CLASSES_ROOT, key);
    }
    return hr;
  });
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  return guarded([] {
    for (const char* key : kComponentKeys) deleteKeyTree(reg::HKEY_CLASSES_ROOT, key);
    HRESULT hr = S_OK;
    for (const auto& c : kClasses) {
      const HRESULT one = unregisterClass(c);
      if (SUCCEEDED(hr)) hr = one;
    }
    return hr;
  });
}
