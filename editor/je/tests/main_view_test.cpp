// The J-to-E editor's main view in its main window, with the real engine in its own process:
// translate everything (the J-to-E build's own command number) with its progress, stop, the
// busy engine's text in the status bar until the next sentence goes through, and the
// availability of the commands that differ from the E-to-J build.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "editor/je/re_veva_view.h"
#include "editor/je/tests/je_fixture.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/status_bar.h"

namespace editor {
namespace {

using platform::text::Cp932ToUtf8;
using testing::Sjis;

const QString kBusyText =
    QString::fromUtf8("翻訳エンジンは他からの要求を処理しています。しばらくお待ちください。");

// The main window as the view sees it.
class TestMainFrame : public testing::ScriptedBusyFrame<CJEFrame>, public CMainViewHost {
 public:
  TestMainFrame() {
    bar = new platform::ui::StatusBar(this);
    bar->SetPanes({QStringLiteral("CAP"), QStringLiteral("NUM")});
    setStatusBar(bar);
  }
  platform::ui::StatusBar* MainStatusBar() override { return bar; }
  std::string SplitSentences(std::string_view text) override { return std::string(text); }
  std::string PendingCommandText() const override { return {}; }
  bool AutoVantel() const override { return false; }
  bool AutoTrans() const override { return false; }
  void BringEditorToFront() override {}
  void SetToolButtonIndeterminate(int id, bool on) override { indeterminate[id] = on; }

  platform::ui::StatusBar* bar;
  std::map<int, bool> indeterminate;
};

class JEMainView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (tzcore::testing::engineDataBuilt()) {
      ASSERT_TRUE(testing::RegisterJEServers(true));
    }
  }
  void SetUp() override {
    if (!tzcore::testing::engineDataBuilt()) GTEST_SKIP() << "the engine's data is not built";
    frame = std::make_unique<TestMainFrame>();
    view = new CREVevaView;
    frame->setCentralWidget(view);
    frame->resize(640, 480);
    frame->show();
    ASSERT_TRUE(frame->Create());
  }
  bool Enabled(int id) { return view->Commands().State(id).Enabled(); }
  bool RunToTheEnd(int limitMs = 300000) {
    return QTest::qWaitFor([&] { return frame->ContinueTranslation() == 0 && view->IsIdle(); }, limitMs);
  }
  bool ProgressShown() const { return frame->bar->Progress()->isVisible(); }
  // With EDITOR_SHOTS set, the main window's picture goes there as 48-<name>.png.
  void Shot(const char* name) {
    const char* shots = std::getenv("EDITOR_SHOTS");
    if (!shots) return;
    QCoreApplication::processEvents();
    frame->grab().save(QString::fromUtf8(shots) + "/48-" + name + ".png");
  }

  platform::ui::ScriptedMessageBoxes boxes;
  std::unique_ptr<TestMainFrame> frame;
  CREVevaView* view = nullptr;
};

std::string SentencesOf(int n) {
  const char* kinds[] = {"私は本を読む。", "彼は学生です。", "庭に猫がいます。", "この湖はとても深い。",
                         "今日はとても暑い。"};
  std::string text;
  for (int i = 0; i < n; ++i) text += Sjis(kinds[i % 5]) + "\r\n";
  return text;
}

int PairsIn(const std::string& text) {
  int pairs = 0;
  for (size_t at = text.find("\r\n\r\n"); at != std::string::npos; at = text.find("\r\n\r\n", at + 4))
    ++pairs;
  return pairs;
}

TEST_F(JEMainView, TheJapaneseToEnglishCommandsAreAvailableAsTheViewsStateAllows) {
  view->SetWindowText(Sjis("猫です。\r\n"));
  view->SetSel(0, 0);
  EXPECT_TRUE(Enabled(ID_TRANSLATE_ALL_JE));
  EXPECT_FALSE(Enabled(ID_CHECK_TRANSLATION_JE)) << "needs a selection";
  EXPECT_TRUE(Enabled(ID_MARK_SENTENCES));
  view->SetSel(0, 4);
  EXPECT_TRUE(Enabled(ID_CHECK_TRANSLATION_JE));
  EXPECT_TRUE(frame->indeterminate.empty()) << "the J-to-E build leaves the tool bar alone";
  ASSERT_TRUE(view->StartRun());
  EXPECT_FALSE(Enabled(ID_TRANSLATE_ALL_JE));
  EXPECT_FALSE(Enabled(ID_MARK_SENTENCES));
  EXPECT_TRUE(Enabled(ID_TRANSLATE_STOP));
  ASSERT_TRUE(view->AbortRun());
  view->SetWindowText("");
  EXPECT_FALSE(Enabled(ID_TRANSLATE_ALL_JE));
  EXPECT_TRUE(view->CanChangeColours() && view->CanToggleWordWrap());
}

TEST_F(JEMainView, ABusyEngineShowsItsTextUntilTheNextSentenceGoesThrough) {
  view->SetWindowText(SentencesOf(3));
  view->SetSel(0, -1);
  frame->busyAnswers = 1;
  ASSERT_TRUE(view->Commands().Execute(ID_TRANSLATE));
  // The first idle turn meets the busy engine.
  EXPECT_EQ(frame->ContinueTranslation(), 1);
  EXPECT_EQ(frame->bar->PaneText(0), kBusyText);
  EXPECT_FALSE(ProgressShown());
  EXPECT_FALSE(view->Pending().empty());
  EXPECT_TRUE(boxes.Beeps().empty()) << "busy is no failure";
  Shot("je-busy");
  // The next turn sends it again: the text goes, the progress comes back.
  EXPECT_EQ(frame->ContinueTranslation(), 1);
  EXPECT_TRUE(frame->bar->PaneText(0).isEmpty());
  EXPECT_TRUE(ProgressShown());
  ASSERT_TRUE(RunToTheEnd());
  EXPECT_EQ(PairsIn(view->GetWindowText()), 3);
  EXPECT_EQ(frame->requests.size(), 4u);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(JEMainView, TranslateAllCompletesTheWindowKeepsAnsweringAndStopEndsItAtOnce) {
  const int n = 200;
  view->SetWindowText(SentencesOf(n));
  view->SetSel(0, 0);
  int highest = -1;
  QObject::connect(frame->bar->Progress(), &QProgressBar::valueChanged, [&](int v) {
    if (ProgressShown()) highest = std::max(highest, v);
  });
  // A timer that should fire every 5 ms tells how long the loop was kept from handling events.
  QElapsedTimer clock;
  qint64 last = 0, longest = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  clock.start();
  tick.start(5);
  ASSERT_TRUE(view->Commands().Execute(ID_TRANSLATE_ALL_JE));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view->IsIdle(); }, 60000));  // the posted translate
  ASSERT_TRUE(RunToTheEnd());
  const qint64 total = clock.elapsed();
  tick.stop();
  std::printf("%d J-to-E sentences in %lld ms, longest gap between two events %lld ms\n", n,
              static_cast<long long>(total), static_cast<long long>(longest));
  const std::string out = view->GetWindowText();
  EXPECT_EQ(PairsIn(out), n);
  EXPECT_GT(highest, 90);
  EXPECT_FALSE(ProgressShown());
  EXPECT_EQ(boxes.Beeps().size(), 1u);  // the end of a run beeps once
  EXPECT_NE(out.find("He is a student."), std::string::npos);
  Shot("je-translate-all");

  // Stop in the middle of a second run.
  view->SetWindowText(SentencesOf(n));
  view->SetSel(0, -1);
  ASSERT_TRUE(view->Commands().Execute(ID_TRANSLATE));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        frame->ContinueTranslation();
        return view->GetWindowText().find("\r\n\r\n") != std::string::npos;
      },
      60000));
  EXPECT_TRUE(ProgressShown());
  ASSERT_TRUE(view->Commands().Execute(ID_TRANSLATE_STOP));
  EXPECT_TRUE(view->IsIdle());
  EXPECT_FALSE(ProgressShown());
  EXPECT_EQ(view->ReadOnlyCount(), 0);
  const std::string stopped = view->GetWindowText();
  // A late end notice changes nothing.
  frame->FinishTranslate();
  QTest::qWait(200);
  EXPECT_EQ(view->GetWindowText(), stopped);
  EXPECT_LT(PairsIn(stopped), n);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace editor
