/*
 * Builds menus from nested item tables whose entries become actions of a CommandTable, and
 * searches or edits finished menus by command id. Filling, finding and removing go down into
 * submenus by recursion, in menu order.
 */
#include "platform/ui/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/command_table.h"

namespace platform::ui {

namespace {

void Fill(QMenu* menu, const std::vector<MenuItem>& items, CommandTable& commands) {
  for (const MenuItem& item : items) {
    // Children are tested first, so an item that has them is a submenu whatever its id, even 0.
    if (!item.items.empty()) {
      QMenu* sub = menu->addMenu(item.text);
      Fill(sub, item.items, commands);
    } else if (item.id == 0) {
      menu->addSeparator();
    } else {
      menu->addAction(commands.Action(item.id, item.text));
    }
  }
}

}  // namespace

QMenu* BuildMenu(const std::vector<MenuItem>& items, CommandTable& commands, QWidget* parent) {
  auto* menu = new QMenu(parent);
  Fill(menu, items, commands);
  commands.Attach(menu);
  return menu;
}

void BuildMenuBar(QMenuBar* bar, const std::vector<MenuItem>& menus, CommandTable& commands) {
  for (const MenuItem& m : menus) {
    if (m.items.empty()) {
      bar->addAction(commands.Action(m.id, m.text));
      continue;
    }
    QMenu* menu = bar->addMenu(m.text);
    Fill(menu, m.items, commands);
    commands.Attach(menu);
  }
}

QAction* FindMenuItem(const QMenu* menu, int id) {
  for (QAction* a : menu->actions()) {
    if (CommandIdOf(a) == id && !a->isSeparator()) return a;
    if (QMenu* sub = a->menu())
      if (QAction* found = FindMenuItem(sub, id)) return found;
  }
  return nullptr;
}

QString MenuString(const QMenu* menu, int id) {
  QAction* a = FindMenuItem(menu, id);
  return a ? a->text() : QString();
}

// Stops at the first match, so a second item with the same id stays, and so does a submenu left
// empty.
bool RemoveMenuItem(QMenu* menu, int id) {
  for (QAction* a : menu->actions()) {
    if (QMenu* sub = a->menu()) {
      if (RemoveMenuItem(sub, id)) return true;
      continue;
    }
    if (CommandIdOf(a) != id || a->isSeparator()) continue;
    menu->removeAction(a);
    // Tidy the separators: none at the ends, never two together.
    QList<QAction*> list = menu->actions();
    QAction* previous = nullptr;
    for (int i = 0; i < list.size(); ++i) {
      QAction* x = list[i];
      bool atEnd = i == 0 || i == list.size() - 1;
      if (x->isSeparator() && (atEnd || (previous && previous->isSeparator()))) {
        menu->removeAction(x);
        continue;
      }
      previous = x;
    }
    // The loop judges the ends by positions in the old list. Removing X from A, separator, X,
    // separator leaves two separators: the first passes because it is not last, the second goes,
    // and the first, now last, is removed here.
    list = menu->actions();
    if (!list.isEmpty() && list.back()->isSeparator()) menu->removeAction(list.back());
    return true;
  }
  return false;
}

int TrackPopupMenu(QMenu* menu, const QPoint& at) {
  // exec blocks until the menu closes, and the chosen action has triggered by then, so a caller
  // that also ran the returned id would run the command twice.
  QAction* chosen = menu->exec(at);
  return CommandIdOf(chosen);
}

}  // namespace platform::ui
