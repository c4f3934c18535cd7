// VZDictionary: the lookup object. It links the dictionaries the E-to-J settings name into the
// process-wide set, searches them and renders the details of a hit.
#pragma once

#include <string>
#include <vector>

#include "lexicon/vz_dictionary_itf.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "settings/vz/vz_properties_itf.h"

namespace vzlexicon {

ServerModule& vzlexiconModule();

class VZDictionary final : public ComObject<VZDictionary, DualImpl<IVZDictionary>,
                                            SupportErrorInfoFor<IVZDictionary>, ApartmentBound> {
 public:
  static ServerModule& module() { return vzlexiconModule(); }

  // Creates the settings object; throws HResultError when it cannot.
  VZDictionary();

  HRESULT OpenDictionaries(int32_t* nCount) override;
  HRESULT CloseDictionaries() override;
  HRESULT GetOpenDictionaryInfo(int32_t nPos, BSTR* bstrPath, int32_t* nType) override;
  HRESULT SearchEntryListSet(BSTR bstrEntry, int32_t nMax, int32_t bMatch, int32_t* nFound) override;
  HRESULT GetDictEntry(BSTR* bstrEntry, int16_t* nDictNo) override;
  HRESULT GetDetail(int32_t nIndex, BSTR* bstrDetail, int16_t* nDictNo) override;
  HRESULT SearchMatch(BSTR bstrQuery, BSTR* bstrDetail, int16_t* nDictNo) override;

 private:
  HRESULT LinkDictionaries();

  struct DictionaryRecord {
    std::string path;
    int32_t type;
  };

  ComPtr<vzsettings::IVZProperties> settings_;
  std::vector<DictionaryRecord> records_;
};

// The longest detail text a client receives, in bytes.
inline constexpr size_t kDetailCapacity = 32767;

}  // namespace vzlexicon
