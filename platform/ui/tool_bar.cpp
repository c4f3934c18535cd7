/*
 * Keeps a catalogue of buttons and a row of ids drawn from it, and turns the row into tool bar
 * actions. A change of row goes through SetRow, which filters the ids, has Rebuild recreate the
 * buttons from the command table's actions and then emits RowChanged. SetButtons must come before
 * a row is set or loaded, as ids are checked against the catalogue.
 */
#include "platform/ui/tool_bar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "platform/ui/command_table.h"
#include "platform/ui/icons.h"
#include "platform/ui/profile.h"
#include "platform/ui/tool_bar_customize_dialog.h"

namespace platform::ui {

ToolBar::ToolBar(const QString& title, CommandTable& commands, QWidget* parent)
    : QToolBar(title, parent), commands_(commands) {
  setObjectName(title);
  setMovable(false);
}

const ToolButton* ToolBar::Find(int id) const {
  for (const auto& b : buttons_)
    if (b.id == id) return &b;
  return nullptr;
}

void ToolBar::SetButtons(std::vector<ToolButton> buttons, std::vector<int> defaultRow) {
  buttons_ = std::move(buttons);
  defaultRow_ = std::move(defaultRow);
  SetRow(defaultRow_);
}

void ToolBar::SetRow(const std::vector<int>& row) {
  row_.clear();
  // Rebuild uses Find's result unchecked, so ids outside the catalogue are dropped here.
  for (int id : row)
    if (id == 0 || Find(id)) row_.push_back(id);
  Rebuild();
  emit RowChanged();
}

void ToolBar::SetShowLabels(bool show) {
  labels_ = show;
  setToolButtonStyle(show ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

void ToolBar::SetDropDownMenu(int id, QMenu* menu) {
  // Kept by id, so that each rebuild can attach the menu to the new button.
  menus_[id] = menu;
  Rebuild();
}

void ToolBar::Rebuild() {
  clear();
  for (int id : row_) {
    if (id == 0) {
      addSeparator();
      continue;
    }
    const ToolButton* b = Find(id);
    QAction* a = commands_.Action(id, b->label);
    if (!b->icon.isEmpty()) a->setIcon(Icon(b->icon));
    a->setIconText(b->label);
    a->setToolTip(b->toolTip.isEmpty() ? b->label : b->toolTip);
    if (b->check) a->setCheckable(true);
    addAction(a);
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(a))) {
      button->setObjectName(QStringLiteral("button%1").arg(id));
      if (b->dropDown) {
        auto it = menus_.find(id);
        if (it != menus_.end()) button->setMenu(it->second);
        button->setPopupMode(QToolButton::MenuButtonPopup);
      }
      // The third check state shows as a half-tone pressed button.
      connect(a, &QAction::changed, button, [a, button] {
        // The button is the connection's context object, so the handler goes away with it while
        // the action may live on.
        bool indeterminate = a->property("checkState").toInt() == 2;
        if (button->property("indeterminate").toBool() != indeterminate) {
          button->setProperty("indeterminate", indeterminate);
          button->setStyleSheet(indeterminate ? "QToolButton { background: palette(midlight); }" : QString());
        }
      });
    }
  }
  // Runs after the connections are made, so a change it makes to an action reaches the new button.
  commands_.UpdateAll();
}

bool ToolBar::SaveState(Profile& profile, std::string_view section, std::string_view entry) const {
  std::string bytes;
  for (int id : row_) {
    uint32_t v = static_cast<uint32_t>(id);
    // Low byte first: id 40001 (0x9C41) is stored as 41 9C 00 00.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
  }
  return profile.WriteBinary(section, entry, bytes);
}

bool ToolBar::LoadState(const Profile& profile, std::string_view section, std::string_view entry) {
  std::string bytes;
  if (!profile.GetBinary(section, entry, &bytes) || bytes.size() % 4 != 0) return false;
  std::vector<int> row;
  for (size_t i = 0; i < bytes.size(); i += 4) {
    uint32_t v = 0;
    // Going through uint8_t keeps a byte such as 0x9C from being sign-extended over the higher
    // bytes.
    for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + k])) << (8 * k);
    int id = static_cast<int>(v);
    if (id == 0 || Find(id)) row.push_back(id);
  }
  SetRow(row);
  return true;
}

void ToolBar::Customize(std::function<void()> help) {
  ToolBarCustomizeDialog dialog(*this, std::move(help), parentWidget());
  dialog.exec();
}

}  // namespace platform::ui
