// What the editor's windows share: the profile section of their settings and the conversion of
// the dictionary's code page 932 texts for display.
#pragma once

#include <QString>
#include <string>

#include "platform/ui/text.h"

namespace wordbook {

inline constexpr const char* kSettingsSection = "Settings";

inline QString Q(const std::string& cp932) { return platform::ui::FromCp932(cp932); }

}  // namespace wordbook
