/*
 * Converts a window rectangle to and from four numbers joined by colons, and chooses the one to
 * open with. InitialWindowRect tests only the top-left corner, so right and bottom come back as
 * stored.
 */
#include "wordbook/editor/window_pos.h"

#include <algorithm>
#include <cstdio>

namespace wordbook {

std::optional<WindowRect> ParseWindowPos(const std::string& text) {
  WindowRect r;
  char rest = 0;
  // The final %c catches trailing text: "10:20:400:500x" converts five items, not four, and is
  // refused.
  if (std::sscanf(text.c_str(), "%i:%i:%i:%i%c", &r.left, &r.top, &r.right, &r.bottom, &rest) != 4)
    return std::nullopt;
  return r;
}

std::string FormatWindowPos(const WindowRect& rect) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%i:%i:%i:%i", rect.left, rect.top, rect.right, rect.bottom);
  return buffer;
}

WindowRect DefaultWindowRect(const WindowRect& workArea) {
  WindowRect r{workArea.left, workArea.top + 100, 300, 400};
  // With a work area starting at 400, right becomes 400 + 264 = 664 instead of 300.
  r.right = std::max(r.right, r.left + kMinimumTrackWidth);
  r.bottom = std::max(r.bottom, r.top + kMinimumTrackHeight);
  return r;
}

WindowRect InitialWindowRect(const std::string& stored, const WindowRect& workArea) {
  const std::optional<WindowRect> r = ParseWindowPos(stored);
  // Left and top edges count as inside, right and bottom edges as outside.
  if (r && r->left >= workArea.left && r->left < workArea.right && r->top >= workArea.top &&
      r->top < workArea.bottom)
    return *r;
  return DefaultWindowRect(workArea);
}

}  // namespace wordbook
