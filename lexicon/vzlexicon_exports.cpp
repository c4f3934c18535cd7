// The entry points of the vzlexicon library: class objects, unload check, registration.
#include "engine/server/contract/engine_interfaces.h"
#include "lexicon/vz_dictionary.h"
#include "platform/com/inproc_server.h"
#include "shell/version/version_record.h"
#include "shell/version/zorv_version.h"

ZORV_VERSION_RECORD(vzlexiconVersionRecord, "041103a4", "1, 0, 0, 1", "英和翻訳エンジン 辞書引きモジュール",
                    "vzlexicon.dll");

using namespace platform::com;

namespace {

// Ties the generic version class to this library: the anchor is the version record's address, and
// the module is the one VZDictionary uses, so both classes share a single ServerModule.
struct VzlexiconVersionTag {
  static const void* anchor() { return vzlexiconVersionRecord; }
  static ServerModule& module() { return vzlexicon::vzlexiconModule(); }
};
using EJDictVersion = shell::version::ModuleVersionClass<VzlexiconVersionTag>;

// One table serves class creation, registration and unregistration. A class added here is
// therefore offered and registered together, and its registry entries are covered again on
// removal.
const InprocClass kClasses[] = {
    {{vzlexicon::CLSID_VZDictionary, vzlexicon::kVZDictionaryProgId, vzlexicon::kVZDictionaryVersionedProgId,
      "VZTranslationDictionaries Class", "", false, "Apartment"},
     &classFactoryOf<vzlexicon::VZDictionary>},
    {{vzlexicon::CLSID_EJDictVersion, "ZorvVzlexicon.Version", "ZorvVzlexicon.Version.1",
      "EJDictVersion Class", "", false, "Apartment"},
     &classFactoryOf<EJDictVersion>},
};

// Passed to both registration and unregistration, so the keys written are the keys removed.
constexpr const char* kComponentKeys[] = {
    "Software\\Quorel\\Component\\ZorvVzlexicon.Version",
    "Software\\Tessarine\\Component\\ZorvVzlexicon.Version",
};

}  // namespace

// The engine interfaces are registered before any class object is handed out, because an object
// could otherwise call the engine process before its interfaces are known. The function's own
// address serves as a point inside this library.
extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid,
                                                                            void** ppv) {
  // Its objects call vzcore, which runs in a process of its own.
  registerServerInterfaces(&ej::registerEngineInterfaces, reinterpret_cast<const void*>(&DllGetClassObject));
  return serverGetClassObject(kClasses, clsid, riid, ppv);
}

// Answers from the module that both classes share.
extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return serverCanUnloadNow(vzlexicon::vzlexiconModule());
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  return serverRegister(kClasses, kComponentKeys, reinterpret_cast<const void*>(&DllRegisterServer));
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  return serverUnregister(kClasses, kComponentKeys);
}
