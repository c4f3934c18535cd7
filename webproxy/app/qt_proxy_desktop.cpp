/*
 * Gives the proxy its tray area, icon path, pop-up menu and main loop through Qt.
 */
#include "webproxy/app/qt_proxy_desktop.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QMenu>

#include "platform/desktop/services.h"

// The icon is a resource of this static library: it must be brought in by name.
static void InitDesktopResources() { Q_INIT_RESOURCE(vzwebgate_desktop); }

namespace webgate {

namespace {

constexpr const char* kIconResource = ":/vzwebgate/tray_icon.svg";

}  // namespace

// Registers the icon's resource before TrayIconPath can look for it. InitDesktopResources stands
// outside the namespace because Q_INIT_RESOURCE does not work inside one.
QtProxyDesktop::QtProxyDesktop() : tray_(platform::desktop::OpenTray()) { InitDesktopResources(); }

QtProxyDesktop::~QtProxyDesktop() = default;

std::string QtProxyDesktop::TrayIconPath() {
  // An empty path makes AddTrayIcon show no icon.
  return QFile::exists(QString::fromLatin1(kIconResource)) ? kIconResource : "";
}

int QtProxyDesktop::TrackMenu(win::HWND, const std::vector<TrayMenuItem>& items, int checked) {
  QMenu menu;
  for (const TrayMenuItem& item : items) {
    QAction* action = menu.addAction(QString::fromStdString(item.text));
    action->setData(item.id);
    action->setCheckable(true);
    action->setChecked(item.id == checked);
  }
  // Blocks until the menu closes. A menu closed without a choice gives a null action and so 0,
  // which is no item's id.
  QAction* chosen = menu.exec(QCursor::pos());
  return chosen ? chosen->data().toInt() : 0;
}

void QtProxyDesktop::RunLoop() { QCoreApplication::exec(); }

}  // namespace webgate
