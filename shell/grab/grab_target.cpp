/*
 * Filters the desktop's windows down to the one to copy from and spells out the keys to type
 * there.
 */
#include "shell/grab/grab_target.h"

namespace shell::grab {

namespace desktop = platform::desktop;

std::optional<desktop::WindowId> ChooseGrabTarget(const std::vector<desktop::WindowInfo>& windows,
                                                  platform::win::HWND caller) {
  for (const desktop::WindowInfo& w : windows) {
    if (!w.visible || !w.enabled || w.topmost || w.kind == desktop::WindowKind::kDock) continue;
    // Without a caller window this test is skipped, so a window whose own handle is HWND_NULL can
    // still be chosen.
    if (caller != platform::win::HWND_NULL && w.handle == caller) continue;
    return w.id;
  }
  return std::nullopt;
}

std::vector<desktop::KeyEvent> CtrlCKeystroke() {
  return {{desktop::VK_CONTROL, true}, {'C', true}, {'C', false}, {desktop::VK_CONTROL, false}};
}

}  // namespace shell::grab
