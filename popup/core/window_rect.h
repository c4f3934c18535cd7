// Where the pop-up translator's window opens: its saved normal size, cut to the work area, at
// its saved corner when that corner lies inside the work area (less 20 pixels at the right and
// at the bottom), else at (0, 100); 320 by 200 at (0, 100) when nothing is saved.
#pragma once

#include <optional>

namespace popup {

struct PlainRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PlainRect&) const = default;
};

PlainRect PopupWindowRect(const std::optional<PlainRect>& saved, const PlainRect& work);

}  // namespace popup
