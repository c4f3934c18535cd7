// The J-to-E frames over the test's own server: made by name, an asynchronous round that ends in
// FinishTranslate through the frame's registered message, an empty text that starts nothing,
// and each frame class answering only its own message.
#include <gtest/gtest.h>

#include <QMetaObject>
#include <QTest>
#include <memory>

#include "clients/tzclient/tests/fake_server.h"
#include "clients/tzclient/tirun_frames.h"
#include "platform/com/apartment.h"
#include "platform/ui/message_boxes.h"

namespace tzclient::testing {
namespace {

// A front end's frame: counts the rounds and reads the result as front ends do.
template <class Base>
class CountingFrame : public Base {
 public:
  void FinishTranslate() override {
    ++finished;
    this->tzGetActiveText(source, target);
  }
  int finished = 0;
  std::string source, target;
};

template <class F>
constexpr bool kTranslatesAsynchronously = requires(F& f, std::string& t) {
  f.AsyncTranslate(t);
};
template <class F>
constexpr bool kHasPreferences = requires(F& f, int& v) {
  f.tzGetPreferences(v, v, v);
};

class TzclientFrames : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
  void TearDown() override {
    server.reset();
    CoUninitialize();
  }
  platform::ui::ScriptedMessageBoxes boxes;
  std::unique_ptr<FakeServer> server = std::make_unique<FakeServer>();
};

TEST_F(TzclientFrames, EveryFrameClassIsMadeByNameAndTellsItsOwnClass) {
  const QMetaObject* classes[] = {
      &CTirunFrameWnd::staticMetaObject,       &CTirunMiniFrameWnd::staticMetaObject,
      &CTirunMDIFrameWnd::staticMetaObject,    &CTirunFrameWndEx::staticMetaObject,
      &CTirunMiniFrameWndEx::staticMetaObject, &CTirunMDIFrameWndEx::staticMetaObject,
  };
  const platform::ui::FrameKind kinds[] = {platform::ui::FrameKind::kNormal, platform::ui::FrameKind::kTool,
                                           platform::ui::FrameKind::kMdi};
  for (int i = 0; i < 6; ++i) {
    std::unique_ptr<QObject> made(classes[i]->newInstance(Q_ARG(QWidget*, nullptr)));
    ASSERT_TRUE(made) << classes[i]->className();
    EXPECT_STREQ(made->metaObject()->className(), classes[i]->className());
    EXPECT_EQ(static_cast<platform::ui::Frame*>(qobject_cast<platform::ui::Frame*>(made.get()))->Kind(),
              kinds[i % 3]);
  }
  // The Ex frames carry preferences and no asynchronous translation.
  static_assert(kTranslatesAsynchronously<CTirunFrameWnd> && kTranslatesAsynchronously<CTirunMDIFrameWnd>);
  static_assert(!kTranslatesAsynchronously<CTirunFrameWndEx> &&
                !kTranslatesAsynchronously<CTirunMiniFrameWndEx>);
  static_assert(kHasPreferences<CTirunMDIFrameWndEx> && !kHasPreferences<CTirunFrameWnd>);
  // Three registered messages, distinct.
  EXPECT_GE(CTirunFrameWnd::m_nMsg(), 0xC000u);
  EXPECT_NE(CTirunFrameWnd::m_nMsg(), CTirunMiniFrameWnd::m_nMsg());
  EXPECT_NE(CTirunMiniFrameWnd::m_nMsg(), CTirunMDIFrameWnd::m_nMsg());
}

TEST_F(TzclientFrames, AnAsynchronousRoundEndsInFinishTranslateOfThatFrameOnly) {
  CountingFrame<CTirunFrameWnd> frame;
  CountingFrame<CTirunMiniFrameWnd> mini;
  ASSERT_EQ(frame.tzInitialize(), 1);
  ASSERT_EQ(mini.tzInitialize(), 1);
  server->engine->answers.text = u"A cat.";
  std::string text = "neko";
  ASSERT_EQ(frame.AsyncTranslate(text), 1);
  // The server was handed this window and this class's message.
  ASSERT_EQ(server->engine->numbers.size(), 2u);
  EXPECT_EQ(server->engine->numbers[0], static_cast<long>(frame.GetSafeHwnd()));
  EXPECT_EQ(server->engine->numbers[1], static_cast<long>(CTirunFrameWnd::m_nMsg()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.finished == 1; }, 5000));
  EXPECT_EQ(frame.target, "A cat.");
  // The other class's message does not reach this frame, nor this one's the other.
  platform::win::PostMessage(frame.GetSafeHwnd(), CTirunMiniFrameWnd::m_nMsg(), 0, 0);
  platform::win::PostMessage(mini.GetSafeHwnd(), CTirunFrameWnd::m_nMsg(), 0, 0);
  QTest::qWait(100);
  EXPECT_EQ(frame.finished, 1);
  EXPECT_EQ(mini.finished, 0);
  // An empty text: 0, and no message comes.
  std::string empty;
  EXPECT_EQ(mini.AsyncTranslate(empty), 0);
  QTest::qWait(100);
  EXPECT_EQ(mini.finished, 0);
  // A failing server call: -1, and no box.
  server->engine->answers.result = E_FAIL;
  EXPECT_EQ(frame.AsyncTranslate(text), -1);
  EXPECT_TRUE(boxes.Boxes().empty());
  frame.tzTerminate();
  mini.tzTerminate();
}

}  // namespace
}  // namespace tzclient::testing
