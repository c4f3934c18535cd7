/*
 * Keeps a window's placement as one text value in the program's profile, formatted on saving and
 * parsed on loading.
 */
#include "shell/applet/window_placement.h"

#include <QWidget>

#include "platform/ui/profile.h"

namespace shell {

namespace ui = platform::ui;

namespace {
constexpr char kSection[] = "MainFrame";
constexpr char kEntry[] = "WindowPlacement";
}  // namespace

std::optional<ui::WindowPlacement> LoadWindowPlacement(const ui::Profile& profile) {
  const std::string text = profile.GetString(kSection, kEntry, "");
  if (text.empty()) return std::nullopt;
  return ui::ParsePlacement(text);
}

bool SaveWindowPlacement(ui::Profile& profile, const QWidget* window) {
  ui::WindowPlacement placement = ui::GetWindowPlacement(window);
  // Replaces the flags GetWindowPlacement gave, so a maximized window is remembered as such beside
  // the other placement values.
  placement.flags = window->isMaximized() ? ui::WPF_RESTORETOMAXIMIZED : 0;
  return profile.WriteString(kSection, kEntry, ui::FormatPlacement(placement));
}

}  // namespace shell
