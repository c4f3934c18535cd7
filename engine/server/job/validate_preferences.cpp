#include "engine/server/job/validate_preferences.h"

#include "engine/server/errors/engine_messages.h"
#include "engine/server/job/engine_config.h"

namespace ej {

void ValidatePreferences(ITranslationPreferences* prefs, IUnknown* errorInterface) {
  try {
    // Opened and closed again at once: nothing of the check stays.
    BuildEngineConfig(PreferenceReader(prefs));
  } catch (...) {
    ReportFailure(errorInterface, std::current_exception(), false);
  }
}

}  // namespace ej
