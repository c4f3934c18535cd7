// The main tool bar of the editors and the pop-up translators: the buttons' labels for the
// customise dialog from the program's table, its help in "toolbar.hlp" beside the program, and
// the E-to-J editor's adjustments to the components it finds (buttons of missing ones removed,
// the bar reset when one has come since the last run).
#pragma once

#include <QString>
#include <vector>

#include "platform/ui/tool_bar.h"

namespace shell {

// A program's {command, label} pairs, ended by a zero command.
struct ToolBarLabel {
  int command;
  const char* label;
};
// The pop-up translators' labels.
extern const ToolBarLabel kPopupToolBarLabels[];
// A command not in the table has an empty label.
QString ToolBarLabelOf(const ToolBarLabel* table, int command);

// The editor's components that have buttons (the dictionary button serves both browsers).
struct ToolBarComponents {
  bool dictionaryBrowser = false;
  bool englishDictionaryBrowser = false;
  bool userDictionaryEditor = false;
  bool speech = false;
};
inline constexpr int kDictionaryCommand = 32775;
inline constexpr int kUserDictionaryCommand = 32784;
inline constexpr int kReadAloudCommand = 32842;
inline constexpr int kResetToolBarCommand = 211;
inline constexpr char kToolBarResetMessage[] =
    "いくつかのコンポーネントが更新されました。\r\n更新を反映するため、ツールバーをリセットします。";

struct ToolBarAdjustment {
  std::vector<int> removed;         // the buttons of the components this run does not find
  bool reset = false;               // a component with a button is here now and was not last time
  bool dictionaryDropDown = false;  // both browsers: the dictionary button chooses between them
};
ToolBarAdjustment AdjustEditorToolBar(const ToolBarComponents& lastRun, const ToolBarComponents& now);

class MainToolBar : public platform::ui::ToolBar {
  Q_OBJECT

 public:
  // `labels` names the buttons (may be null: the buttons' own labels stay).
  MainToolBar(const QString& title, platform::ui::CommandTable& commands, const ToolBarLabel* labels,
              QWidget* parent = nullptr);

  // The buttons with their labels from the table, `dropDown` ids turned into drop-down buttons.
  void LoadToolBar(std::vector<platform::ui::ToolButton> buttons, std::vector<int> defaultRow,
                   const std::vector<int>& dropDown = {});
  // Labels under the icons; the tool tips stay.
  void ShowLabels(bool on) { SetShowLabels(on); }
  // The customise dialog, its help button on "toolbar.hlp" beside the program.
  void CustomizeWithHelp();
  // The E-to-J editor's start: removes the missing components' buttons and, when the
  // adjustment says so, tells the user and then resets the bar (after the message, as a posted
  // command would).
  void ApplyComponents(const ToolBarAdjustment& adjustment, QWidget* owner);

  static QString HelpFile();

 private:
  const ToolBarLabel* labels_;
  std::vector<platform::ui::ToolButton> allButtons_;
  std::vector<int> defaultRow_;
};

}  // namespace shell
