// The five classes of the J-to-E engine server: identities, the interfaces each answers (in
// interface-map order; the first answers IUnknown), the dual that serves IDispatch, and their
// registry entries. The classes' behaviour is built elsewhere; this is what clients rely on.
#pragma once

#include <span>

#include "platform/com/registration.h"

namespace tzcore {

using namespace platform::com;

inline constexpr GUID LIBID_TZCORELib = guid("{E0C25BF1-3010-11D2-B245-006097781018}");
inline constexpr GUID APPID_tzcore = guid("{C476F905-2DC2-11D2-B240-006097781018}");

inline constexpr CLSID CLSID_TZTranslationEngine = guid("{E0C25BF4-3010-11D2-B245-006097781018}");
inline constexpr CLSID CLSID_TZTranslationPreferences = guid("{E0C25BF6-3010-11D2-B245-006097781018}");
inline constexpr CLSID CLSID_TZTranslationDictionaries = guid("{E0C25BF8-3010-11D2-B245-006097781018}");
inline constexpr CLSID CLSID_tzcoreVersion = guid("{D47B4D53-3292-11D2-B252-006097781018}");
inline constexpr CLSID CLSID_TZAsyncTranslation = guid("{35D7C343-6967-11D2-B2EF-006097781018}");

inline constexpr const char16_t* kEngineProgId = u"ZorvTzcore.TranslationEngine";
inline constexpr const char16_t* kPreferencesProgId = u"ZorvTzcore.TranslationPreferences";
inline constexpr const char16_t* kDictionariesProgId = u"ZorvTzcore.TranslationDictionaries";
inline constexpr const char16_t* kVersionProgId = u"ZorvTzcore.Version";
inline constexpr const char16_t* kAsyncProgId = u"tzcore.AsyncTranslation";

struct TzClass {
  const char* name;
  CLSID clsid;
  std::span<const IID* const> interfaces;  // besides IUnknown, in interface-map order
  const IID* dispatchVia;                  // the dual that answers IID_IDispatch
  const ClassRegistration* registration;
};

// In the order of the server's object map.
std::span<const TzClass> tzcoreClasses();
const TzClass* findTzcoreClass(const CLSID& clsid);

// The server's type library: its four interfaces and IZorvVersion.
const TypeLibrary& tzcoreTypeLibrary();

}  // namespace tzcore
