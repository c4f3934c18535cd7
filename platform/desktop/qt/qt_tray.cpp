/*
 * Shows notification icons through Qt and reports clicks on them to the owner window as Windows
 * mouse messages. Add builds an icon and connects its activation to PostMessage; icons_ owns it
 * under owner and id until Remove or the tray's destruction.
 */
#include "platform/desktop/qt/qt_tray.h"

#include <QIcon>
#include <QSystemTrayIcon>

namespace platform::desktop {
namespace {

// The mouse messages a Windows notification icon would report for each of Qt's activations.
std::vector<UINT> MouseMessagesOf(QSystemTrayIcon::ActivationReason reason) {
  // One activation stands for a press and its release, so programs that wait for either message
  // are served. Other reasons give an empty list and nothing is posted.
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      return {WM_LBUTTONDOWN, WM_LBUTTONUP};
    case QSystemTrayIcon::DoubleClick:
      return {WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    case QSystemTrayIcon::Context:
      return {WM_RBUTTONDOWN, WM_RBUTTONUP};
    case QSystemTrayIcon::MiddleClick:
      return {WM_MBUTTONDOWN, WM_MBUTTONUP};
    default:
      return {};
  }
}

}  // namespace

QtTray::QtTray() = default;
QtTray::~QtTray() = default;

bool QtTray::Available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool QtTray::Add(const TrayIcon& icon) {
  if (!platform::win::IsWindow(icon.owner) || !Available()) return false;
  auto shown = std::make_unique<QSystemTrayIcon>(QIcon(QString::fromStdString(icon.iconPath)));
  shown->setToolTip(QString::fromStdString(TrimTrayTip(icon.tip)));
  HWND owner = icon.owner;
  UINT id = icon.id;
  UINT callback = icon.callbackMessage;
  // The values are captured by copy because `icon` need not outlive this call; the connection ends
  // with the icon itself.
  QObject::connect(shown.get(), &QSystemTrayIcon::activated, shown.get(),
                   [owner, id, callback](QSystemTrayIcon::ActivationReason reason) {
                     for (UINT mouse : MouseMessagesOf(reason)) {
                       platform::win::PostMessage(owner, callback, id,
                                                  static_cast<platform::win::LPARAM>(mouse));
                     }
                   });
  shown->show();
  // Adding the same owner and id again destroys the earlier icon here, so the new one replaces it.
  icons_[{static_cast<uint32_t>(owner), id}] = std::move(shown);
  return true;
}

bool QtTray::Remove(HWND owner, UINT id) { return icons_.erase({static_cast<uint32_t>(owner), id}) > 0; }

}  // namespace platform::desktop
