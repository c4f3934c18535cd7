// Idle work: called while it asks for more, rests once it does not, and wakes on the program's
// own events but not on painting.
#include "platform/ui/idle_hook.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace ui = platform::ui;

namespace {

TEST(IdleHook, CountsUpWhileThereIsMoreWorkAndRestsUntilTheNextEvent) {
  ui::IdleHook idle;
  std::vector<long> calls;
  idle.SetHandler([&](long count) {
    calls.push_back(count);
    return count < 3;
  });
  idle.Wake();
  EXPECT_TRUE(QTest::qWaitFor([&] { return idle.Resting(); }, 2000));
  EXPECT_EQ(calls, (std::vector<long>{0, 1, 2, 3}));

  // Painting is no news; a posted call is.
  calls.clear();
  QWidget w;
  w.resize(50, 50);
  w.show();
  // The window manager's activation and the first paint come in their own time; they are news.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
  (void)QTest::qWaitForWindowActive(&w, 1000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return idle.Resting(); }, 2000));
  QTest::qWait(100);
  calls.clear();
  w.update();
  QTest::qWait(100);
  EXPECT_TRUE(calls.empty());
  QTimer::singleShot(0, &w, [] {});
  QMetaObject::invokeMethod(
      &w, [] {}, Qt::QueuedConnection);
  EXPECT_TRUE(QTest::qWaitFor([&] { return calls.size() >= 4; }, 2000));
  EXPECT_EQ(calls.front(), 0);
}

}  // namespace
