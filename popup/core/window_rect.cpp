/*
 * Computes the opening rectangle from its two arguments alone.
 */
#include "popup/core/window_rect.h"

#include <algorithm>

namespace popup {

PlainRect PopupWindowRect(const std::optional<PlainRect>& saved, const PlainRect& work) {
  if (!saved) return {0, 100, 320, 200};
  PlainRect r;
  r.width = std::min(saved->width, work.width);
  r.height = std::min(saved->height, work.height);
  // One coordinate outside resets both: in a work area 1000 wide from 0, left 979 passes and 980
  // does not.
  const bool inside = saved->left >= work.left && saved->left < work.left + work.width - 20 &&
                      saved->top >= work.top && saved->top < work.top + work.height - 20;
  r.left = inside ? saved->left : 0;
  r.top = inside ? saved->top : 100;
  return r;
}

}  // namespace popup
