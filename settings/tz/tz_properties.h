// TZProperties: the J-to-E settings object. It holds the values in memory; the Load and Save
// methods move them between the object and the registry store.
#pragma once

#include <string>

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/property_pages.h"
#include "settings/tz/tz_preference_store.h"
#include "settings/tz/tz_properties_itf.h"

namespace tzsettings {

ServerModule& tzsettingsModule();

class TZProperties final : public ComObject<TZProperties, DualImpl<ITZProperties>, ISpecifyPropertyPages,
                                            SupportErrorInfoFor<ITZProperties>, ApartmentBound> {
 public:
  static ServerModule& module() { return tzsettingsModule(); }

  HRESULT get_Syugo(int16_t* pVal) override;
  HRESULT put_Syugo(int16_t newVal) override;
  HRESULT get_Kansi(int16_t* pVal) override;
  HRESULT put_Kansi(int16_t newVal) override;
  HRESULT get_Ukemi(int16_t* pVal) override;
  HRESULT put_Ukemi(int16_t newVal) override;
  HRESULT get_SD1Path(BSTR* pVal) override;
  HRESULT put_SD1Path(BSTR newVal) override;
  HRESULT get_SD2Path(BSTR* pVal) override;
  HRESULT put_SD2Path(BSTR newVal) override;
  HRESULT LoadTransProperties() override;
  HRESULT SaveTransProperties() override;
  HRESULT LoadDictProperties() override;
  HRESULT SaveDictProperties() override;
  HRESULT LoadProperties() override;
  HRESULT SaveProperties() override;

  HRESULT GetPages(CAUUID* pages) override;

 private:
  HRESULT PutPath(BSTR newVal, std::string* path, const char* method);

  // A new object reports 0, 0, 0 and no dictionaries until it is loaded or set.
  TranslationPreference values_;
  std::string sd1Path_, sd2Path_;
};

}  // namespace tzsettings
