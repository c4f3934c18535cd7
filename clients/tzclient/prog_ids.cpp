/*
 * Gives the ProgID strings a single definition, so code that registers a class and code that
 * creates it agree.
 */
#include "clients/tzclient/prog_ids.h"

namespace tzclient {

const char16_t* const kTranslationPreferencesProgId = u"ZorvTzcore.TranslationPreferences";
const char16_t* const kTranslationEngineProgId = u"ZorvTzcore.TranslationEngine";
const char16_t* const kTranslationDictionariesProgId = u"ZorvTzcore.TranslationDictionaries";
const char16_t* const kPropertiesProgId = u"ZorvTzsettings.Properties";

}  // namespace tzclient
