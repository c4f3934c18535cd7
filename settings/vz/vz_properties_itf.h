// IVZProperties: the E-to-J settings object's automation interface, its enumerations and the
// identities of the vzsettings classes.
#pragma once

#include "platform/com/dispatch.h"

namespace vzsettings {

using namespace platform::com;

// These identities are how clients and the registry find the classes. The class table in the
// exports file pairs each with its factory, so a new class needs an entry there too.
inline constexpr CLSID CLSID_VZProperties = guid("{6B645A30-3316-11D2-B248-006008C3D39C}");
inline constexpr CLSID CLSID_VZTranslationPage = guid("{6B645A31-3316-11D2-B248-006008C3D39C}");
inline constexpr CLSID CLSID_VZDictionaryPage = guid("{6B645A32-3316-11D2-B248-006008C3D39C}");
inline constexpr CLSID CLSID_vzsettingsVersion = guid("{6B645A34-3316-11D2-B248-006008C3D39C}");
// The name without a version; the class table registers it together with the form that ends in
// ".1".
inline constexpr const char* kVZPropertiesProgId = "ZorvVzsettings.Properties";

// The values double as the control ids of the translation page's radio buttons, so a click on
// button 1001 stores Desu without any mapping.
enum EJPoliteness : int32_t { Dearu = 1000, Desu = 1001, Da = 1002 };
// The values are also slider positions: the page uses Fastest and Best as the ends of its range,
// so they must stay consecutive.
enum EJSpeed : int32_t { Fastest = 0, Faster = 1, Balanced = 2, Better = 3, Best = 4 };

// Callers that use the interface directly depend on the order of these functions, so inserting or
// moving one breaks clients already built against it.
struct IVZProperties : IDispatch {
  static constexpr IID iid = guid("{6B645A2F-3316-11D2-B248-006008C3D39C}");
  static const desc::Interface& descriptor();
  virtual HRESULT SetPreferences(IUnknown* pUnk) = 0;            // 0
  virtual HRESULT get_Politeness(int32_t* pVal) = 0;             // 1
  virtual HRESULT put_Politeness(int32_t newVal) = 0;            // 1
  virtual HRESULT get_Speed(int32_t* pVal) = 0;                  // 2
  virtual HRESULT put_Speed(int32_t newVal) = 0;                 // 2
  virtual HRESULT get_DictionariesArray(VARIANT* pVal) = 0;      // 3
  virtual HRESULT put_DictionariesArray(VARIANT newVal) = 0;     // 3
  virtual HRESULT get_TechDicts(int32_t nPos, BSTR* pVal) = 0;   // 4
  virtual HRESULT put_TechDicts(int32_t nPos, BSTR newVal) = 0;  // 4
  virtual HRESULT get_SystemDictionary(BSTR* pVal) = 0;          // 5
  virtual HRESULT put_SystemDictionary(BSTR newVal) = 0;         // 5
  virtual HRESULT get_UserDictionary(BSTR* pVal) = 0;            // 6
  virtual HRESULT put_UserDictionary(BSTR newVal) = 0;           // 6
};

}  // namespace vzsettings
