// The suite's own icons (SVG, drawn for it, compiled into platform_ui): Icon("translate") is
// the icon of that name; a name with "/" or "." is a file or resource path. Names: quorel (the
// suite), translate, stop, new, open, save, print, cut, copy, paste, undo, find, help, settings,
// dictionary.
#pragma once

#include <QIcon>
#include <QString>

namespace platform::ui {

QIcon Icon(const QString& name);
// Whether an icon of that name is one of ours.
bool HasIcon(const QString& name);

}  // namespace platform::ui
