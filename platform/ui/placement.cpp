/*
 * Turns a window's position and show state into a WindowPlacement and back, and the placement into
 * text and back. Reading takes the rectangle the window has when not maximised; applying first
 * fits it to the work area, then shows the window.
 */
#include "platform/ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdio>

namespace platform::ui {

std::string FormatPlacement(const WindowPlacement& p) {
  // Two unsigned and eight signed 32-bit numbers, nine commas and the NUL take at most 118 bytes.
  char buf[160];
  std::snprintf(buf, sizeof buf, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCmd, p.minX, p.minY, p.maxX,
                p.maxY, p.normal.left, p.normal.top, p.normal.right, p.normal.bottom);
  return buf;
}

std::optional<WindowPlacement> ParsePlacement(std::string_view text) {
  std::string s(text);
  WindowPlacement p;
  if (std::sscanf(s.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &p.flags, &p.showCmd, &p.minX, &p.minY, &p.maxX,
                  &p.maxY, &p.normal.left, &p.normal.top, &p.normal.right, &p.normal.bottom) != 10)
    return std::nullopt;
  return p;
}

WindowRect ClampToWorkArea(const WindowRect& r, const WindowRect& work) {
  int w = std::max(0, std::min(r.Width(), work.Width()));
  int h = std::max(0, std::min(r.Height(), work.Height()));
  // With work 0,0,800,600 the rectangle 700,500,1100,900 keeps its size of 400 by 400 and becomes
  // 400,200,800,600.
  int left = std::clamp(r.left, work.left, work.right - w);
  int top = std::clamp(r.top, work.top, work.bottom - h);
  return WindowRect{left, top, left + w, top + h};
}

QRect ToQRect(const WindowRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
WindowRect FromQRect(const QRect& r) {
  // QRect::right() is left + width - 1, so the exclusive edge is computed: left 10 and width 100
  // give 110.
  return WindowRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

WindowRect WorkArea(const QWidget* widget) {
  QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
  if (!screen) return WindowRect{0, 0, 800, 600};
  return FromQRect(screen->availableGeometry());
}

WindowPlacement GetWindowPlacement(const QWidget* window) {
  WindowPlacement p;
  QRect normal =
      window->isMaximized() || window->isMinimized() ? window->normalGeometry() : window->geometry();
  if (normal.isEmpty()) normal = window->geometry();
  p.normal = FromQRect(normal);
  // Minimised is tested first: a window that is also maximised stores SW_SHOWMINIMIZED, and the
  // flag below records the maximised part.
  if (window->isMinimized())
    p.showCmd = SW_SHOWMINIMIZED;
  else if (window->isMaximized())
    p.showCmd = SW_SHOWMAXIMIZED;
  else
    p.showCmd = window->isVisible() ? SW_SHOWNORMAL : SW_HIDE;
  if (window->isMaximized()) p.flags = WPF_RESTORETOMAXIMIZED;
  return p;
}

void SetWindowPlacement(QWidget* window, const WindowPlacement& p) {
  WindowRect r = ClampToWorkArea(p.normal, WorkArea(window));
  // Set before showing, so that a maximised window has this rectangle to return to.
  window->setGeometry(ToQRect(r));
  switch (p.showCmd) {
    case SW_HIDE:
      break;
    case SW_SHOWMINIMIZED:
      window->showMinimized();
      break;
    case SW_SHOWMAXIMIZED:
      window->showMaximized();
      break;
    default:
      window->showNormal();
      break;
  }
}

}  // namespace platform::ui
