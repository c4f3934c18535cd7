// The entry points of the vzsettings library: class objects, unload check, registration.
#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/inproc_server.h"
#include "settings/vz/vz_dictionary_page.h"
#include "settings/vz/vz_properties.h"
#include "settings/vz/vz_translate_page.h"
#include "shell/version/version_record.h"
#include "shell/version/zorv_version.h"

ZORV_VERSION_RECORD(vzsettingsVersionRecord, "041103a4", "1, 0, 0, 1", "英和翻訳エンジン 翻訳設定モジュール",
                    "vzsettings.dll");

using namespace platform::com;

namespace {

// Ties the shared version class to this library: anchor() points to the record defined above, and
// module() names the same module that VZProperties and the translation page use.
struct VzsettingsVersionTag {
  static const void* anchor() { return vzsettingsVersionRecord; }
  static ServerModule& module() { return vzsettings::vzsettingsModule(); }
};
using VzsettingsVersion = shell::version::ModuleVersionClass<VzsettingsVersionTag>;

// The settings object and the two property pages it names (pages have no versioned ProgID).
const InprocClass kClasses[] = {
    {{vzsettings::CLSID_VZProperties, vzsettings::kVZPropertiesProgId, "ZorvVzsettings.Properties.1",
      "VZProperties Class", "", false, "Apartment"},
     &classFactoryOf<vzsettings::VZProperties>},
    {{vzsettings::CLSID_VZTranslationPage, "ZorvVzsettings.TranslatePreferencePage", "",
      "VZTranslatePreferencePage Class", "", false, "Apartment"},
     &classFactoryOf<vzsettings::VZTranslatePreferencePage>},
    {{vzsettings::CLSID_VZDictionaryPage, "ZorvVzsettings.DictionarySelectionPage", "",
      "VZDictionarySelectionPage Class", "", false, "Apartment"},
     &classFactoryOf<vzsettings::VZDictionarySelectionPage>},
    {{vzsettings::CLSID_vzsettingsVersion, "ZorvVzsettings.Version", "ZorvVzsettings.Version.1",
      "vzsettingsVersion Class", "", false, "Apartment"},
     &classFactoryOf<VzsettingsVersion>},
};

// Registration and unregistration are both given this list, so a key added here is covered by
// both.
constexpr const char* kComponentKeys[] = {
    "Software\\Quorel\\Component\\ZorvVzsettings.Version",
    "Software\\Tessarine\\Component\\ZorvVzsettings.Version",
};

}  // namespace

// COM looks these entry points up by name, which is why they have C linkage and default
// visibility. The engine's interfaces are registered before a class object is handed out, so they
// are known by the time a client can create an object that needs them.
extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid,
                                                                            void** ppv) {
  // Its objects call vzcore, which runs in a process of its own.
  registerServerInterfaces(&ej::registerEngineInterfaces, reinterpret_cast<const void*>(&DllGetClassObject));
  // Uses the same class table as registration, so one new row there makes a class both registered
  // and creatable.
  return serverGetClassObject(kClasses, clsid, riid, ppv);
}

// By COM's rules S_OK lets the library be unloaded and S_FALSE keeps it. The answer rests on
// vzsettingsModule() alone, so a class added to this library must name that module, or its live
// objects would not be taken into account.
extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return serverCanUnloadNow(vzsettings::vzsettingsModule());
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  return serverRegister(kClasses, kComponentKeys, reinterpret_cast<const void*>(&DllRegisterServer));
}

// Takes the same two tables as DllRegisterServer; a row removed from them is no longer known here,
// so older registrations of it would stay behind.
extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  return serverUnregister(kClasses, kComponentKeys);
}
