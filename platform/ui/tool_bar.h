// A tool bar of command buttons that a user may rearrange: the program names every button it
// offers (command id, label, tool tip, icon, style) and the default row; the customise dialog
// inserts, deletes and moves buttons and separators and resets to the default; the row is saved
// to and loaded from the profile. Buttons show their command's state (enabled, checked, and
// "indeterminate" for a check state of 2) and run their command.
#pragma once

#include <QString>
#include <QToolBar>
#include <functional>
#include <string_view>
#include <vector>

class QMenu;

namespace platform::ui {

class CommandTable;
class Profile;

struct ToolButton {
  int id = 0;  // 0: a separator
  QString label;
  QString toolTip;
  QString icon;  // an icon name (icons.h) or a file or resource path
  bool check = false;
  bool dropDown = false;  // an arrow beside the button shows its menu (SetDropDownMenu)
};

class ToolBar : public QToolBar {
  Q_OBJECT

 public:
  ToolBar(const QString& title, CommandTable& commands, QWidget* parent = nullptr);

  // Every button the bar may show, and the row it shows by default (ids; 0 for a separator).
  void SetButtons(std::vector<ToolButton> buttons, std::vector<int> defaultRow);
  const std::vector<ToolButton>& Buttons() const { return buttons_; }
  std::vector<int> Row() const { return row_; }
  void SetRow(const std::vector<int>& row);
  void Reset() { SetRow(defaultRow_); }
  // Labels under the icons (and tool tips with them).
  void SetShowLabels(bool show);
  void SetDropDownMenu(int id, QMenu* menu);

  // The row as REG_BINARY under `section`\`entry` (little-endian 32-bit ids).
  bool SaveState(Profile& profile, std::string_view section, std::string_view entry) const;
  // False, and the row left, when nothing (or nothing usable) is stored; unknown ids are dropped.
  bool LoadState(const Profile& profile, std::string_view section, std::string_view entry);

  // Opens the customise dialog, modal. `help` runs for its help button (hidden when empty).
  void Customize(std::function<void()> help = {});

 signals:
  void RowChanged();

 private:
  const ToolButton* Find(int id) const;
  void Rebuild();

  CommandTable& commands_;
  std::vector<ToolButton> buttons_;
  std::vector<int> defaultRow_;
  std::vector<int> row_;
  std::map<int, QMenu*> menus_;
  bool labels_ = false;
};

}  // namespace platform::ui
