// The entry points of the vzwebconv library: class object, unload check, registration.
#include "codeconv/com/kanji_code_convert.h"
#include "platform/com/class_factory.h"
#include "platform/com/registration.h"

using namespace platform::com;
namespace reg = platform::registry;

namespace {

const ClassRegistration& kanjiCodeConvertClass() {
  static const ClassRegistration c{quorel_itf::CLSID_KanjiCodeConvert,
                                   quorel_itf::kKanjiCodeConvertProgId,
                                   quorel_itf::kKanjiCodeConvertVersionedProgId,
                                   "KanjiCodeConvert Class",
                                   "",
                                   false,
                                   "Both"};
  return c;
}

// The component keys other programs look the service up by.
constexpr const char* kComponentKeys[] = {
    "Software\\Quorel\\Component\\ZorvVzwebconv.Version",
    "Software\\Tessarine\\Component\\ZorvVzwebconv.Version",
};

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (clsid != quorel_itf::CLSID_KanjiCodeConvert) return CLASS_E_CLASSNOTAVAILABLE;
  return guarded([&] {
    auto factory = ClassFactory<codeconv::KanjiCodeConvert>::create();
    return factory->QueryInterface(riid, ppv);
  });
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return codeconv::KanjiCodeConvert::module().lockCount() == 0 ? S_OK : S_FALSE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  return guarded([] {
    const std::string path = modulePathOf(reinterpret_cast<const void*>(&DllRegisterServer));
    HRESULT hr = registerClass(kanjiCodeConvertClass(), path);
    for (const char* key : kComponentKeys) {
      if (SUCCEEDED(hr)) hr = replaceKeyEmpty(reg::HKEY_CLASSES_ROOT, key);
    }
    return hr;
  });
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  return guarded([] {
    for (const char* key : kComponentKeys) deleteKeyTree(reg::HKEY_CLASSES_ROOT, key);
    return unregisterClass(kanjiCodeConvertClass());
  });
}
