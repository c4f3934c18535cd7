// The J-to-E editor's frame and run with the real engine in its own process: the frame
// connects its three clients in order, hands the end of each asynchronous translation to its
// view, its idle turns carry the run on; a busy engine keeps the sentence for the next turn, an
// abnormal end is inserted with its message, a failed call leaves the text as it was; and the
// words of the last pair are linked, with the engine's alternatives.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <memory>
#include <string>

#include "clients/vzclient/tests/fakes.h"
#include "editor/je/tests/je_fixture.h"
#include "platform/ui/message_boxes.h"

namespace editor {
namespace {

using platform::text::Cp932ToUtf8;
using testing::LinesOf;
using testing::Sjis;

bool IsEnglish(const std::string& line) {
  return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c > 0x1F && c < 0x7F; });
}

// Run first: the settings are not registered yet.
TEST(JEFrameStart, TheFirstClientThatCannotConnectStopsTheCreationAndTheLaterOnesAreNotTried) {
  if (!tzcore::testing::engineDataBuilt()) GTEST_SKIP() << "the engine's data is not built";
  ASSERT_TRUE(testing::RegisterJEServers(false));
  platform::ui::ScriptedMessageBoxes boxes;
  {
    CJEFrame frame;
    EXPECT_FALSE(frame.Create());
    ASSERT_EQ(boxes.Boxes().size(), 1u) << "the settings client's own box, none of the frame's";
    EXPECT_TRUE(boxes.Boxes()[0].text.contains(QStringLiteral("CTirunProperties")))
        << boxes.Boxes()[0].text.toStdString();
    // The dictionaries were never asked: a call on them finds no object.
    std::string path;
    EXPECT_EQ(frame.Dictionaries().tzSenmonDictionaryPath(1, path), 0);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    // The translation part was let go again.
    std::string text = Sjis("私は本を読む。");
    EXPECT_EQ(frame.AsyncTranslate(text), -1);
  }
}

TEST(JEEditorView, StripWordLabelTakesTheTextAfterALeadingLabel) {
  const struct {
    const char* item;
    const char* word;
  } cases[] = {
      {"<名>book", "book"},       {"<a>b>c", "b>c"},  {"<>", ""}, {"book", "book"},
      {"<unclosed", "<unclosed"}, {"a<b>c", "a<b>c"}, {"", ""},
  };
  CJEEditorView view;
  for (const auto& c : cases) EXPECT_EQ(view.StripWordLabel(Sjis(c.item)), Sjis(c.word)) << c.item;
}

class JERun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (tzcore::testing::engineDataBuilt()) {
      ASSERT_TRUE(testing::RegisterJEServers(true));
    }
  }
  void SetUp() override {
    if (!tzcore::testing::engineDataBuilt()) GTEST_SKIP() << "the engine's data is not built";
    frame = std::make_unique<testing::ScriptedBusyFrame<>>();
    view = new CJEEditorView;
    frame->setCentralWidget(view);
    frame->resize(640, 480);
    frame->show();
    ASSERT_TRUE(frame->Create());
  }
  // Drives the run as the main frame's idle processing does, until it ends.
  bool RunToTheEnd(int limitMs = 120000) {
    return QTest::qWaitFor([&] { return frame->ContinueTranslation() == 0; }, limitMs);
  }

  platform::ui::ScriptedMessageBoxes boxes;
  std::unique_ptr<testing::ScriptedBusyFrame<>> frame;
  CJEEditorView* view = nullptr;
};

TEST_F(JERun, ThreeSentencesBecomeThreePairsAndOnlyTheThirdIsMarked) {
  // The middle one lacks its final mark: it is sent as it is.
  const std::string text = Sjis("私は本を読む。\r\n彼は学生です\r\n庭に猫がいます。\r\n");
  view->SetWindowText(text);
  view->SetSel(0, -1);
  ASSERT_TRUE(view->StartRun());
  EXPECT_FALSE(view->StartRun()) << "a run is active";
  ASSERT_TRUE(RunToTheEnd());
  const std::string out = view->GetWindowText();
  const std::vector<std::string> lines = LinesOf(out);
  ASSERT_EQ(lines.size(), 9u) << Cp932ToUtf8(out);
  EXPECT_EQ(Cp932ToUtf8(lines[0]), "私は本を読む。");
  EXPECT_EQ(lines[1], "I read a book.");
  EXPECT_EQ(Cp932ToUtf8(lines[3]).rfind("彼は学生です", 0), 0u) << Cp932ToUtf8(lines[3]);
  EXPECT_EQ(lines[4].rfind("He is a student", 0), 0u) << lines[4];
  EXPECT_EQ(Cp932ToUtf8(lines[6]), "庭に猫がいます。");
  EXPECT_TRUE(IsEnglish(lines[7])) << lines[7];
  for (size_t blank : {2u, 5u, 8u}) EXPECT_TRUE(lines[blank].empty()) << blank;
  // Nothing is appended to a translation: each is the engine's own text.
  EXPECT_EQ(view->LastTarget(), lines[7]);
  const int third = static_cast<int>(out.find(lines[6]));
  EXPECT_FALSE(view->IsProtectedChar(0));
  EXPECT_FALSE(view->IsProtectedChar(third - 1));
  EXPECT_TRUE(view->IsProtectedChar(third));
  EXPECT_TRUE(view->IsProtectedChar(static_cast<int>(out.size()) - 1));
  EXPECT_TRUE(boxes.Boxes().empty());
  ASSERT_EQ(boxes.Beeps().size(), 1u) << "the end of the run";
  EXPECT_EQ(boxes.Beeps()[0], 0u);
  EXPECT_EQ(view->ReadOnlyCount(), 0);
}

TEST_F(JERun, ABusyEngineKeepsTheSentenceAndTheNextIdleTurnSendsItAgain) {
  view->SetWindowText(Sjis("私は本を読む。\r\n彼は学生です。\r\n"));
  view->SetSel(0, -1);
  ASSERT_TRUE(view->StartRun());
  // The first sentence goes through; the second meets a busy engine twice.
  EXPECT_EQ(frame->ContinueTranslation(), 1);
  ASSERT_EQ(view->RunState(), CTranEditorView::kAwaiting);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->RunState() == CTranEditorView::kInserted; }, 60000));
  frame->busyAnswers = 2;
  EXPECT_EQ(frame->ContinueTranslation(), 1);
  EXPECT_EQ(Cp932ToUtf8(view->Pending()), "彼は学生です。");
  EXPECT_EQ(view->RunState(), CTranEditorView::kStarted);
  EXPECT_EQ(frame->ContinueTranslation(), 1);
  EXPECT_EQ(Cp932ToUtf8(view->Pending()), "彼は学生です。");
  ASSERT_TRUE(RunToTheEnd());
  // The same sentence three times, then nothing more was sent.
  ASSERT_EQ(frame->requests.size(), 4u);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(Cp932ToUtf8(frame->requests[i]), "彼は学生です。") << i;
  EXPECT_TRUE(view->Pending().empty());
  const std::vector<std::string> lines = LinesOf(view->GetWindowText());
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], "He is a student.");
  EXPECT_TRUE(boxes.Boxes().empty()) << "a busy engine is no message";
}

TEST_F(JERun, AnAbnormalEndIsInsertedWithItsMessageAndIsNotMarked) {
  // Longer than the engine takes (120 double-byte characters).
  std::string tooLong;
  for (int i = 0; i < 121; ++i) tooLong += Sjis("本");
  view->SetWindowText(tooLong + "\r\n");
  view->SetSel(0, -1);
  ASSERT_TRUE(view->StartRun());
  ASSERT_TRUE(RunToTheEnd());
  const std::vector<std::string> lines = LinesOf(view->GetWindowText());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], tooLong);
  EXPECT_EQ(Cp932ToUtf8(lines[1]), "### 日本語が長すぎます。（１２０文字以下）.");
  EXPECT_FALSE(view->Translated());
  EXPECT_FALSE(view->IsProtectedChar(0)) << "an abnormal end is not marked";
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(JERun, AFailedCallTellsTheUserOnceStopsTheRunAndLeavesTheText) {
  frame->tzTerminate();  // the translation part lets go of the engine
  const std::string mine = Sjis("私の文です。\r\n");
  view->SetWindowText(mine);
  view->SetSel(0, -1);
  ASSERT_TRUE(view->StartRun());
  ASSERT_TRUE(RunToTheEnd());
  EXPECT_EQ(view->GetWindowText(), mine);
  ASSERT_EQ(boxes.Boxes().size(), 1u) << "one failure, one box";
  EXPECT_EQ(boxes.Boxes()[0].text, QString::fromUtf8("翻訳エンジンを呼び出せなかったため翻訳を中断します。"));
  EXPECT_TRUE(view->IsIdle());
  EXPECT_EQ(view->ReadOnlyCount(), 0);
}

TEST_F(JERun, TheWordsOfTheLastPairAreLinkedAndAnAlternativeReplacesTheEnglishWord) {
  view->SetWindowText(Sjis("私は本を読む。\r\n"));
  view->SetSel(0, -1);
  ASSERT_TRUE(view->StartRun());
  ASSERT_TRUE(RunToTheEnd());
  const std::string out = view->GetWindowText();
  ASSERT_EQ(LinesOf(out)[1], "I read a book.");
  const int english = static_cast<int>(out.find("I read"));
  const int book = english + 9;
  // The caret on "book": it and its Japanese get the word colour.
  view->SetSel(book + 1, book + 1);
  ASSERT_TRUE(view->ShowWordPairLocked());
  EXPECT_EQ(view->TargetWordText(), "book");
  EXPECT_EQ(Cp932ToUtf8(view->SourceWordText()), "本");
  EXPECT_EQ(view->TargetWordRange().GetStart(), book);
  EXPECT_EQ(view->Text().FormatAt(book).color, view->GetWordColor());
  EXPECT_EQ(view->Text().FormatAt(static_cast<int>(out.find(Sjis("本")))).color, view->GetWordColor());
  // The caret on the Japanese word finds the same pair.
  view->SetSel(static_cast<int>(out.find(Sjis("本"))), static_cast<int>(out.find(Sjis("本"))));
  ASSERT_TRUE(view->ShowWordPairLocked());
  EXPECT_EQ(view->TargetWordText(), "book");

  // The engine's alternatives of "book", one of which takes its place.
  std::vector<std::string>& list = view->Alternatives();
  ASSERT_GT(view->GetAlternatives(book - english, list), 0);
  std::string choice;
  int index = 0;
  for (; index < static_cast<int>(list.size()); ++index) {
    choice = view->StripWordLabel(list[static_cast<size_t>(index)]);
    if (choice != "book") break;
  }
  ASSERT_LT(index, static_cast<int>(list.size())) << "an alternative other than the word itself";
  ASSERT_TRUE(view->ReplaceWithAlternative(index));
  const std::string replaced = view->GetWindowText();
  EXPECT_NE(replaced.find("I read a " + choice), std::string::npos) << replaced;
  EXPECT_EQ(view->LastTarget().find("I read a " + choice), 0u) << "the pair is read again from the engine";
  EXPECT_TRUE(view->IsProtectedChar(english)) << "the marks stay";
  EXPECT_TRUE(view->Alternatives().empty());
  EXPECT_TRUE(boxes.Boxes().empty());

  // Once the engine has translated something else, the pair is no longer its last: the
  // word functions clear the marks and do nothing.
  std::string other = Sjis("彼は学生です。");
  ASSERT_NE(frame->tzTranslate(other), nullptr);
  view->SetSel(english + 2, english + 2);
  EXPECT_FALSE(view->ShowWordPairLocked());
  EXPECT_FALSE(view->IsProtectedChar(english));
  EXPECT_FALSE(view->ReplaceWithAlternative(0));
}

TEST_F(JERun, TheSettingsShowBothPagesOverTheFrameAndAFailureIsReported) {
  {
    vzclient::testing::PropertyFrameCloser closer;
    frame->ShowSettings();
    EXPECT_EQ(closer.frames, 1);
    EXPECT_EQ(closer.title, QString::fromUtf8("和英翻訳"));
    EXPECT_EQ(closer.tabs,
              (std::vector<QString>{QString::fromUtf8("和英翻訳"), QString::fromUtf8("和英専門辞書")}));
  }
  EXPECT_TRUE(boxes.Boxes().empty());
  // Once the frame has let go of its clients, the command answers with a box, not a throw.
  frame->Destroy();
  frame->Destroy();
  frame->ShowSettings();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_TRUE(boxes.Boxes()[0].text.contains(QStringLiteral("CJEFrame::ShowSettings()")));
}

TEST_F(JERun, WithoutAnEditorViewTheFrameIgnoresTheEndNoticeAndTheIdleTurn) {
  frame->setCentralWidget(new QWidget);
  EXPECT_EQ(frame->ContinueTranslation(), 0);
  frame->FinishTranslate();
  EXPECT_EQ(frame->ActiveEditorView(), nullptr);
}

}  // namespace
}  // namespace editor
