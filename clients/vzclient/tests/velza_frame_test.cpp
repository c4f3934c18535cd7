// The frame window over fake servers: the end message travels through the window's own queue
// while the Qt loop runs, and the window's end stops its job.
#include "clients/vzclient/velza_frame.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>
#include <thread>

#include "clients/vzclient/tests/client_fixture.h"
#include "platform/text/cp932.h"

namespace vzclient::testing {
namespace {

// Records what the frame's hooks receive, so that the tests can read it once the Qt loop has run.
// The thread of each OnRegisterSentence call is kept to show where the sink's work is done.
class CountingFrame final : public CVelzaFrame {
 public:
  int ends = 0;
  std::string translationAtEnd;
  std::vector<std::u16string> sources;
  std::vector<std::thread::id> threads;
  int destroyed = 0;

 protected:
  void OnEndTranslation() override {
    ++ends;
    // Read inside the hook, because the rebuilt text must already be there when OnEndTranslation
    // is called.
    translationAtEnd = vzGetTranslatedJ();
  }
  void OnRegisterSentence(const std::u16string& source, const std::u16string&) override {
    sources.push_back(source);
    threads.push_back(std::this_thread::get_id());
  }
  void OnDestroy() override {
    ++destroyed;
    // The base call is what stops a running job, so an override that left it out would only count.
    CVelzaFrame::OnDestroy();
  }
};

using VelzaFrame = ClientTest;

// One sentence that consumes 8 source characters, "The cat ". Its source word starts at 4 with
// length 3 ("cat") and its target word at 0 with length 1 (猫).
EngineSentence OneSentence() { return {{{1, 1}}, {{4, 3, 10, 0}}, {{0, 1, 11, 0}}, 8, u"猫が寝る。"}; }

TEST_F(VelzaFrame, TheEndMessageReachesTheWindowThroughItsQueue) {
  // RegisterWindowMessage gives numbers from 0xC000 up, and the same name gives the same number
  // again.
  EXPECT_GE(CVelzaFrame::EndTranslationMessage(), 0xC000u);
  EXPECT_EQ(CVelzaFrame::EndTranslationMessage(),
            platform::win::RegisterWindowMessage("VELZA_END_TRANSLATION_MESSAGE"));
  CountingFrame frame;
  frame.show();
  frame.vzInitialize();
  frame.vzTranslateEx("The cat sleeps.");
  FakeEngine& engine = servers->Engine();
  // From here the test plays the engine: it pulls the text, writes one sentence and reports the
  // end.
  ReadWholeSource(engine.source.get());
  ASSERT_EQ(WriteSentence(engine.sink.get(), OneSentence()), S_OK);
  ASSERT_EQ(Done(engine.progress.get()), S_OK);
  EXPECT_EQ(frame.ends, 0);  // posted, not yet handled
  // qWaitFor runs the event loop, without which the posted message would stay in the queue.
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.ends == 1; }, 5000));
  EXPECT_EQ(frame.vzIsTranslating(), 0);
  EXPECT_EQ(frame.translationAtEnd, platform::text::Utf8ToCp932("猫が寝る。"));
  // Only the consumed 8 characters are reported, not the whole "The cat sleeps.".
  ASSERT_EQ(frame.sources, std::vector<std::u16string>{u"The cat "});
  EXPECT_EQ(frame.threads[0], std::this_thread::get_id());
  long start = 0, end = 0;
  // Position 5 lies inside "cat" (4 to 6), whose link leads to 猫.
  EXPECT_STREQ(frame.vzGetWordEtoJ(5, start, end), platform::text::Utf8ToCp932("猫").c_str());
  // Another program may post the same number to the window: with no job ended it does nothing.
  platform::win::PostMessage(frame.GetSafeHwnd(), CVelzaFrame::EndTranslationMessage(), 0, 0);
  QTest::qWait(50);
  EXPECT_EQ(frame.ends, 1);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(VelzaFrame, IsCreatedDynamically) {
  // newInstance finds only constructors marked Q_INVOKABLE, and the argument must be given with
  // its exact type.
  std::unique_ptr<QObject> made(CVelzaFrame::staticMetaObject.newInstance(Q_ARG(QWidget*, nullptr)));
  auto* frame = qobject_cast<CVelzaFrame*>(made.get());
  ASSERT_NE(frame, nullptr);
  frame->vzInitialize();
  EXPECT_EQ(servers->made.size(), 1u);
}

TEST_F(VelzaFrame, ClosingTheWindowDuringAJobStopsIt) {
  auto frame = std::make_unique<CountingFrame>();
  frame->show();
  frame->vzInitialize();
  frame->vzTranslateEx("The cat sleeps.");
  // References of the test's own keep these objects callable after the frame is gone.
  ComPtr<FakeJob> job = servers->Engine().job;
  ComPtr<IUnknown> sink = servers->Engine().sink, progress = servers->Engine().progress;
  frame->close();
  // closeEvent runs while the object is still a CountingFrame, so the virtual OnDestroy reaches
  // the override.
  EXPECT_EQ(frame->destroyed, 1);
  EXPECT_EQ(job->terminated, 1);
  frame.reset();  // no second end
  // The job's last calls find the objects detached; nothing is posted to a window that is gone.
  EXPECT_EQ(WriteSentence(sink.get(), OneSentence()), S_OK);
  EXPECT_EQ(Done(progress.get()), S_OK);
  QTest::qWait(50);
}

TEST_F(VelzaFrame, DeletingTheWindowDuringAJobStopsIt) {
  // A plain CVelzaFrame that is never closed: here the destructor alone has to stop the job.
  auto frame = std::make_unique<CVelzaFrame>();
  frame->vzInitialize();
  frame->vzTranslateEx("The cat sleeps.");
  ComPtr<FakeJob> job = servers->Engine().job;
  ComPtr<IUnknown> progress = servers->Engine().progress;
  frame.reset();
  EXPECT_EQ(job->terminated, 1);
  EXPECT_EQ(Done(progress.get()), S_OK);
  QTest::qWait(50);
}

TEST(ComErrorBox, IsAModalBoxWithTheTextAndAnOkButtonOnly) {
  QString shown, title, okText;
  int buttons = 0;
  // Starts as a different icon, so the NoIcon check cannot pass unless the callback saw the box.
  QMessageBox::Icon icon = QMessageBox::Critical;
  // Armed before the call because ShowComError blocks; the timer fires inside the box's own event
  // loop.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = box->text();
    title = box->windowTitle();
    buttons = static_cast<int>(box->buttons().size());
    okText = box->buttons().front()->text();
    icon = box->icon();
    // The click ends the modal loop and lets ShowComError return.
    box->buttons().front()->click();
  });
  ShowComError(nullptr, nullptr, 0, platform::text::Utf8ToCp932("設定が読めない").c_str());
  EXPECT_EQ(shown, QString::fromUtf8("設定が読めない\n"));
  EXPECT_EQ(title, QApplication::applicationName());
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(okText, "OK");
  EXPECT_EQ(icon, QMessageBox::NoIcon);
}

}  // namespace
}  // namespace vzclient::testing
