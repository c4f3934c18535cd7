// Where the editor's main window opens: the profile value "WindowPos" ("%i:%i:%i:%i", the left,
// top, right and bottom of its normal position) when its top-left point lies in the work area,
// else a default rectangle at the work area's left, 100 pixels below its top.
#pragma once

#include <optional>
#include <string>

namespace wordbook {

struct WindowRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const WindowRect&) const = default;
};

// The smallest size the window can be given.
inline constexpr int kMinimumTrackWidth = 264;
inline constexpr int kMinimumTrackHeight = 192;

std::optional<WindowRect> ParseWindowPos(const std::string& text);
std::string FormatWindowPos(const WindowRect& rect);
// The default: right 300 and bottom 400 as coordinates, made at least the smallest size when the
// work area starts right of or below them.
WindowRect DefaultWindowRect(const WindowRect& workArea);
// The stored rectangle when it parses and its top-left point lies in the work area, else the
// default.
WindowRect InitialWindowRect(const std::string& stored, const WindowRect& workArea);

}  // namespace wordbook
