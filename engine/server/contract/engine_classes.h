// The nine classes of the engine server: identities, the interfaces each answers (in the order
// of its interface map; the first answers IUnknown), which dual serves IDispatch, which
// interface has error information, and the registry entries of the four registered ones. The
// classes' behaviour is built elsewhere; this is what every implementation must match.
#pragma once

#include <span>
#include <string>

#include "platform/com/registration.h"

namespace ej {

using namespace platform::com;

inline constexpr GUID LIBID_VZTranslationEngineLib = guid("{1E275CE0-3296-11D2-B247-006008C3D39C}");
inline constexpr GUID APPID_vzcore = guid("{C4AC3F2B-3022-11D2-B243-006008C3D39C}");

inline constexpr CLSID CLSID_TranslationPreferences = guid("{614712B1-3287-11D2-B246-006008C3D39C}");
inline constexpr CLSID CLSID_TranslationEngine = guid("{614712B2-3287-11D2-B246-006008C3D39C}");
inline constexpr CLSID CLSID_BackgroundTranslation = guid("{614712B3-3287-11D2-B246-006008C3D39C}");
inline constexpr CLSID CLSID_EJEngineVersion = guid("{C4AC3F2A-3022-11D2-B243-006008C3D39C}");
inline constexpr CLSID CLSID_TranslationEngineProgress = guid("{63E4E4E7-B19D-11D1-A563-006097780F96}");
inline constexpr CLSID CLSID_MemoryTranslationSource = guid("{63E4E4E8-B19D-11D1-A563-006097780F96}");
inline constexpr CLSID CLSID_MemoryTranslationSink = guid("{63E4E4E9-B19D-11D1-A563-006097780F96}");
inline constexpr CLSID CLSID_VBProxyTranslationSource = guid("{63E4E4EA-B19D-11D1-A563-006097780F96}");
inline constexpr CLSID CLSID_VBProxyTranslationSink = guid("{63E4E4EB-B19D-11D1-A563-006097780F96}");

struct ClassContract {
  const char* name;
  CLSID clsid;
  std::span<const IID* const> interfaces;  // besides IUnknown, in interface-map order
  const IID* dispatchVia;                  // the dual that answers IID_IDispatch
  const IID* errorInfoFor;                 // null: ISupportErrorInfo is not answered
  bool hidden;                             // made by the engine only
  const ClassRegistration* registration;   // null: no registry entries
};

// In the order of the server's object map.
std::span<const ClassContract> engineClasses();
const ClassContract* findEngineClass(const CLSID& clsid);

// The engine's type library: every interface of the family except ITranslationError, and a
// copy of IZorvVersion.
const TypeLibrary& engineTypeLibrary();

}  // namespace ej
