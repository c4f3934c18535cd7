// Command ids: handlers, update functions, chains and posted commands.
#include "platform/ui/command_table.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <atomic>
#include <thread>

#include "platform/ui/testing/wait.h"
#include "platform/win/handles.h"

namespace ui = platform::ui;
namespace win = platform::win;

using platform::ui::testing::kEventDeadlineMs;

namespace {

TEST(CommandTable, APostedCommandRunsOnceOnTheGuiThreadFromAnyThread) {
  ui::CommandTable table;
  int runs = 0;
  win::ThreadId ranOn = 0;
  table.OnCommand(32771, [&] {
    ++runs;
    ranOn = win::GetCurrentThreadId();
  });
  table.Post(32771);
  EXPECT_EQ(runs, 0) << "a post runs later, not inside Post";
  EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, kEventDeadlineMs));
  // The posting thread has ended before the wait begins, so the command must not depend on it.
  std::thread([&] { table.Post(32771); }).join();
  EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 1; }, kEventDeadlineMs));
  // The waits above stop at the first run they see, so this pause gives a doubled post time to
  // show up in the count.
  QTest::qWait(50);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(ranOn, win::GetCurrentThreadId());
}

TEST(CommandTable, AnUpdateFunctionGreysAMenuItemBeforeTheMenuShows) {
  ui::CommandTable table;
  bool available = true;
  int runs = 0;
  table.OnCommand(210, [&] { ++runs; });
  table.OnUpdate(210, [&](ui::CommandUi& cmd) {
    // `available` is captured by reference, so the test changes the command's state without
    // touching the action.
    cmd.Enable(available);
    cmd.SetCheck(available ? 1 : 0);
  });
  QMenu menu;
  menu.addAction(table.Action(210, "翻訳(&T)\tCtrl+T"));
  QAction* action = table.FindAction(210);
  // Attach ties the update functions to the showing of this menu; until popup, a change of
  // `available` leaves the action as it was.
  table.Attach(&menu);
  available = false;
  EXPECT_TRUE(action->isEnabled()) << "nothing runs the update function yet";
  menu.popup(QPoint(10, 10));
  EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, kEventDeadlineMs));
  EXPECT_FALSE(action->isEnabled());
  EXPECT_FALSE(action->isChecked());
  menu.hide();
  // A disabled command does not run, however it is reached.
  action->trigger();
  // Execute does not go through the action, so this shows that the table itself refuses a disabled
  // command.
  EXPECT_FALSE(table.Execute(210));
  EXPECT_EQ(runs, 0);
  available = true;
  table.UpdateAll();
  EXPECT_TRUE(action->isEnabled());
  EXPECT_TRUE(action->isChecked());
  action->trigger();
  EXPECT_EQ(runs, 1);
}

TEST(CommandTable, ChainsRangesAndTheStateOfUnhandledCommands) {
  ui::CommandTable app, frame, view;
  // A command asked of the view is looked up in the view, then the frame, then the application.
  view.SetNext(&frame);
  frame.SetNext(&app);
  std::vector<std::string> ran;
  app.OnCommand(57665, [&] { ran.push_back("app exit"); });
  frame.OnCommand(57665, [&] { ran.push_back("frame exit"); });
  frame.OnCommandRange(108, 120, [&](int id) { ran.push_back("item " + std::to_string(id - 108)); });
  // The update function sits in the view and the handler in the frame. Together they make 110
  // handled but disabled, so Execute gives false for it.
  view.OnUpdateRange(108, 120, [](ui::CommandUi& cmd) { cmd.Enable(cmd.Id() != 110); });
  view.OnUpdate(300, [](ui::CommandUi& cmd) {
    cmd.SetText("変更後");
    cmd.SetCheck(2);
  });

  struct Case {
    int id;
    bool handled, enabled, executed;
  } cases[] = {
      {57665, true, true, true},  // the frame's handler wins over the application's
      {109, true, true, true},    {110, true, false, false},
      {999, false, false, false},  // neither handler nor update: disabled
      {300, false, true, false},   // an update function alone enables, but nothing runs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(view.Handles(c.id), c.handled);
    EXPECT_EQ(view.State(c.id).Enabled(), c.enabled);
    EXPECT_EQ(view.Execute(c.id), c.executed);
  }
  // 57665 ran once, in the frame, and 109 ran as item 109 - 108 = 1; the refused 110 left no item
  // 2.
  EXPECT_EQ(ran, (std::vector<std::string>{"frame exit", "item 1"}));
  // The new action already has the update function's text in place of the one passed here. The
  // check state is read from a property because isChecked could not tell 1 from 2.
  QAction* a = view.Action(300, "元");
  EXPECT_EQ(a->text(), "変更後");
  EXPECT_EQ(a->property("checkState").toInt(), 2);
  EXPECT_EQ(ui::CommandIdOf(a), 300);
}

}  // namespace
