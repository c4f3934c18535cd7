// The ProgIDs of the four objects the J-to-E clients wrap.
#pragma once

namespace tzclient {

extern const char16_t* const kTranslationPreferencesProgId;   // "ZorvTzcore.TranslationPreferences"
extern const char16_t* const kTranslationEngineProgId;        // "ZorvTzcore.TranslationEngine"
extern const char16_t* const kTranslationDictionariesProgId;  // "ZorvTzcore.TranslationDictionaries"
extern const char16_t* const kPropertiesProgId;               // "ZorvTzsettings.Properties"

}  // namespace tzclient
