// TZTranslationPreferences (the engine library's settings read and set directly) and
// TZTranslationDictionaries (looking words up, the library's dictionary tools, the specialist
// dictionaries).
#pragma once

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "tzcore/contract/tz_interfaces.h"

namespace tzcore {

// Keeps no settings of its own: each call goes to the engine library through the shared binding,
// so objects of this class see each other's changes.
class TZTranslationPreferences final
    : public ComObject<TZTranslationPreferences, DualImpl<ITZTranslationPreferences>,
                       SupportErrorInfoFor<ITZTranslationPreferences>, ApartmentBound> {
 public:
  // Fails when the library gives no record; a null out gives E_POINTER.
  HRESULT GetPreferences(int16_t* Syugo, int16_t* Kansi, int16_t* Ukemi) override;
  HRESULT GetPreferencesEx(int16_t* Syugo, int16_t* Kansi, int16_t* Ukemi, int16_t* Uj_flag,
                           int16_t* Uj_active, int16_t* Tk_flag, int16_t* Trans_time) override;
  // Also resets the four settings it does not take to their fixed values.
  HRESULT SetPreferences(int16_t Syugo, int16_t Kansi, int16_t Ukemi) override;
  HRESULT SetPreferencesEx(int16_t Syugo, int16_t Kansi, int16_t Ukemi, int16_t Uj_flag, int16_t Uj_active,
                           int16_t Tk_flag, int16_t Trans_time) override;
};

// Has no reading position of its own: the lookup belongs to the server, so a search through one
// object restarts the reading for the others.
class TZTranslationDictionaries final
    : public ComObject<TZTranslationDictionaries, DualImpl<ITZTranslationDictionaries>,
                       SupportErrorInfoFor<ITZTranslationDictionaries>, ApartmentBound> {
 public:
  // S_OK when there are hits to read, S_FALSE when there are none.
  HRESULT FindDictionaryEntry(BSTR Word, LONG Flag) override;
  // Null outs are allowed and skipped.
  HRESULT NextDictionaryEntry(BSTR* Midasi, BSTR* Jisyo, BSTR* Hinsi, BSTR* Eigotachi) override;
  HRESULT UserDictionaryEditor() override;
  HRESULT TeikeiDictionaryEditor() override;
  HRESULT SenmonDictionarySelector() override;
  HRESULT SetSenmonDictionary(int16_t No, BSTR Path) override;
  HRESULT ResetSenmonDictionary(int16_t No) override;
  HRESULT GetSenmonDictionaryPath(int16_t No, BSTR* Path) override;
};

}  // namespace tzcore
