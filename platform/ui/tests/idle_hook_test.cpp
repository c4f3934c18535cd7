// Idle work: called while it asks for more, rests once it does not, and wakes on the program's
// own events and input but not on painting.
#include "platform/ui/idle_hook.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "platform/ui/testing/wait.h"

namespace ui = platform::ui;

using platform::ui::testing::kEventDeadlineMs;

namespace {

// Counts the events besides painting that may wake the hook: what a window manager sends on its
// own (activation, focus, moves), posted calls and input.
class NewsWatch : public QObject {
 public:
  NewsWatch() { QCoreApplication::instance()->installEventFilter(this); }
  ~NewsWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
      case QEvent::ActivationChange:
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Expose:
      case QEvent::MetaCall:
      case QEvent::SockAct:
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::MouseMove:
        ++seen;
        break;
      default:
        break;
    }
    return false;
  }
  int seen = 0;
};

// Counts a widget's paints.
class Painted : public QObject {
 public:
  explicit Painted(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
  int count = 0;
};

TEST(IdleHook, CountsUpWhileThereIsMoreWorkAndRestsUntilTheNextEvent) {
  ui::IdleHook idle;
  std::vector<long> calls;
  idle.SetHandler([&](long count) {
    calls.push_back(count);
    return count < 3;
  });
  idle.Wake();
  EXPECT_TRUE(QTest::qWaitFor([&] { return idle.Resting(); }, kEventDeadlineMs));
  // News left over from earlier tests (a queued call, the X server's) may start a run again at 0;
  // every run counts up by one and the last one goes to the end.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(std::vector<long>(calls.end() - 4, calls.end()), (std::vector<long>{0, 1, 2, 3}));
  for (size_t i = 1; i < calls.size(); ++i)
    EXPECT_TRUE(calls[i] == 0 || calls[i] == calls[i - 1] + 1) << "call " << i << " counted " << calls[i];

  // Painting is no news; input and a posted call are.
  QWidget w;
  w.resize(50, 50);
  w.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, kEventDeadlineMs));
  // The window manager's activation, focus and configure events come in their own time and are
  // news, so a round that saw one of them is tried again; a round with nothing but the paint
  // must leave the hook resting.
  NewsWatch news;
  Painted painted(&w);
  bool quiet = false;
  for (int round = 0; round < 50 && !quiet; ++round) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle.Resting(); }, kEventDeadlineMs));
    calls.clear();
    news.seen = 0;
    int paints = painted.count;
    w.update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted.count > paints; }, kEventDeadlineMs));
    QCoreApplication::processEvents();
    if (news.seen == 0) {
      EXPECT_TRUE(calls.empty()) << "a paint woke the idle hook";
      quiet = true;
    }
  }
  EXPECT_TRUE(quiet) << "no round without other news";

  QTimer::singleShot(0, &w, [] {});
  QMetaObject::invokeMethod(
      &w, [] {}, Qt::QueuedConnection);
  EXPECT_TRUE(QTest::qWaitFor([&] { return calls.size() >= 4; }, kEventDeadlineMs));
  EXPECT_EQ(calls.front(), 0);

  ASSERT_TRUE(QTest::qWaitFor([&] { return idle.Resting(); }, kEventDeadlineMs));
  calls.clear();
  QTest::keyClick(&w, Qt::Key_A);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !calls.empty(); }, kEventDeadlineMs)) << "a key press is news";
  ASSERT_TRUE(QTest::qWaitFor([&] { return idle.Resting(); }, kEventDeadlineMs));
  calls.clear();
  QTest::mouseClick(&w, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !calls.empty(); }, kEventDeadlineMs)) << "a click is news";
}

}  // namespace
