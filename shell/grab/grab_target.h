// Which window the selection grabber makes copy: the frontmost top-level window that is shown,
// takes input, is not kept above the others and is not the caller's.
#pragma once

#include <optional>
#include <vector>

#include "platform/desktop/keyboard.h"
#include "platform/desktop/window_list.h"

namespace shell::grab {

// `windows` front first, as the desktop lists them; `caller` is the caller's own window (a
// platform/win handle; HWND_NULL when it has none). Panels and docks count as kept above the
// others, as the task bar is. Nothing when no window qualifies.
std::optional<platform::desktop::WindowId> ChooseGrabTarget(
    const std::vector<platform::desktop::WindowInfo>& windows, platform::win::HWND caller);

// The keystroke of Ctrl+C as it is typed: Control down, C down, C up, Control up. Every key
// pressed is let go again, so no key stays held in the target or in the desktop's key state.
std::vector<platform::desktop::KeyEvent> CtrlCKeystroke();

}  // namespace shell::grab
