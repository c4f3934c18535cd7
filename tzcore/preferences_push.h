// The engine library's settings: read and set through TransSet2, and the settings the user
// chose in the J-to-E settings library passed on before each translation and lookup.
#pragma once

#include <optional>

#include "tzcore/engine_binding.h"

namespace tzcore {

// The library's current settings; none when it lacks TransSet2 or refuses.
std::optional<wmengine::Settings> CurrentSettings(EngineBinding& binding);
// Hands the settings to the library; false when it lacks TransSet2 or refuses them.
bool ApplySettings(EngineBinding& binding, const wmengine::Settings& settings);
// The record of the three user settings with the library's fixed others.
wmengine::Settings SettingsOf(int syugo, int kansi, int ukemi);

// When the settings library raised a key's "Update" flag: the subject settings go through
// TransSet2, the specialist dictionaries through SenmonDic2, and the flag is lowered (also after
// a failure, so that a value the library refuses is not tried again with every call). False when
// anything failed.
bool ApplyChangedPreferences(EngineBinding& binding);

}  // namespace tzcore
