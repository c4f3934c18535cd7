// Window placement as the programs store it: flags, show command, the minimised and maximised
// positions and the normal rectangle (left, top, right, bottom; right and bottom exclusive), and
// the ten-number text "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d" they write to their profiles. Placing a
// window keeps it on the work area: a rectangle larger than the work area is cut to it, and one
// that lies partly or wholly off it is moved onto it.
#pragma once

#include <QRect>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace platform::ui {

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_RESTORE = 9;
inline constexpr uint32_t WPF_RESTORETOMAXIMIZED = 0x2;

struct WindowRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const WindowRect&) const = default;
};

struct WindowPlacement {
  uint32_t flags = 0;
  uint32_t showCmd = SW_SHOWNORMAL;
  int minX = -1, minY = -1, maxX = -1, maxY = -1;
  WindowRect normal;
  bool operator==(const WindowPlacement&) const = default;
};

// The text form; Parse gives nothing unless all ten numbers are there.
std::string FormatPlacement(const WindowPlacement& p);
std::optional<WindowPlacement> ParsePlacement(std::string_view text);

// `r` cut to the size of `work` and moved onto it.
WindowRect ClampToWorkArea(const WindowRect& r, const WindowRect& work);

// The work area of the screen that holds `widget` (the primary screen's for null): the desktop
// less panels; 0,0,800,600 when there is no screen.
WindowRect WorkArea(const QWidget* widget = nullptr);

// A top-level window's placement, and the placement applied: the rectangle clamped to the work
// area, then shown as the show command says (SW_HIDE leaves it hidden). The normal rectangle is
// the window's inside (Qt's geometry, the one it has when neither maximised nor minimised): the
// window manager draws its frame around it, and its size is not known before the window shows,
// so only the inside round-trips exactly.
WindowPlacement GetWindowPlacement(const QWidget* window);
void SetWindowPlacement(QWidget* window, const WindowPlacement& p);

QRect ToQRect(const WindowRect& r);
WindowRect FromQRect(const QRect& r);

}  // namespace platform::ui
