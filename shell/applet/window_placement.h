// The main window's placement in the program's profile: section "MainFrame", value
// "WindowPlacement", ten numbers "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d".
#pragma once

#include <optional>

#include "platform/ui/placement.h"

class QWidget;

namespace platform::ui {
class Profile;
}

namespace shell {

// The stored placement; nothing when none is stored (or the text does not hold ten numbers).
std::optional<platform::ui::WindowPlacement> LoadWindowPlacement(const platform::ui::Profile& profile);
// Stores the window's placement, flags 0, or restore-to-maximised (2) when it is maximised.
bool SaveWindowPlacement(platform::ui::Profile& profile, const QWidget* window);

}  // namespace shell
