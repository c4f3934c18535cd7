// VZProperties: the E-to-J settings object. It holds one engine preferences object whose image
// the registry keeps, and offers the settings front ends care about as typed properties.
#pragma once

#include <string>
#include <vector>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/property_pages.h"
#include "settings/vz/vz_properties_itf.h"

namespace vzsettings {

ServerModule& vzsettingsModule();

class VZProperties final : public ComObject<VZProperties, DualImpl<IVZProperties>, ISpecifyPropertyPages,
                                            SupportErrorInfoFor<IVZProperties>, ApartmentBound> {
 public:
  static ServerModule& module() { return vzsettingsModule(); }

  // Fetches the engine's defaults; throws HResultError when the engine cannot give them.
  VZProperties();

  HRESULT SetPreferences(IUnknown* pUnk) override;
  HRESULT get_Politeness(int32_t* pVal) override;
  HRESULT put_Politeness(int32_t newVal) override;
  HRESULT get_Speed(int32_t* pVal) override;
  HRESULT put_Speed(int32_t newVal) override;
  HRESULT get_DictionariesArray(VARIANT* pVal) override;
  HRESULT put_DictionariesArray(VARIANT newVal) override;
  HRESULT get_TechDicts(int32_t nPos, BSTR* pVal) override;
  HRESULT put_TechDicts(int32_t nPos, BSTR newVal) override;
  HRESULT get_SystemDictionary(BSTR* pVal) override;
  HRESULT put_SystemDictionary(BSTR newVal) override;
  HRESULT get_UserDictionary(BSTR* pVal) override;
  HRESULT put_UserDictionary(BSTR newVal) override;

  HRESULT GetPages(CAUUID* pages) override;

 private:
  // Reads the stored image into the held values (the engine's defaults stand in, unsaved, for
  // an image that cannot be read).
  HRESULT Reload();
  // A setter on an object that has not read the store yet reads it first, so that it changes
  // only its own value in the saved image.
  HRESULT EnsureLoaded();
  HRESULT ReadHeldValues();
  HRESULT SetPreference(const std::string& tag, const std::string& value);
  HRESULT WriteDictionaries();
  HRESULT Save();
  // Runs a setter's write-and-save step; a failure is reported under the setter's name.
  template <class F>
  HRESULT WriteThenSave(const char* method, F&& write);

  ComPtr<ej::ITranslationPreferences> prefs_;
  bool loaded_ = false;
  int32_t politeness_ = Dearu;
  int32_t speed_ = Balanced;
  std::string systemPath_, userPath_;
  std::vector<std::string> techPaths_;
};

// The engine's default preferences, from the engine object named by its ProgID.
HRESULT EngineDefaultPreferences(ComPtr<ej::ITranslationPreferences>* out);

}  // namespace vzsettings
