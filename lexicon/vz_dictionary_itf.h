// IVZDictionary: the dictionary lookup service's automation interface, and the identities of
// the vzlexicon classes.
#pragma once

#include "platform/com/dispatch.h"

namespace vzlexicon {

using namespace platform::com;

// The class ids are written into the registry and compiled into clients, so a changed value would
// cut off existing ones.
inline constexpr CLSID CLSID_VZDictionary = guid("{FACDFBA4-31AE-11D2-B245-006008C3D39C}");
inline constexpr CLSID CLSID_EJDictVersion = guid("{FACDFBAA-31AE-11D2-B245-006008C3D39C}");
inline constexpr const char* kVZDictionaryProgId = "ZorvVzlexicon.TranslationDictionaries";
// Besides naming the class at registration, this is the source name that failing dictionary calls
// report in their error information.
inline constexpr const char* kVZDictionaryVersionedProgId = "ZorvVzlexicon.TranslationDictionaries.1";

// The kind of an opened dictionary as clients see it.
enum TypeDictFile : int32_t { sysDictFile = 0, usrDictFile = 1, unKnown = 2, techDictFile = 3 };

// The order of the methods is the binary layout that compiled clients call through, and the
// numbers beside them match the dispatch ids in the descriptor. Inserting or moving a method
// breaks both kinds of caller.
struct IVZDictionary : IDispatch {
  static constexpr IID iid = guid("{FACDFBA3-31AE-11D2-B245-006008C3D39C}");
  static const desc::Interface& descriptor();
  virtual HRESULT OpenDictionaries(int32_t* nCount) = 0;                                                  // 1
  virtual HRESULT CloseDictionaries() = 0;                                                                // 2
  // Positions start at 0 and end one below the count OpenDictionaries returned.
  virtual HRESULT GetOpenDictionaryInfo(int32_t nPos, BSTR* bstrPath, int32_t* nType) = 0;                // 3
  virtual HRESULT SearchEntryListSet(BSTR bstrEntry, int32_t nMax, int32_t bMatch, int32_t* nFound) = 0;  // 4
  virtual HRESULT GetDictEntry(BSTR* bstrEntry, int16_t* nDictNo) = 0;                                    // 5
  virtual HRESULT GetDetail(int32_t nIndex, BSTR* bstrDetail, int16_t* nDictNo) = 0;                      // 6
  virtual HRESULT SearchMatch(BSTR bstrQuery, BSTR* bstrDetail, int16_t* nDictNo) = 0;                    // 7
};

}  // namespace vzlexicon
