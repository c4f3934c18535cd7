/*
 * Keeps the full button list and default row as loaded and derives the bar shown from them.
 * AdjustEditorToolBar compares the components of two runs, and ApplyComponents carries out the
 * removals and the reset it decides on. LoadToolBar has to come first, because ApplyComponents
 * filters the lists saved there.
 */
#include "shell/applet/main_tool_bar.h"

#include <QFileInfo>
#include <QTimer>
#include <algorithm>

#include "platform/com/registration.h"
#include "platform/ui/help.h"
#include "platform/ui/message_boxes.h"

namespace shell {

namespace ui = platform::ui;

// The zero command ends the search in ToolBarLabelOf, so new entries go before it.
const ToolBarLabel kPopupToolBarLabels[] = {
    {32771, "中止"}, {32774, "CB出力"}, {57667, " ヘルプ "}, {0, nullptr}};

QString ToolBarLabelOf(const ToolBarLabel* table, int command) {
  for (const ToolBarLabel* l = table; l && l->command != 0; ++l)
    if (l->command == command) return QString::fromUtf8(l->label);
  return {};
}

ToolBarAdjustment AdjustEditorToolBar(const ToolBarComponents& lastRun, const ToolBarComponents& now) {
  ToolBarAdjustment a;
  // Either browser keeps the one dictionary button. If the last run had only the first browser and
  // this one has only the English one, both flags are true: nothing is removed or reset for it,
  // and there is no drop-down.
  const bool browserNow = now.dictionaryBrowser || now.englishDictionaryBrowser;
  const bool browserBefore = lastRun.dictionaryBrowser || lastRun.englishDictionaryBrowser;
  if (!browserNow) a.removed.push_back(kDictionaryCommand);
  if (!now.userDictionaryEditor) a.removed.push_back(kUserDictionaryCommand);
  if (!now.speech) a.removed.push_back(kReadAloudCommand);
  // Only a component that has newly come asks for a reset; one that went away is handled by
  // `removed` alone.
  a.reset = (browserNow && !browserBefore) || (now.userDictionaryEditor && !lastRun.userDictionaryEditor) ||
            (now.speech && !lastRun.speech);
  a.dictionaryDropDown = now.dictionaryBrowser && now.englishDictionaryBrowser;
  return a;
}

MainToolBar::MainToolBar(const QString& title, ui::CommandTable& commands, const ToolBarLabel* labels,
                         QWidget* parent)
    : ToolBar(title, commands, parent), labels_(labels) {}

void MainToolBar::LoadToolBar(std::vector<ui::ToolButton> buttons, std::vector<int> defaultRow,
                              const std::vector<int>& dropDown) {
  for (ui::ToolButton& b : buttons) {
    if (b.id == 0) continue;
    // With a table, a button it does not list loses its own label and gets an empty one.
    if (labels_) b.label = ToolBarLabelOf(labels_, b.id);
    b.dropDown = b.dropDown || std::find(dropDown.begin(), dropDown.end(), b.id) != dropDown.end();
  }
  // Copied before the moves below, and after labelling, so the saved buttons carry their final
  // labels and drop-down flags.
  allButtons_ = buttons;
  defaultRow_ = defaultRow;
  SetButtons(std::move(buttons), std::move(defaultRow));
}

QString MainToolBar::HelpFile() {
  return QFileInfo(QString::fromStdString(platform::com::programPath())).absolutePath() + "/toolbar.hlp";
}

void MainToolBar::CustomizeWithHelp() {
  Customize([this] { ui::WinHelp(this, HelpFile(), ui::HELP_FORCEFILE); });
}

void MainToolBar::ApplyComponents(const ToolBarAdjustment& adjustment, QWidget* owner) {
  // Entries with id 0 are kept whatever `removed` holds.
  auto gone = [&](int id) {
    return id != 0 &&
           std::find(adjustment.removed.begin(), adjustment.removed.end(), id) != adjustment.removed.end();
  };
  std::vector<ui::ToolButton> buttons;
  for (const ui::ToolButton& b : allButtons_)
    if (!gone(b.id)) buttons.push_back(b);
  std::vector<int> defaultRow, row;
  for (int id : defaultRow_)
    if (!gone(id)) defaultRow.push_back(id);
  // The present row is read before SetButtons installs the new buttons, and SetRow then puts it
  // back without the missing ones. The members stay unfiltered, so a later call starts again from
  // the full set.
  for (int id : Row())
    if (!gone(id)) row.push_back(id);
  SetButtons(buttons, defaultRow);
  SetRow(row);
  if (adjustment.reset) {
    ui::MessageBox(owner, QString::fromUtf8(kToolBarResetMessage), QString(), ui::MB_OK);
    // The zero timer runs Reset from the event loop, after this method has returned. With `this`
    // as its context, it is dropped if the bar is destroyed first.
    QTimer::singleShot(0, this, [this] { Reset(); });
  }
}

}  // namespace shell
