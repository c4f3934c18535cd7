// Command ids with handlers and update functions: what a program's menus, tool buttons,
// accelerators and self-posted commands run. Each id has one QAction (the menus and tool bars
// show it), a handler, and an update function that decides, before a menu shows and at idle
// time, whether the command is enabled, checked and how it reads.
//
// Tables chain: a command the table does not handle goes to the next one (a view's table, then
// its frame's, then the application's), as the programs route their commands. A command with
// neither handler nor update function anywhere in the chain is disabled.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QAction;
class QMenu;

namespace platform::ui {

// What an update function sets for its command.
class CommandUi {
 public:
  explicit CommandUi(int id) : id_(id) {}
  int Id() const { return id_; }
  void Enable(bool on = true) { enabled_ = on; }
  // 0 unchecked, 1 checked, 2 indeterminate (tool buttons show it as a third state).
  void SetCheck(int state = 1) { check_ = state; }
  // A checked item drawn as a radio mark.
  void SetRadio(bool on = true) {
    check_ = on ? 1 : 0;
    radio_ = true;
  }
  void SetText(const QString& text) { text_ = text; }

  bool Enabled() const { return enabled_; }
  int Check() const { return check_; }
  bool Radio() const { return radio_; }
  const QString* Text() const { return text_.isNull() ? nullptr : &text_; }

 private:
  int id_;
  bool enabled_ = true;
  int check_ = -1;  // -1: the update function left it
  bool radio_ = false;
  QString text_;
};

class CommandTable : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void()>;
  using RangeHandler = std::function<void(int id)>;
  using Updater = std::function<void(CommandUi&)>;

  explicit CommandTable(QObject* parent = nullptr);
  ~CommandTable() override;

  // The action of `id`, made on first use with `text` (menu text with "&" for the access key and
  // a "\t" before a shown accelerator). Triggering it executes the command.
  QAction* Action(int id, const QString& text = {});
  // The action of `id` if it was made, else null.
  QAction* FindAction(int id) const;

  void OnCommand(int id, Handler handler);
  void OnCommandRange(int first, int last, RangeHandler handler);
  void OnUpdate(int id, Updater update);
  void OnUpdateRange(int first, int last, Updater update);

  // Commands this table does not know go on to `next` (null: none).
  void SetNext(CommandTable* next) { next_ = next; }
  CommandTable* Next() const { return next_; }

  // Whether a table of the chain handles `id`.
  bool Handles(int id) const;
  // The state the chain's update function gives `id` (a handled command without one is enabled;
  // an unhandled one is disabled).
  CommandUi State(int id) const;
  // Runs the handler when the command is handled and enabled; false otherwise.
  bool Execute(int id);
  // Executes `id` later on this table's thread, once, as a posted WM_COMMAND does. Any thread.
  void Post(int id);

  // Brings the action of `id` (every made action) up to its state.
  void Update(int id);
  void UpdateAll();
  // Updates the actions of `menu` (and its submenus) whenever it is about to show.
  void Attach(QMenu* menu);

 signals:
  // After a command ran (for tests and recorders).
  void Executed(int id);

 private:
  struct Range {
    int first, last;
  };
  const Handler* FindHandler(int id, const CommandTable** owner, RangeHandler const** range) const;
  const Updater* FindUpdater(int id) const;
  void Apply(QAction* action, int id) const;
  void UpdateMenu(QMenu* menu);

  std::map<int, QAction*> actions_;
  std::map<int, Handler> handlers_;
  std::map<std::pair<int, int>, RangeHandler> rangeHandlers_;
  std::map<int, Updater> updaters_;
  std::map<std::pair<int, int>, Updater> rangeUpdaters_;
  CommandTable* next_ = nullptr;
};

// The command id an action stands for (its "commandId" property), or 0.
int CommandIdOf(const QAction* action);

}  // namespace platform::ui
