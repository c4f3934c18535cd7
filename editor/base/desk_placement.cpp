/*
 * Places the main window by testing the saved rectangle against the current work area, and
 * replaces a stored browser command that matches neither known value.
 */
#include "editor/base/desk_placement.h"

#include <algorithm>

namespace editor {

platform::ui::WindowRect InitialRect(const std::optional<platform::ui::WindowPlacement>& saved,
                                     const platform::ui::WindowRect& work) {
  constexpr int kLeft = 0, kTop = 100;
  if (!saved) return {kLeft, kTop, kLeft + 500, kTop + 350};
  const platform::ui::WindowRect& r = saved->normal;
  const int width = std::min(r.Width(), work.Width());
  const int height = std::min(r.Height(), work.Height());
  // One bad coordinate resets both. With work.right at 1920, a left of 1899 passes and 1900 does
  // not.
  const bool onWork =
      r.left >= work.left && r.top >= work.top && r.left < work.right - 20 && r.top < work.bottom - 20;
  const int left = onWork ? r.left : kLeft;
  const int top = onWork ? r.top : kTop;
  return {left, top, left + width, top + height};
}

int CheckedDefaultBrowser(int stored, int first, int second) {
  return stored == first || stored == second ? stored : first;
}

}  // namespace editor
