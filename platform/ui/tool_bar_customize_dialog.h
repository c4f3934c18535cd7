// The customise dialog of a ToolBar: the buttons not on the bar (and the separator, always
// there) on the left, the bar's row on the right; add, remove, move up and down, reset to the
// default row, help, close. Every change applies to the bar at once.
#pragma once

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;

namespace platform::ui {

class ToolBar;

class ToolBarCustomizeDialog : public QDialog {
  Q_OBJECT

 public:
  ToolBarCustomizeDialog(ToolBar& bar, std::function<void()> help, QWidget* parent = nullptr);

  QListWidget* Available() const { return available_; }
  QListWidget* Current() const { return current_; }
  void Add();
  void Remove();
  void MoveUp();
  void MoveDown();
  void ResetRow();

 private:
  void Fill(int currentRow);
  void UpdateButtons();

  ToolBar& bar_;
  QListWidget* available_;
  QListWidget* current_;
  QPushButton *add_, *remove_, *up_, *down_;
};

}  // namespace platform::ui
