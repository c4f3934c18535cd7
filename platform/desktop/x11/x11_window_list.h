// The window list of the X desktop, from the window manager's EWMH properties
// (_NET_CLIENT_LIST_STACKING, _NET_ACTIVE_WINDOW, _NET_WM_STATE); without a window manager, from
// the root window's children and the input focus.
#pragma once

#include <memory>

#include "platform/desktop/window_list.h"
#include "platform/desktop/x11/x11_connection.h"

namespace platform::desktop::x11 {

// The property on our top-level windows that names their platform/win handle.
inline constexpr char kWindowHandleProperty[] = "_QUOREL_WINDOW_HANDLE";

class X11WindowList : public WindowList {
 public:
  // Without a connection every answer is "none".
  explicit X11WindowList(std::shared_ptr<XConnection> x);
  std::vector<WindowInfo> TopLevel() override;
  WindowId Foreground() override;
  bool BringToFront(WindowId window) override;
  bool IsWindow(WindowId window) override;
  WindowId AnnounceOwnWindow(uint64_t nativeId, HWND handle, std::string_view title) override;
  void WithdrawOwnWindow(WindowId window) override;

 private:
  std::vector<xcb_window_t> StackingTopFirst();
  bool HasFocus(xcb_window_t window);
  xcb_atom_t handleAtom_ = XCB_NONE;
  std::shared_ptr<XConnection> x_;
};

}  // namespace platform::desktop::x11
