// The top-level windows of every program on the desktop, in stacking order, and the window in
// front (the one that takes the keyboard).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/messages.h"

namespace platform::desktop {

using platform::win::HWND;

// A top-level window of any program: the X window on the real desktop.
using WindowId = uint64_t;

enum class WindowKind : uint8_t { kNormal, kDialog, kTool, kDock, kDesktop, kOther };

struct WindowInfo {
  WindowId id = 0;
  // The platform/win handle a window of ours announced (HWND_NULL for other programs' windows).
  HWND handle = platform::win::HWND_NULL;
  uint32_t pid = 0;   // 0 when the window does not say
  std::string title;  // UTF-8
  WindowKind kind = WindowKind::kNormal;
  bool visible = false;  // shown on the screen (a minimised window is not)
  bool enabled = true;   // takes input: no modal dialog of its own stands over it
  bool topmost = false;  // kept above the other windows
  bool iconic = false;   // minimised
  bool maximized = false;
};

class WindowList {
 public:
  virtual ~WindowList() = default;
  // Every top-level window, the frontmost first.
  virtual std::vector<WindowInfo> TopLevel() = 0;
  // The window that holds the keyboard focus (0 when none does).
  virtual WindowId Foreground() = 0;
  // Restores, raises and activates the window, and returns true once it is the foreground
  // window; false when it is gone or the desktop would not activate it within a short time.
  virtual bool BringToFront(WindowId window) = 0;
  virtual bool IsWindow(WindowId window) = 0;
  // Tells the desktop that a top-level window of this process (nativeId: its X window, as
  // QWidget::winId gives it) stands for the platform/win handle, so that the list names it.
  // The virtual desktop adds the window, in front, titled `title`. Returns its id (0: failed).
  virtual WindowId AnnounceOwnWindow(uint64_t nativeId, HWND handle, std::string_view title) = 0;
  virtual void WithdrawOwnWindow(WindowId window) = 0;
};

}  // namespace platform::desktop
