// Where the editor's main window opens, and the values of its "MainFrame" section that are
// read with a check.
#pragma once

#include <optional>

#include "platform/ui/placement.h"

namespace editor {

inline constexpr int kMinFrameWidth = 360;
inline constexpr int kMinFrameHeight = 200;

// The saved normal rectangle when its top left corner lies on the work area less 20 pixels at
// the right and the bottom, else the same size at (0, 100); each side at most the work area's.
// Without a saved placement: (0, 100), 500 by 350.
platform::ui::WindowRect InitialRect(const std::optional<platform::ui::WindowPlacement>& saved,
                                     const platform::ui::WindowRect& workArea);

// The stored default browser when it is one of the build's two browser commands, else the first.
int CheckedDefaultBrowser(int stored, int first, int second);

}  // namespace editor
