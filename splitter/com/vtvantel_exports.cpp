// The entry points of the vtvantel library: class objects, unload check, registration.
#include "platform/com/inproc_server.h"
#include "splitter/com/vantel_objects.h"

using namespace platform::com;

namespace {

// Class creation and registration both work from these rows, so a new class needs a row with its
// factory here. The "Apartment" model has to agree with the ApartmentBound base of the classes.
const InprocClass kClasses[] = {
    {{quorel_itf::CLSID_VantelInterface, quorel_itf::kVantelProgId, "ZorvVtvantel.Application.1",
      "VantelInterface Class", "", false, "Apartment"},
     &classFactoryOf<splitter::VantelInterface>},
    {{quorel_itf::CLSID_VantelInterface2, quorel_itf::kVantel2ProgId, "ZorvVtvantel2.Application.1",
      "VantelInterface2 Class", "", false, "Apartment"},
     &classFactoryOf<splitter::VantelInterface2>},
};

// The component keys of the second class; they carry no Info subkeys.
constexpr const char* kComponentKeys[] = {
    "Software\\Quorel\\Component\\ZorvVtvantel2.Application",
    "Software\\Tessarine\\Component\\ZorvVtvantel2.Application",
};

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid,
                                                                            void** ppv) {
  return serverGetClassObject(kClasses, clsid, riid, ppv);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  // Both classes name this same module in module(), so the answer covers objects of either one.
  return serverCanUnloadNow(splitter::vtvantelModule());
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  // The function's own address identifies this library, so that the registered path can be that of
  // its file.
  return serverRegister(kClasses, kComponentKeys, reinterpret_cast<const void*>(&DllRegisterServer));
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  // Takes the same two tables as registration, so what is added to them is covered on both sides.
  return serverUnregister(kClasses, kComponentKeys);
}
