// The E-to-J editor's run with the real engine in its own process: the frame hands the end of
// each translation to its view, its idle turns carry the run on, and the text ends with a pair
// for every source sentence of the selection.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "clients/vzclient/testing/real_servers.h"
#include "editor/ej/ej_editor_view.h"
#include "editor/ej/ej_frame.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"

namespace editor {
namespace {

bool HasJapanese(const std::string& cp932) {
  for (char16_t c : platform::text::Cp932ToUtf16(cp932))
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF)) return true;
  return false;
}

class EJRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)platform::registry::testing::programTestHome();
    ASSERT_TRUE(vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                       VZLEXICON_LIBRARY));
  }
  void SetUp() override {
    frame = std::make_unique<CEJFrame>();
    view = new CEJEditorView;
    frame->setCentralWidget(view);
    frame->resize(640, 480);
    frame->show();
  }
  // Drives the run as the main frame's idle processing does, until it ends.
  // (an idle hook is called again while it answers true, so it comes at every turn of the loop).
  bool RunToTheEnd() {
    QEventLoop loop;
    QTimer idle, limit;
    QObject::connect(&idle, &QTimer::timeout, [&] {
      if (frame->ContinueTranslation() == 0) loop.exit(0);
    });
    QObject::connect(&limit, &QTimer::timeout, [&] { loop.exit(1); });
    limit.setSingleShot(true);
    limit.start(300000);
    idle.start(0);
    return loop.exec() == 0;
  }

  platform::ui::ScriptedMessageBoxes boxes;
  std::unique_ptr<CEJFrame> frame;
  CEJEditorView* view = nullptr;
};

TEST_F(EJRun, ThreeSentencesBecomeThreePairsAndOnlyTheThirdIsMarked) {
  ASSERT_TRUE(frame->Create());
  const std::string text = "The cat sat on the mat.\r\nI like green tea\r\nThe dog ran to the park.\r\n";
  view->SetWindowText(text);
  view->SetSel(0, -1);
  ASSERT_TRUE(view->StartRun());
  ASSERT_TRUE(RunToTheEnd());
  const std::string out = view->GetWindowText();
  // Source, translation, blank line: three times.
  std::vector<std::string> lines;
  for (size_t at = 0; at < out.size();) {
    const size_t end = out.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << out;
    lines.push_back(out.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 9u) << platform::text::Cp932ToUtf8(out);
  EXPECT_EQ(lines[0], "The cat sat on the mat.");
  EXPECT_EQ(lines[3], "I like green tea");
  EXPECT_EQ(lines[6], "The dog ran to the park.");
  for (int i : {1, 4, 7}) {
    EXPECT_TRUE(HasJapanese(lines[static_cast<size_t>(i)])) << i;
    EXPECT_EQ(lines[static_cast<size_t>(i)].substr(lines[static_cast<size_t>(i)].size() - 2), "\x81\x42")
        << "every translation ends in 。: " << platform::text::Cp932ToUtf8(lines[static_cast<size_t>(i)]);
    EXPECT_TRUE(lines[static_cast<size_t>(i) + 1].empty());
  }
  const int third = static_cast<int>(out.find("The dog"));
  EXPECT_FALSE(view->IsProtectedChar(0));
  EXPECT_FALSE(view->IsProtectedChar(third - 1));
  EXPECT_TRUE(view->IsProtectedChar(third));
  EXPECT_TRUE(view->IsProtectedChar(static_cast<int>(out.size()) - 1));
  EXPECT_TRUE(boxes.Boxes().empty());

  // The words of the marked pair are linked: the caret on "dog" colours it and its Japanese.
  view->SetSel(third + 4, third + 4);
  ASSERT_TRUE(view->ShowWordPairLocked());
  EXPECT_EQ(view->SourceWordText(), "dog");
  EXPECT_TRUE(HasJapanese(view->TargetWordText()));
  EXPECT_EQ(view->Text().FormatAt(third + 4).color, view->GetWordColor());
}

TEST_F(EJRun, AFailedStartLeavesTheUsersTextAsItWas) {
  ASSERT_TRUE(frame->Create());
  view->SetWindowText("The cat sat on the mat.\r\n");
  view->SetSel(0, -1);
  ASSERT_TRUE(view->StartRun());
  ASSERT_TRUE(RunToTheEnd());
  // The engine goes; the next start fails after the frame has told the user.
  frame->vzTerminate();
  const std::string mine = "My own sentence.\r\n";
  view->SetWindowText(mine);
  view->SetSel(0, -1);
  ASSERT_TRUE(view->StartRun());
  ASSERT_TRUE(RunToTheEnd());
  EXPECT_EQ(view->GetWindowText(), mine) << "not the previous pair in its place";
  EXPECT_EQ(boxes.Boxes().size(), 1u) << "the client told the user once";
  EXPECT_TRUE(view->IsIdle());
  EXPECT_EQ(view->ReadOnlyCount(), 0);
}

std::string ManySentences(int n) {
  const char* kinds[] = {"The cat sat on the mat.", "I like green tea.", "The dog ran to the park.",
                         "She reads a book every night.", "We will meet at the station tomorrow."};
  std::string text;
  for (int i = 0; i < n; ++i) text += std::string(kinds[i % 5]) + "\r\n";
  return text;
}

TEST_F(EJRun, ATranslationOfManySentencesCompletesAndTheWindowKeepsAnswering) {
  ASSERT_TRUE(frame->Create());
  view->SetWindowText(ManySentences(50));
  view->SetSel(0, -1);
  // A timer that should fire every 5 ms tells how long the loop was kept from handling events
  // (a figure, printed and recorded; the benchmark measures it over 1,000 sentences).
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
  ASSERT_TRUE(view->StartRun());
  ASSERT_TRUE(RunToTheEnd());
  const qint64 total = clock.elapsed();
  tick.stop();
  const std::string out = view->GetWindowText();
  int pairs = 0;
  for (size_t at = out.find("\r\n\r\n"); at != std::string::npos; at = out.find("\r\n\r\n", at + 4)) ++pairs;
  EXPECT_EQ(pairs, 50);
  std::printf("50 sentences: %lld ms, longest gap between two timer events %lld ms\n",
              static_cast<long long>(total), static_cast<long long>(longest));
  RecordProperty("total_ms", static_cast<int>(total));
  RecordProperty("longest_gap_ms", static_cast<int>(longest));
}

TEST_F(EJRun, StopEndsTheRunAtOnce) {
  ASSERT_TRUE(frame->Create());
  view->SetWindowText(ManySentences(200));
  view->SetSel(0, -1);
  ASSERT_TRUE(view->StartRun());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        frame->ContinueTranslation();
        return view->GetWindowText().find("\r\n\r\n") != std::string::npos;
      },
      60000));
  ASSERT_TRUE(view->AbortRun());
  EXPECT_TRUE(view->IsIdle());
  EXPECT_EQ(view->ReadOnlyCount(), 0);
  const std::string after = view->GetWindowText();
  QTest::qWait(500);  // a late end of the stopped translation changes nothing
  EXPECT_EQ(frame->ContinueTranslation(), 0);
  EXPECT_EQ(view->GetWindowText(), after);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(EJRun, WithoutAnEditorViewTheFrameHasNothingToContinue) {
  ASSERT_TRUE(frame->Create());
  frame->setCentralWidget(new QWidget);
  EXPECT_EQ(frame->ContinueTranslation(), 0);
}

}  // namespace
}  // namespace editor
