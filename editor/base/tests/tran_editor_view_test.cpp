// The translation run over an engine that the test plays: answering at once, later, busy or
// failing; the pairs it leaves, the one it marks, and the word pairs and alternatives after it.
#include "editor/base/tran_editor_view.h"

#include <gtest/gtest.h>

#include <QTest>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/build_line_tests.h"
#include "platform/text/testing/sjis_literal.h"
#include "platform/ui/message_boxes.h"

namespace editor {
namespace {

namespace ui = platform::ui;

// An E-to-J view whose engine translates "X." into "X訳。" and answers with the queued codes
// (kTranslateDone when the queue is empty).
class EngineView : public BuildLineTests<CTranEditorView, Direction::kEToJ> {
 public:
  // Records each request, also one answered with busy or failed, so a test can count repeated
  // attempts in asked.
  int TranslateText(const std::string& text) override {
    asked.push_back(text);
    last = text;
    if (answers.empty()) return kTranslateDone;
    const int r = answers.front();
    answers.pop_front();
    return r;
  }
  void StopEngine() override { ++stops; }
  // Builds the pair from the last sentence asked for: "One." loses its last character and becomes
  // "One訳。", followed by whatever extra holds. Without a request there is no pair and the answer
  // is false.
  bool GetTranslationResult(std::string& source, std::string& target) override {
    source = last;
    target = last.empty() ? std::string() : last.substr(0, last.size() - 1) + Sjis("訳。") + extra;
    translated_ = true;  // as the J-to-E build's result does: the pair is to be marked
    return !source.empty() && !target.empty();
  }
  // Every word pair is the first word of the source and the first two bytes of the target.
  bool GetSourceWordPair(int offset, WordSpan& s, WordSpan& t) override {
    if (offset >= 4) return false;
    s = {last.substr(0, 4), 0, 4};
    t = {last.substr(0, 2), 0, 2};
    return true;
  }
  // Gives the same pair as a lookup from the source side, so offsets 0 to 3 find it on either
  // side.
  bool GetTargetWordPair(int offset, WordSpan& s, WordSpan& t) override {
    return GetSourceWordPair(offset, s, t);
  }
  bool ChooseAlternative(const std::vector<std::string>& list, int index, std::string& word) override {
    if (index < 0 || index >= static_cast<int>(list.size())) return false;
    word = list[static_cast<size_t>(index)];
    // Later results now end in "*", by which a test can see that the view fetched the pair again
    // instead of keeping its old texts.
    extra = "*";  // the engine's translation now holds the alternative
    return true;
  }
  bool CheckPairIntact(const std::string&, const std::string&) override { return intact; }

  std::deque<int> answers;
  std::vector<std::string> asked;
  std::string last, extra;
  int stops = 0;
  bool intact = true;
};

std::unique_ptr<EngineView> ShownEngineView(const std::string& text) {
  auto view = std::make_unique<EngineView>();
  view->resize(400, 300);
  view->show();
  view->SetWindowText(text);
  return view;
}

// The sentences start at 0, 6 and 12, each line with its CR LF.
const std::string kThree = "One.\r\nTwo.\r\nThree.\r\n";

TEST(TranslationRun, ThreeSentencesBecomeThreePairsAndOnlyTheLastIsMarked) {
  ui::ScriptedMessageBoxes boxes;
  auto view = ShownEngineView(kThree);
  view->SetSel(0, -1);
  ASSERT_TRUE(view->StartRun());
  EXPECT_FALSE(view->StartRun()) << "a run is active";
  EXPECT_EQ(view->ReadOnlyCount(), 1);
  EXPECT_FALSE(view->Commands().State(ID_EDIT_COPY).Enabled());
  EXPECT_FALSE(view->Commands().State(ID_FILE_SAVE).Enabled());
  int turns = 0;
  // The turn that finds no sentence left still answers true, so one more call on the idle view is
  // needed to get false. The bound of ten keeps a run that does not end from hanging the test.
  while (view->ContinueRun() && ++turns < 10) {
  }
  EXPECT_EQ(view->RunState(), CTranEditorView::kIdle);
  EXPECT_EQ(view->asked, (std::vector<std::string>{"One.", "Two.", "Three."}));
  const std::string expected =
      Sjis("One.\r\nOne訳。\r\n\r\nTwo.\r\nTwo訳。\r\n\r\nThree.\r\nThree訳。\r\n\r\n");
  EXPECT_EQ(view->GetWindowText(), expected);
  EXPECT_EQ(boxes.Beeps(), std::vector<uint32_t>{0}) << "the default beep when no sentence is left";
  EXPECT_EQ(view->ReadOnlyCount(), 0);
  // Only the third pair carries the marks.
  const int third = static_cast<int>(expected.find("Three."));
  EXPECT_FALSE(view->IsProtectedChar(0));
  EXPECT_FALSE(view->IsProtectedChar(third - 1));
  EXPECT_TRUE(view->IsProtectedChar(third));
  EXPECT_TRUE(view->IsProtectedChar(static_cast<int>(expected.size()) - 1));
  EXPECT_EQ(view->Text().FormatAt(third).color, view->GetMarkedColor());
  view->SetSel(0, 0);
  EXPECT_TRUE(view->Commands().State(ID_EDIT_SELECT_ALL).Enabled());
  EXPECT_TRUE(view->Commands().State(ID_FILE_SAVE_AS).Enabled());
  // The end of the run is posted to the view.
  bool ended = false;
  QObject::connect(&view->Commands(), &ui::CommandTable::Executed,
                   [&](int id) { ended |= id == ID_RUN_ENDED; });
  // The notice is handled once events are processed, so a connection made after the run still
  // catches it. The wait runs the event loop for up to two seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 2000));
}

TEST(TranslationRun, AnAsynchronousStepWaitsForItsEnd) {
  ui::ScriptedMessageBoxes boxes;
  auto view = ShownEngineView(kThree);
  // One queued answer is enough: the sentence is asked for once and its end comes through
  // OnTranslationDone, not through another call to the engine.
  view->answers = {kTranslateStarted};
  view->SetSel(0, 6);  // the first sentence only
  ASSERT_TRUE(view->StartRun());
  EXPECT_TRUE(view->ContinueRun());
  EXPECT_EQ(view->RunState(), CTranEditorView::kAwaiting);
  EXPECT_TRUE(view->Translated());
  EXPECT_TRUE(view->ContinueRun()) << "the translation is under way";
  // The second turn must not send the sentence again while the first request is open.
  EXPECT_EQ(view->asked.size(), 1u);
  view->OnTranslationDone();
  EXPECT_EQ(view->RunState(), CTranEditorView::kInserted);
  EXPECT_EQ(view->GetWindowText().substr(0, 6 + 11), Sjis("One.\r\nOne訳。\r\n\r\n"));
  view->OnTranslationDone();  // a second notice changes nothing
  EXPECT_EQ(view->RunState(), CTranEditorView::kInserted);
  EXPECT_TRUE(view->ContinueRun());
  EXPECT_EQ(view->RunState(), CTranEditorView::kIdle) << "the selection held one sentence";
  EXPECT_EQ(view->GetWindowText().substr(17), "Two.\r\nThree.\r\n");
}

TEST(TranslationRun, ABusyEngineGetsTheSameSentenceAgainAtTheNextTurn) {
  ui::ScriptedMessageBoxes boxes;
  auto view = ShownEngineView(kThree);
  // Two busy answers and then an empty queue, so the third request succeeds. The sentence stays
  // pending between turns instead of being skipped.
  view->answers = {kTranslateBusy, kTranslateBusy};
  view->SetSel(0, -1);
  ASSERT_TRUE(view->StartRun());
  view->ContinueRun();
  EXPECT_EQ(view->RunState(), CTranEditorView::kStarted);
  EXPECT_EQ(view->Pending(), "One.");
  view->ContinueRun();
  view->ContinueRun();
  EXPECT_EQ(view->asked, (std::vector<std::string>{"One.", "One.", "One."}));
  EXPECT_EQ(view->RunState(), CTranEditorView::kInserted);
  while (view->ContinueRun()) {
  }
  // Three requests for "One." and one each for the other two sentences.
  EXPECT_EQ(view->asked.size(), 5u);
  EXPECT_TRUE(boxes.Boxes().empty()) << "busy is no error";
}

TEST(TranslationRun, AFailedStepStopsTheEngineAndLeavesTheText) {
  for (int code : {kTranslateFailed, kTranslateAbort}) {
    ui::ScriptedMessageBoxes boxes;
    auto view = ShownEngineView(kThree);
    // The first sentence succeeds and the second gets the failing code, so the test sees what
    // happens to a pair already inserted: it stays in the text, unmarked, and "Two." stands as it
    // was.
    view->answers = {kTranslateDone, code};
    view->SetSel(0, -1);
    ASSERT_TRUE(view->StartRun());
    view->ContinueRun();
    view->ContinueRun();
    EXPECT_EQ(view->RunState(), CTranEditorView::kIdle) << code;
    EXPECT_EQ(view->stops, 1) << code;
    EXPECT_EQ(view->GetWindowText(), Sjis("One.\r\nOne訳。\r\n\r\nTwo.\r\nThree.\r\n")) << code;
    EXPECT_FALSE(view->HasMarks()) << "an aborted run marks nothing";
    EXPECT_EQ(view->ReadOnlyCount(), 0);
    EXPECT_FALSE(view->AbortRun()) << "no run to abort";
  }
}

// Lines that carry a label for either language and a line already in Japanese are not sent to the
// engine. StartRun still succeeds; it is the first turn that finds nothing to translate, beeps and
// returns to idle.
TEST(TranslationRun, OnlyLabelledLinesAndTranslationsEndTheRunAtOnce) {
  ui::ScriptedMessageBoxes boxes;
  auto view = ShownEngineView(Sjis("英文：One.\r\n和文：一。\r\nもう訳した。\r\n"));
  view->SetSel(0, -1);
  ASSERT_TRUE(view->StartRun());
  EXPECT_TRUE(view->ContinueRun());
  EXPECT_EQ(view->RunState(), CTranEditorView::kIdle);
  EXPECT_TRUE(view->asked.empty());
  EXPECT_EQ(boxes.Beeps().size(), 1u);
}

TEST(WordPairs, AreShownInThePairAndAnAlternativeKeepsTheMarks) {
  ui::ScriptedMessageBoxes boxes;
  auto view = ShownEngineView("Good day.\r\n\r\ntail");
  // The selection covers "Good day." and its CR LF, 9 + 2 bytes, and stops before the blank line.
  view->SetSel(0, 11);
  ASSERT_TRUE(view->StartRun());
  while (view->ContinueRun()) {
  }
  const std::string text = view->GetWindowText();
  // The blank line already in the text serves as the one after the pair, so no second one is added
  // before "tail".
  ASSERT_EQ(text, Sjis("Good day.\r\nGood day訳。\r\n\r\ntail"));
  ASSERT_TRUE(view->HasMarks());
  // Outside every block: nothing, and success.
  view->SetSel(static_cast<int>(text.size()) - 2, static_cast<int>(text.size()) - 2);
  EXPECT_TRUE(view->ShowWordPairLocked());
  EXPECT_TRUE(view->SourceWordRange().IsEmpty());
  view->SetSel(1, 1);
  ASSERT_TRUE(view->ShowWordPairLocked());
  EXPECT_EQ(view->SourceWordRange(), CTextRange(view.get(), 0, 4));
  // The translation starts after the nine bytes of "Good day." and the CR LF.
  const int targetStart = 11;
  EXPECT_EQ(view->TargetWordRange(), CTextRange(view.get(), targetStart, targetStart + 2));
  EXPECT_EQ(view->Text().FormatAt(1).color, view->GetWordColor());
  EXPECT_EQ(view->Text().FormatAt(targetStart).color, view->GetWordColor());
  // Position 6 is in the pair but outside the word "Good", so it keeps the colour of the marks.
  EXPECT_EQ(view->Text().FormatAt(6).color, view->GetMarkedColor());
  EXPECT_EQ(view->SourceWordText(), "Good");

  view->Alternatives() = {"Fine", "Nice"};
  ASSERT_TRUE(view->ReplaceWithAlternative(1));
  EXPECT_TRUE(view->HasMarks()) << "the view's own replacement keeps the marks";
  // The target word was the two bytes "Go", so putting "Nice" in its place turns "Good" into
  // "Niceod".
  EXPECT_EQ(view->GetWindowText().substr(targetStart, 6), "Niceod");
  EXPECT_EQ(view->GetSelText(), "Nice");
  EXPECT_TRUE(view->IsProtectedChar(targetStart));
  EXPECT_EQ(view->LastTarget().back(), '*') << "the pair's texts come again from the engine";
  EXPECT_TRUE(view->Alternatives().empty());
  EXPECT_TRUE(view->TargetWordRange().IsEmpty());
  // The list was emptied by the successful replacement, so an index from the old list no longer
  // counts.
  EXPECT_FALSE(view->ReplaceWithAlternative(5)) << "no such alternative";

  // A pair the engine no longer knows: the marks go, with a beep.
  view->intact = false;
  // Drops the beeps heard so far, such as the one at the end of the run, so that the comparison
  // below sees just the new one.
  boxes.Clear();
  EXPECT_FALSE(view->ReplaceWithAlternative(0));
  EXPECT_FALSE(view->HasMarks());
  EXPECT_EQ(boxes.Beeps(), std::vector<uint32_t>{~0u});
}

}  // namespace
}  // namespace editor
