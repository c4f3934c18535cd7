// The interpreter's settings: section "Main Options" of its profile
// (HKEY_CURRENT_USER\Software\Quorel\Parlan).
#pragma once

#include "platform/ui/placement.h"

namespace platform::ui {
class Profile;
}

namespace interp {

inline constexpr const char* kProfileName = "Parlan";
inline constexpr const char* kMainOptions = "Main Options";

struct InterpSettings {
  int autoChange = 1;  // "Auto Change": the direction follows each input
  int speak = 0;       // "Speak": English translations are read aloud
  int size = 1;        // "Size": 1 small, 2 standard, 3 large
  // "Dialog Left", "Dialog Top", "Dialog Right", "Dialog Bottom": the normal-position rectangle.
  platform::ui::WindowRect rect{0, 0, 464, 442};
  bool operator==(const InterpSettings&) const = default;
};

InterpSettings LoadSettings(const platform::ui::Profile& profile);
bool SaveSettings(platform::ui::Profile& profile, const InterpSettings& settings);

}  // namespace interp
