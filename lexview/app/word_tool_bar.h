// The main tool bar with the word box at its front: CWordComboBox (an editable combo box of at
// most 64 characters whose list is the history) and CWordToolBar, which keeps the box in place
// when its buttons are loaded or reset and notes each edit for the automatic lookup.
#pragma once

#include <QComboBox>
#include <functional>
#include <string>

#include "lexview/edit_debounce.h"
#include "lexview/word_history.h"
#include "platform/ui/tool_bar.h"

class QWidgetAction;

namespace lexview {

class CWordComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit CWordComboBox(QWidget* parent = nullptr);

  // Texts in code page 932.
  std::string Text() const;
  void SetText(const std::string& cp932);
  std::string SelectedText() const;
  bool HasSelection() const;
  // The focus notices and Tab keys go to the frame as commands; edits to `onEdit`.
  std::function<void(int command)> postCommand;
  std::function<void()> onEdit;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class CWordToolBar : public platform::ui::ToolBar {
  Q_OBJECT

 public:
  CWordToolBar(platform::ui::CommandTable& commands, QWidget* parent = nullptr);

  CWordComboBox* WordBox() const { return wordBox_; }
  WordHistory& History() { return history_; }
  EditDebounce& Debounce() { return debounce_; }

  // Called after every successful lookup.
  void AddToHistory(const std::string& word);
  // Shows the history in the box's list (after it was loaded).
  void ShowHistory();
  // Deletes every button and adds the default ones again, the word box in front.
  void ResetButtons();
  // Milliseconds of the clock the automatic lookup counts with (tests set their own).
  std::function<uint64_t()> clock;

 private:
  void PlaceWordBox();

  CWordComboBox* wordBox_;
  QWidgetAction* wordAction_;
  WordHistory history_;
  EditDebounce debounce_;
};

}  // namespace lexview
