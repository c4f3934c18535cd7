// Tray icons through QSystemTrayIcon (the notification area of the desktop's panel). Needs a
// QApplication; without a notification area Add fails and the program runs on.
#pragma once

#include <QObject>
#include <map>
#include <memory>

#include "platform/desktop/tray.h"

class QSystemTrayIcon;

namespace platform::desktop {

class QtTray : public Tray {
 public:
  QtTray();
  ~QtTray() override;
  bool Available() override;
  bool Add(const TrayIcon& icon) override;
  bool Remove(HWND owner, UINT id) override;

 private:
  std::map<std::pair<uint32_t, UINT>, std::unique_ptr<QSystemTrayIcon>> icons_;
};

}  // namespace platform::desktop
