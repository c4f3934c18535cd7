// The E-to-J preferences as the current user's registry keeps them: the stream image of an
// engine preferences object in one binary value, shared by every program that reads or writes
// the settings.
#pragma once

#include "platform/com/stream.h"

namespace vzsettings {

inline constexpr const char* kPreferencesKey =
    "Software\\Quorel\\CommonPreferences\\TranslationEnginePreferences";
inline constexpr const char* kPreferencesValue = "Quorel Velza Translation Engine 2.0";

// Loads `prefs` from the stored image. When the key cannot be opened, or the value is missing,
// empty or not binary (the state the engine's registration leaves), the current content of
// `prefs` is saved instead and S_OK returned. A damaged image fails with the load's result.
platform::com::HRESULT LoadPreferencesImage(platform::com::IPersistStream* prefs);

// Saves the image of `prefs` (its changed flag stays); exactly the image's bytes are written.
// The registry's failure as an HRESULT.
platform::com::HRESULT SavePreferencesImage(platform::com::IPersistStream* prefs);

}  // namespace vzsettings
