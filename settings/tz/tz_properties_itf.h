// ITZProperties: the J-to-E settings object's automation interface, and the identities of the
// tzsettings classes.
#pragma once

#include "platform/com/dispatch.h"

namespace tzsettings {

using namespace platform::com;

// The registration table of the library uses these four identifiers; registered clients find a
// class by its number, so one already in use must not change.
inline constexpr CLSID CLSID_TZProperties = guid("{6BED9603-3012-11D2-B245-006097781018}");
// GetPages returns this identifier and the next, so each must match the row that registers its
// page.
inline constexpr CLSID CLSID_TZTranslatePreferencePage = guid("{6BED9604-3012-11D2-B245-006097781018}");
inline constexpr CLSID CLSID_TZDictionarySelectionPage = guid("{6BED9605-3012-11D2-B245-006097781018}");
inline constexpr CLSID CLSID_tzsettingsVersion = guid("{5CAF5633-3296-11D2-B252-006097781018}");

// Dispatch identifiers are 1 to 11 in the order of the members.
struct ITZProperties : IDispatch {
  static constexpr IID iid = guid("{6BED9602-3012-11D2-B245-006097781018}");
  static const desc::Interface& descriptor();
  // The order of the virtual functions is part of the binary interface: a client that calls
  // through the vtable finds them by position, so a member inserted or moved here breaks clients
  // already built.
  virtual HRESULT get_Syugo(int16_t* pVal) = 0;
  virtual HRESULT put_Syugo(int16_t newVal) = 0;
  virtual HRESULT get_Kansi(int16_t* pVal) = 0;
  virtual HRESULT put_Kansi(int16_t newVal) = 0;
  virtual HRESULT get_Ukemi(int16_t* pVal) = 0;
  virtual HRESULT put_Ukemi(int16_t newVal) = 0;
  virtual HRESULT get_SD1Path(BSTR* pVal) = 0;
  virtual HRESULT put_SD1Path(BSTR newVal) = 0;
  virtual HRESULT get_SD2Path(BSTR* pVal) = 0;
  virtual HRESULT put_SD2Path(BSTR newVal) = 0;
  // In TZProperties the methods from here on touch the registry; the accessors above work on
  // memory.
  virtual HRESULT LoadTransProperties() = 0;
  virtual HRESULT SaveTransProperties() = 0;
  virtual HRESULT LoadDictProperties() = 0;
  virtual HRESULT SaveDictProperties() = 0;
  virtual HRESULT LoadProperties() = 0;
  virtual HRESULT SaveProperties() = 0;
};

}  // namespace tzsettings
