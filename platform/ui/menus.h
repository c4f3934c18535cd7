// Menus built from tables of command ids, in the form the programs' menu resources take, and the
// operations the programs do on them: find, read, remove (with the separators it leaves doubled
// or at an end), and track a pop-up menu at a point.
#pragma once

#include <QPoint>
#include <QString>
#include <vector>

class QMenu;
class QMenuBar;
class QAction;
class QWidget;

namespace platform::ui {

class CommandTable;

struct MenuItem {
  MenuItem(int id, QString text, std::vector<MenuItem> items = {})
      : id(id), text(std::move(text)), items(std::move(items)) {}
  int id = 0;  // 0 with no items: a separator
  QString text;
  std::vector<MenuItem> items;  // not empty: a submenu titled `text`
};

// Makes the menu; its items are the table's actions, updated before the menu shows.
QMenu* BuildMenu(const std::vector<MenuItem>& items, CommandTable& commands, QWidget* parent = nullptr);
void BuildMenuBar(QMenuBar* bar, const std::vector<MenuItem>& menus, CommandTable& commands);

// The item of `id` in the menu or its submenus, or null.
QAction* FindMenuItem(const QMenu* menu, int id);
// The text of the item (as the program wrote it, "&" included), or empty.
QString MenuString(const QMenu* menu, int id);
// Removes the item of `id`, and a separator that it leaves at either end of its menu or next
// to another separator; false when there is none.
bool RemoveMenuItem(QMenu* menu, int id);
// Shows `menu` at `at` (screen coordinates, its top-left corner there) until the user chooses or
// leaves; the chosen item's command id, 0 for none. The command itself runs as usual.
int TrackPopupMenu(QMenu* menu, const QPoint& at);

}  // namespace platform::ui
