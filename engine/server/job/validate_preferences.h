// ITranslationPreferences::Validate as the engine runs it: the configuration step of a job on
// the set, its failure reported to the client.
#pragma once

#include "engine/server/contract/engine_interfaces.h"

namespace ej {

void ValidatePreferences(ITranslationPreferences* prefs, IUnknown* errorInterface);

}  // namespace ej
