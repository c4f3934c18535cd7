// The entry points of the tzsettings library: class objects, unload check, registration.
#include "platform/com/inproc_server.h"
#include "settings/tz/tz_dictionary_page.h"
#include "settings/tz/tz_properties.h"
#include "settings/tz/tz_translate_page.h"
#include "shell/version/version_record.h"
#include "shell/version/zorv_version.h"

ZORV_VERSION_RECORD(tzsettingsVersionRecord, "041103a4", "1, 0, 0, 1", "和英翻訳エンジン 翻訳設定モジュール",
                    "tzsettings.dll");

using namespace platform::com;

namespace {

// Ties the generic version class to this library: its version record and the module object that
// the other classes share.
struct TzsettingsVersionTag {
  static const void* anchor() { return tzsettingsVersionRecord; }
  static ServerModule& module() { return tzsettings::tzsettingsModule(); }
};
using TzsettingsVersion = shell::version::ModuleVersionClass<TzsettingsVersionTag>;

// One table for lookup, registration and removal: a row joins a class's identifier and names with
// the function for its factory. A new class needs a row here, or DllGetClassObject has no entry to
// find. "Apartment" asks COM to create the objects in a single-threaded apartment.
const InprocClass kClasses[] = {
    {{tzsettings::CLSID_TZProperties, "ZorvTzsettings.Properties", "ZorvTzsettings.Properties.1",
      "TZProperties Class", "", false, "Apartment"},
     &classFactoryOf<tzsettings::TZProperties>},
    {{tzsettings::CLSID_TZTranslatePreferencePage, "ZorvTzsettings.TranslatePreferencePage",
      "ZorvTzsettings.TranslatePreferencePage.1", "TZTranslatePreferencePage Class", "", false, "Apartment"},
     &classFactoryOf<tzsettings::TZTranslatePreferencePage>},
    {{tzsettings::CLSID_TZDictionarySelectionPage, "ZorvTzsettings.DictionarySelectionPage",
      "ZorvTzsettings.DictionarySelectionPage.1", "TZDictionarySelectionPage Class", "", false, "Apartment"},
     &classFactoryOf<tzsettings::TZDictionarySelectionPage>},
    {{tzsettings::CLSID_tzsettingsVersion, "ZorvTzsettings.Version", "ZorvTzsettings.Version.1",
      "tzsettingsVersion Class", "", false, "Apartment"},
     &classFactoryOf<TzsettingsVersion>},
};

// Given to both registration and removal, so that the two work on the same keys.
constexpr const char* kComponentKeys[] = {
    "Software\\Quorel\\Component\\ZorvTzsettings.Version",
    "Software\\Tessarine\\Component\\ZorvTzsettings.Version",
};

}  // namespace

// COM hosts look this function up by its plain name, hence extern "C" and default visibility, here
// and on the three below.
extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid,
                                                                            void** ppv) {
  return serverGetClassObject(kClasses, clsid, riid, ppv);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  // Asks the same module object that the settings and page classes return from module().
  return serverCanUnloadNow(tzsettings::tzsettingsModule());
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  // The function's own address gives serverRegister a point inside this library.
  return serverRegister(kClasses, kComponentKeys, reinterpret_cast<const void*>(&DllRegisterServer));
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  return serverUnregister(kClasses, kComponentKeys);
}
