/*
 * Maps command ids to shared actions, handlers and update functions, and routes each lookup along
 * a chain of tables. A triggered action or a posted id ends in Execute, which asks State whether
 * the command is enabled before it looks up the handler. Apply copies the same State onto an
 * action, so what menus show and what Execute permits come from one source. The chain must end in
 * a null next table, or the search for an unhandled id would not stop.
 */
#include "platform/ui/command_table.h"

#include <QAction>
#include <QMenu>
#include <QMetaObject>

namespace platform::ui {

namespace {
constexpr char kIdProperty[] = "commandId";
}

// 0 means "no command", so an action with id 0 would be skipped by UpdateMenu.
int CommandIdOf(const QAction* action) { return action ? action->property(kIdProperty).toInt() : 0; }

CommandTable::CommandTable(QObject* parent) : QObject(parent) {}
CommandTable::~CommandTable() = default;

QAction* CommandTable::Action(int id, const QString& text) {
  if (auto it = actions_.find(id); it != actions_.end()) {
    // A later text only fills in a missing one; it does not replace wording already there.
    if (!text.isEmpty() && it->second->text().isEmpty()) it->second->setText(text);
    return it->second;
  }
  auto* action = new QAction(text, this);
  action->setProperty(kIdProperty, id);
  connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
  actions_[id] = action;
  // The new action starts in its proper state instead of waiting for the next update.
  Apply(action, id);
  return action;
}

QAction* CommandTable::FindAction(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void CommandTable::OnCommand(int id, Handler handler) { handlers_[id] = std::move(handler); }
void CommandTable::OnCommandRange(int first, int last, RangeHandler handler) {
  // The same bounds replace the earlier entry. Where ranges overlap, the one with the lower first
  // id is found first, as the map is sorted.
  rangeHandlers_[{first, last}] = std::move(handler);
}
void CommandTable::OnUpdate(int id, Updater update) { updaters_[id] = std::move(update); }
void CommandTable::OnUpdateRange(int first, int last, Updater update) {
  rangeUpdaters_[{first, last}] = std::move(update);
}

// Within a table a handler for the single id beats a range, and a nearer table beats a farther
// one. With a handler for 105 and a range 100 to 110, id 105 gets the former and 106 the range. A
// null *owner means unhandled; otherwise either the return value or *range is set. The pointers
// refer to map entries, so they last only as long as those do.
const CommandTable::Handler* CommandTable::FindHandler(int id, const CommandTable** owner,
                                                       RangeHandler const** range) const {
  for (const CommandTable* t = this; t; t = t->next_) {
    if (auto it = t->handlers_.find(id); it != t->handlers_.end()) {
      *owner = t;
      *range = nullptr;
      return &it->second;
    }
    for (const auto& [r, h] : t->rangeHandlers_) {
      if (id >= r.first && id <= r.second) {
        *owner = t;
        *range = &h;
        return nullptr;
      }
    }
  }
  *owner = nullptr;
  *range = nullptr;
  return nullptr;
}

// Searched apart from the handler, so the update function may come from a different table of the
// chain than the handler does.
const CommandTable::Updater* CommandTable::FindUpdater(int id) const {
  for (const CommandTable* t = this; t; t = t->next_) {
    if (auto it = t->updaters_.find(id); it != t->updaters_.end()) return &it->second;
    for (const auto& [r, u] : t->rangeUpdaters_)
      if (id >= r.first && id <= r.second) return &u;
  }
  return nullptr;
}

bool CommandTable::Handles(int id) const {
  const CommandTable* owner;
  const RangeHandler* range;
  FindHandler(id, &owner, &range);
  return owner != nullptr;
}

CommandUi CommandTable::State(int id) const {
  CommandUi ui(id);
  // An update function starts from an enabled CommandUi and need only act to disable it.
  if (const Updater* u = FindUpdater(id)) {
    (*u)(ui);
  } else {
    ui.Enable(Handles(id));
  }
  return ui;
}

bool CommandTable::Execute(int id) {
  // A command is checked again before it runs: it may have become disabled since its menu or
  // button was last updated.
  if (!State(id).Enabled()) return false;
  const CommandTable* owner;
  const RangeHandler* range;
  const Handler* handler = FindHandler(id, &owner, &range);
  // Reached when an update function leaves a command enabled that no table handles.
  if (!owner) return false;
  // Copies: a handler may replace itself or the table's entries.
  if (handler) {
    Handler h = *handler;
    if (h) h();
  } else if (range) {
    RangeHandler h = *range;
    if (h) h(id);
  }
  emit Executed(id);
  return true;
}

void CommandTable::Post(int id) {
  // The state is checked when the call is delivered, not when it is posted. Calls still queued
  // when the table is destroyed are dropped.
  QMetaObject::invokeMethod(
      this, [this, id] { Execute(id); }, Qt::QueuedConnection);
}

void CommandTable::Apply(QAction* action, int id) const {
  CommandUi ui = State(id);
  action->setEnabled(ui.Enabled());
  // -1 leaves the action's check mark alone. State 2 shows as unchecked to QAction, so the
  // property carries the third state. setChecked emits toggled, not triggered, so no command runs
  // from here.
  if (ui.Check() >= 0) {
    action->setCheckable(true);
    action->setChecked(ui.Check() == 1);
    action->setProperty("checkState", ui.Check());
  }
  if (ui.Radio() && !action->actionGroup()) action->setProperty("radio", true);
  if (const QString* text = ui.Text()) action->setText(*text);
}

void CommandTable::Update(int id) {
  if (QAction* a = FindAction(id)) Apply(a, id);
}

void CommandTable::UpdateAll() {
  for (auto& [id, action] : actions_) Apply(action, id);
}

void CommandTable::UpdateMenu(QMenu* menu) {
  for (QAction* a : menu->actions()) {
    // Separators and plain submenu entries have no id and are passed over.
    if (int id = CommandIdOf(a)) {
      Apply(a, id);
    }
  }
}

// Covers the submenus present now; one added to the menu later needs its own Attach.
void CommandTable::Attach(QMenu* menu) {
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
  for (QAction* a : menu->actions())
    if (QMenu* sub = a->menu()) Attach(sub);
}

}  // namespace platform::ui
