// The entry points of the vzwebconv library: class object, unload check, registration.
#include "codeconv/com/kanji_code_convert.h"
#include "platform/com/inproc_server.h"

using namespace platform::com;

namespace {

// One table feeds class lookup, registration and removal, so the three agree on ids and names. A
// further class needs an entry here.
const InprocClass kClasses[] = {
    {{quorel_itf::CLSID_KanjiCodeConvert, quorel_itf::kKanjiCodeConvertProgId,
      quorel_itf::kKanjiCodeConvertVersionedProgId, "KanjiCodeConvert Class", "", false, "Both"},
     &classFactoryOf<codeconv::KanjiCodeConvert>},
};

// The component keys other programs look the service up by.
constexpr const char* kComponentKeys[] = {
    "Software\\Quorel\\Component\\ZorvVzwebconv.Version",
    "Software\\Tessarine\\Component\\ZorvVzwebconv.Version",
};

}  // namespace

// Default visibility keeps the entry point exported, even when the library is built with hidden
// symbols, so that a loader can find it by name.
extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid,
                                                                            void** ppv) {
  return serverGetClassObject(kClasses, clsid, riid, ppv);
}

// Asks the same module object that the class returns from Module(), so both must refer to one
// instance.
extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return serverCanUnloadNow(codeconv::KanjiCodeConvert::Module());
}

// The function's own address is a point inside this library, which tells the module apart from the
// program that loaded it.
extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  return serverRegister(kClasses, kComponentKeys, reinterpret_cast<const void*>(&DllRegisterServer));
}

// Takes the same two tables as registration, so a key added there is also covered on removal.
extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  return serverUnregister(kClasses, kComponentKeys);
}
