// The proxy program's desktop side on Qt: the notification area (the desktop's, or the virtual
// one of tests), the icon's pop-up menu and the main thread's Qt loop, which also serves the
// thread's platform/win queue. Made after the program's QApplication.
#pragma once

#include <memory>

#include "webproxy/app/tray_menu.h"

namespace webgate {

class QtProxyDesktop : public ProxyDesktop {
 public:
  QtProxyDesktop();
  ~QtProxyDesktop() override;

  platform::desktop::Tray* TrayArea() override { return tray_.get(); }
  std::string TrayIconPath() override;
  int TrackMenu(win::HWND owner, const std::vector<TrayMenuItem>& items, int checked) override;
  void RunLoop() override;

 private:
  std::unique_ptr<platform::desktop::Tray> tray_;
};

}  // namespace webgate
