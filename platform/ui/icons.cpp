#include "platform/ui/icons.h"

#include <QFile>

// The resource file is compiled into the shared library; its registration runs at load time.
static int RegisterIcons() {
  Q_INIT_RESOURCE(icons);
  return 0;
}
static const int kIconsRegistered = RegisterIcons();

namespace platform::ui {

namespace {
QString PathOf(const QString& name) { return QStringLiteral(":/quorel/icons/%1.svg").arg(name); }
}  // namespace

QIcon Icon(const QString& name) {
  (void)kIconsRegistered;
  if (name.contains('/') || name.contains('.')) return QIcon(name);
  return QIcon(PathOf(name));
}

bool HasIcon(const QString& name) { return QFile::exists(PathOf(name)); }

}  // namespace platform::ui
