// Frames, their native windows and system menus, tool bars with their customise dialog, status
// bars and menus.
#include "platform/ui/frame.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/ui/icons.h"
#include "platform/ui/menus.h"
#include "platform/ui/profile.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/testing/wait.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/tool_bar_customize_dialog.h"

namespace ui = platform::ui;
namespace win = platform::win;

using platform::ui::testing::kEventDeadlineMs;

namespace {

// Drives frames, tool bars, status bars, menus and icons as a program would, by clicks, posted
// messages and calls, and checks what reaches the command handlers. A command table joins the
// parts: tool bar buttons and menu items run the handlers registered there under their ids, and a
// frame's table passes ids it lacks on to the next one. Posted messages arrive only while the
// event loop turns, so those checks wait with a deadline.
TEST(Frame, KindsHandlesCommandsAndTheSystemMenu) {
  ui::Frame normal, tool(ui::FrameKind::kTool), mdi(ui::FrameKind::kMdi);
  EXPECT_TRUE(tool.windowFlags().testFlag(Qt::Tool));
  EXPECT_FALSE(normal.windowFlags().testFlag(Qt::Tool));
  EXPECT_NE(mdi.MdiArea(), nullptr);
  EXPECT_EQ(normal.MdiArea(), nullptr);
  EXPECT_NE(normal.GetSafeHwnd(), tool.GetSafeHwnd());
  EXPECT_EQ(ui::NativeWindow::WidgetOf(mdi.GetSafeHwnd()), &mdi);

  // A posted WM_COMMAND reaches the frame's command, and one the frame lacks goes to the
  // application's table.
  int own = 0, app = 0;
  normal.Commands().OnCommand(32771, [&] { ++own; });
  ui::CommandTable* appTable = normal.Commands().Next();
  ASSERT_NE(appTable, nullptr);
  appTable->OnCommand(57665, [&] { ++app; });
  win::PostMessage(normal.GetSafeHwnd(), ui::WM_COMMAND, 32771, 0);
  win::PostMessage(normal.GetSafeHwnd(), ui::WM_COMMAND, 57665, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return own == 1 && app == 1; }, kEventDeadlineMs));
  // The handler holds a reference to the local app, while the application's table is shared beyond
  // this frame, so the handler is taken out before app goes out of scope.
  appTable->OnCommand(57665, nullptr);

  // Items added to the system menu reach OnSysCommand, by the menu and by WM_SYSCOMMAND.
  std::vector<int> sys;
  // The handler returns true only for the two ids the test adds, so any other id that comes here
  // is reported as not handled.
  normal.OnSysCommand([&](int id) {
    sys.push_back(id);
    return id == 16 || id == 32;
  });
  normal.AddSystemMenuItem(0, {});
  normal.AddSystemMenuItem(32, "ヘルプの表示(&H)...\tF1");
  QAction* about = normal.AddSystemMenuItem(16, "バージョン情報(&A)...");
  about->trigger();
  // The trigger above has already recorded 16 when this message is posted, and the post is
  // delivered later by the loop, which gives the order 16, 32.
  win::PostMessage(normal.GetSafeHwnd(), ui::WM_SYSCOMMAND, 32, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return sys.size() == 2; }, kEventDeadlineMs));
  EXPECT_EQ(sys, (std::vector<int>{16, 32}));
  // The frame has to be visible first, or the wait for it to disappear would succeed at once and
  // prove nothing.
  normal.show();
  win::PostMessage(normal.GetSafeHwnd(), ui::WM_SYSCOMMAND, ui::SC_CLOSE, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !normal.isVisible(); }, kEventDeadlineMs));
}

TEST(ToolBar, ButtonsFollowTheirCommandsAndTheRowIsCustomisedAndKept) {
  ui::Frame f;
  ui::ToolBar bar("MainToolBarEx", f.Commands(), &f);
  f.addToolBar(&bar);
  int translated = 0;
  bool canStop = false;
  f.Commands().OnCommand(32771, [&] { ++translated; });
  f.Commands().OnCommand(32772, [] {});
  f.Commands().OnUpdate(32772, [&](ui::CommandUi& c) { c.Enable(canStop); });
  f.Commands().OnCommand(57667, [] {});
  // The first list holds the buttons the bar knows and the second the row it starts with, where 0
  // is a separator. 32774 is known but not in the row, so the customise dialog must offer it.
  bar.SetButtons({{32771, "翻訳", "翻訳します", "translate"},
                  {32772, "中止", "", "stop"},
                  {32774, "CB出力", "クリップボードへ出力", "copy", true},
                  {57667, " ヘルプ ", "", "help"}},
                 {32771, 32772, 0, 57667});
  EXPECT_EQ(bar.Row(), (std::vector<int>{32771, 32772, 0, 57667}));
  auto* button = bar.findChild<QToolButton*>("button32771");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), "翻訳します");
  EXPECT_FALSE(button->icon().isNull());
  button->click();
  EXPECT_EQ(translated, 1);
  auto* stop = bar.findChild<QToolButton*>("button32772");
  ASSERT_NE(stop, nullptr);
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_EQ(stop->toolTip(), "中止") << "the label is the tip when there is none";

  // The dialog works on the bar itself: each step below is checked in bar.Row() straight away,
  // with no OK in between.
  ui::ToolBarCustomizeDialog dialog(bar, {});
  QListWidget* available = dialog.Available();
  QListWidget* current = dialog.Current();
  ASSERT_EQ(available->count(), 2);  // the separator and the button not on the bar
  EXPECT_EQ(available->item(0)->text(), "区切り");
  EXPECT_EQ(available->item(1)->text(), "CB出力");
  // Row 1 of the current list is 32772 and row 1 of the available list is 32774, so Add puts 32774
  // at index 1 and moves 32772 to index 2.
  current->setCurrentRow(1);
  available->setCurrentRow(1);
  dialog.Add();  // before the selected button
  EXPECT_EQ(bar.Row(), (std::vector<int>{32771, 32774, 32772, 0, 57667}));
  // Index 3 is now the 0. Without it the row is 32771, 32774, 32772, 57667, and moving index 0
  // down swaps the first two.
  current->setCurrentRow(3);
  dialog.Remove();  // the separator
  current->setCurrentRow(0);
  dialog.MoveDown();
  EXPECT_EQ(bar.Row(), (std::vector<int>{32774, 32771, 32772, 57667}));

  ui::Profile profile("toolbartest");
  // The changed row is saved before the reset, so the load further down has to bring back
  // something other than the default row.
  ASSERT_TRUE(bar.SaveState(profile, "MainToolBarEx", "State"));
  dialog.ResetRow();
  EXPECT_EQ(bar.Row(), (std::vector<int>{32771, 32772, 0, 57667}));
  ASSERT_TRUE(bar.LoadState(profile, "MainToolBarEx", "State"));
  EXPECT_EQ(bar.Row(), (std::vector<int>{32774, 32771, 32772, 57667}));
  // A stored row with an id the program no longer has keeps the rest; damaged state is ignored.
  profile.WriteBinary("MainToolBarEx", "State", std::string("\x03\x80\0\0\x39\x30\0\0", 8));
  ASSERT_TRUE(bar.LoadState(profile, "MainToolBarEx", "State"));
  EXPECT_EQ(bar.Row(), (std::vector<int>{32771}));
  profile.WriteBinary("MainToolBarEx", "State", "abc");
  EXPECT_FALSE(bar.LoadState(profile, "MainToolBarEx", "State"));
  EXPECT_FALSE(bar.LoadState(profile, "MainToolBarEx", "Missing"));
}

TEST(StatusBar, PanesAndAProgressShownOnlyWhileWorkRuns) {
  ui::StatusBar bar;
  // Two panes are given but three are counted: pane 0 is the message area, and the given ones
  // start at 1.
  bar.SetPanes({"英→日", "NUM"});
  EXPECT_EQ(bar.PaneCount(), 3);
  bar.SetMessage("レディ");
  bar.SetPaneText(1, "英→日");
  // Valid indexes are 0 to 2 here; text for an index past the end is dropped and the other panes
  // keep theirs.
  bar.SetPaneText(7, "ignored");
  EXPECT_EQ(bar.PaneText(0), "レディ");
  EXPECT_EQ(bar.PaneText(1), "英→日");
  EXPECT_EQ(bar.PaneText(2), "");
  // Qt reports a child as visible only when its parents are shown, so without this the progress
  // checks would see false whatever ShowProgress did.
  bar.show();
  EXPECT_FALSE(bar.Progress()->isVisible());
  bar.ShowProgress(true);
  bar.SetProgress(40);
  EXPECT_TRUE(bar.Progress()->isVisible());
  EXPECT_EQ(bar.Progress()->value(), 40);
  EXPECT_EQ(bar.Progress()->maximum(), 100);
}

TEST(Menus, BuiltFromTablesFoundReadAndTrimmed) {
  ui::CommandTable table;
  table.OnCommand(101, [] {});
  table.OnCommand(102, [] {});
  table.OnCommand(103, [] {});
  // In the table, id 0 with no text is a separator and id 0 with text and a nested list is a
  // submenu. The caller owns the menu that comes back.
  std::unique_ptr<QMenu> menu(ui::BuildMenu({{101, "切り取り(&T)\tCtrl+X"},
                                             {0, ""},
                                             {102, "コピー(&C)\tCtrl+C"},
                                             {0, ""},
                                             {0, "表示(&V)", {{103, "ツールバー(&T)"}}}},
                                            table));
  EXPECT_EQ(ui::MenuString(menu.get(), 102), "コピー(&C)\tCtrl+C");
  // 103 sits inside the submenu, so the search by id has to go down into nested menus.
  EXPECT_EQ(ui::MenuString(menu.get(), 103), "ツールバー(&T)");
  EXPECT_EQ(ui::FindMenuItem(menu.get(), 999), nullptr);
  // Removing 102 leaves two separators side by side: one goes.
  EXPECT_TRUE(ui::RemoveMenuItem(menu.get(), 102));
  EXPECT_FALSE(ui::RemoveMenuItem(menu.get(), 102));
  // The menu had five entries: 101, separator, 102, separator, submenu. Without 102 and one
  // separator, 101, separator and submenu remain.
  QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_FALSE(items[2]->isSeparator());
  // Removing the first item leaves a separator at the top: it goes too.
  EXPECT_TRUE(ui::RemoveMenuItem(menu.get(), 101));
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_NE(menu->actions()[0]->menu(), nullptr);

  // Tracking: the chosen item's id comes back and its command runs.
  int ran = 0;
  table.OnCommand(201, [&] { ++ran; });
  std::unique_ptr<QMenu> popup(ui::BuildMenu({{200, "前"}, {201, "後"}}, table));
  // TrackPopupMenu returns only after the popup is done, so the keys are scheduled beforehand and
  // arrive while it is open.
  QTimer::singleShot(100, [&] {
    QTest::keyClick(popup.get(), Qt::Key_Down);
    QTest::keyClick(popup.get(), Qt::Key_Return);
  });
  EXPECT_EQ(ui::TrackPopupMenu(popup.get(), QPoint(20, 20)), 201);
  EXPECT_EQ(ran, 1);

  QMenuBar bar;
  ui::BuildMenuBar(
      &bar,
      {{0, "ファイル(&F)", {{101, "開く(&O)..."}}}, {0, "ヘルプ(&H)", {{102, "バージョン情報(&A)..."}}}},
      table);
  ASSERT_EQ(bar.actions().size(), 2);
  EXPECT_EQ(bar.actions()[1]->text(), "ヘルプ(&H)");
}

TEST(Icons, EveryNamedIconDraws) {
  for (const char* name : {"quorel", "translate", "stop", "new", "open", "save", "print", "cut", "copy",
                           "paste", "undo", "find", "help", "settings", "dictionary"}) {
    EXPECT_TRUE(ui::HasIcon(name)) << name;
    QPixmap p = ui::Icon(name).pixmap(24, 24);
    EXPECT_FALSE(p.isNull()) << name;
    // An empty pixmap is transparent throughout, so it counts as all grey and has alpha 0 at its
    // centre. Both are tested together because a grey icon, or a coloured one with a hole in the
    // middle, is still a drawn icon.
    EXPECT_FALSE(p.toImage().allGray() && p.toImage().pixelColor(12, 12).alpha() == 0) << name;
  }
  EXPECT_FALSE(ui::HasIcon("nosuch"));
}

}  // namespace
