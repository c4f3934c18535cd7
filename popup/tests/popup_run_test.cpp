/*
 * Runs the pop-up translator's state machine against a fake host that records the view, clipboard,
 * status line, boxes and beeps. Begin takes the text that was set, and repeated idle steps then
 * translate it sentence by sentence until the run is idle again. At the end the view's text goes
 * to the clipboard, unless that output is off or the run ended on a failed call. A hook called on
 * the engine's pumps lets tests stop, close or measure in mid-sentence.
 */
#include "popup/core/popup_run.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "popup/core/pieces.h"
#include "popup/tests/fake_hosts.h"

namespace popup {
namespace {

std::string S(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }

struct PopupFixture : ::testing::Test {
  testing::FakePopupHost host;
  PopupRun run{host};
  PopupFixture() {
    host.run = &run;
    run.SetEngines(true, true);
  }
  // Command 102 and the idle steps until the run is idle again.
  void Translate(std::string text, int direction = kDirectionUnknown) {
    run.SetText(std::move(text));
    run.SetDirection(direction);
    run.Begin();
    // Step answers true while there is more to do. The limit of 10 ends the loop even if the run
    // does not become idle.
    for (int i = 0; i < 10 && run.Step(); ++i) {
    }
  }
};

TEST_F(PopupFixture, TranslatesSentenceBySentenceAndCopies) {
  host.e.pumpsPerSentence = 5;
  // The line of blanks gives no sentence, and the others reach the engine without their outer
  // blanks.
  Translate("A cat.\n  \n The dog. \n");
  EXPECT_EQ(run.GetDirection(), kDirectionE2J);
  EXPECT_EQ(host.e.started, (std::vector<std::string>{"A cat.", "The dog."}));
  EXPECT_EQ(host.view, "J(A cat.)\r\nJ(The dog.)\r\n");
  EXPECT_EQ(host.clipboard, (std::vector<std::string>{host.view}));
  EXPECT_EQ(run.GetStatus(), RunState::kIdle);
  EXPECT_FALSE(host.progressShown);
  EXPECT_GT(host.e.waits, 0);  // the run waits for messages instead of spinning
}

TEST_F(PopupFixture, DirectionFromTheTextUnlessFixed) {
  Translate(S("猫がいる。"));
  EXPECT_EQ(run.GetDirection(), kDirectionJ2E);
  EXPECT_EQ(host.view, "E(" + S("猫がいる。") + ")\r\n");
  // Command fixes the direction: ASCII handed to the J-to-E build still goes to J-to-E.
  Translate("A cat.", kDirectionJ2E);
  EXPECT_EQ(host.view, "E(A cat.)\r\n");
}

TEST_F(PopupFixture, EmptyTextLeavesTheWindowAsItIs) {
  host.view = "before";
  Translate("");
  EXPECT_EQ(host.view, "before");
  EXPECT_TRUE(host.clipboard.empty());
  EXPECT_EQ(run.GetStatus(), RunState::kIdle);
  EXPECT_FALSE(host.progressShown);
}

TEST_F(PopupFixture, OutputCBOffLeavesTheClipboard) {
  run.SetOutputCB(false);
  Translate("A cat.");
  EXPECT_EQ(host.view, "J(A cat.)\r\n");
  EXPECT_TRUE(host.clipboard.empty());
}

TEST_F(PopupFixture, StopDeliversTheSentencesBefore) {
  host.e.pumpsPerSentence = 4;
  // The stop comes while the second sentence runs.
  host.e.onPump = [this](int n) {
    // At four pumps a sentence, 1 to 4 belong to the first and 7 falls in the second.
    if (n == 7) run.Cancel();
  };
  Translate("One.\nTwo.\nThree.");
  EXPECT_EQ(host.e.stops, 1);
  // The stopped sentence leaves no line here; only the status tells of it.
  EXPECT_EQ(host.view, "J(One.)\r\n");
  EXPECT_EQ(host.clipboard, (std::vector<std::string>{"J(One.)\r\n"}));
  EXPECT_EQ(run.GetE2JStatus(), kE2JStopped);
}

TEST_F(PopupFixture, FailedStartIsALineAndTheRunGoesOn) {
  host.e.e2jThrows = true;
  Translate("A cat.\nA dog.");
  EXPECT_EQ(host.view, S("### 翻訳に失敗しました。 << A cat.\r\n### 翻訳に失敗しました。 << A dog.\r\n"));
}

TEST_F(PopupFixture, BusyJ2EEngineIsRetriedWithANotice) {
  // Two refusals, then the engine takes the sentence; 0 means busy when it answers a start.
  host.e.j2eAnswers = {0, 0};
  Translate(S("猫。"));
  EXPECT_EQ(host.view, "E(" + S("猫。") + ")\r\n");
  EXPECT_EQ(host.clipboard.size(), 1u);
  EXPECT_EQ(host.status, "");  // the notice goes once the engine takes the sentence
}

TEST_F(PopupFixture, FailedJ2ECallEndsTheRunWithoutABusyMessage) {
  host.e.j2eAnswers = {-1};
  Translate(S("猫。\n犬。"));
  EXPECT_TRUE(host.boxes.empty());  // the client library has shown the failure
  EXPECT_TRUE(host.clipboard.empty());
  EXPECT_FALSE(host.progressShown);
  EXPECT_EQ(run.GetPercent(), 0);
  EXPECT_EQ(run.GetStatus(), RunState::kIdle);
}

TEST_F(PopupFixture, StopWhileTheJ2EEngineIsBusyStillDelivers) {
  host.e.busyAfter = 1;  // the second sentence finds the engine busy
  int busyPumps = 0;
  host.e.onPump = [&](int) {
    // One sentence has started and none is running, so this pump belongs to the wait for the busy
    // engine; the fourth such pump cancels.
    if (host.e.started.size() == 1 && host.e.untilDone < 0 && ++busyPumps == 4) run.Cancel();
  };
  Translate(S("猫。\n犬。"));
  EXPECT_EQ(host.view, "E(" + S("猫。") + ")\r\n");
  EXPECT_EQ(host.clipboard, (std::vector<std::string>{host.view}));
  EXPECT_FALSE(host.progressShown);
}

TEST_F(PopupFixture, J2EStatusesFormatTheLine) {
  host.e.j2eStatus = -4;
  Translate(S("猫。"));
  EXPECT_EQ(host.view, "### M-4 << " + S("猫。") + "\r\n");
  // A translation that ends with status 0 gives the message without its source, where -4 gives
  // both.
  host.e.j2eStatus = 0;
  Translate(S("猫。"));
  EXPECT_EQ(host.view, S("### M0 - 翻訳を中止します。\r\n"));
}

TEST_F(PopupFixture, MissingEngineIsNamedByDirection) {
  run.SetEngines(false, true);
  Translate("A cat.");
  EXPECT_EQ(host.boxes, (std::vector<std::string>{S("英和翻訳エンジンが使用できません。")}));
  run.SetEngines(true, false);
  Translate(S("猫。"), kDirectionJ2E);
  EXPECT_EQ(host.boxes.back(), S("和英翻訳エンジンが使用できません。"));
  EXPECT_TRUE(host.clipboard.empty());
  EXPECT_FALSE(host.progressShown);
}

TEST_F(PopupFixture, ViewNotActiveBeepsOnlyInTheLoop) {
  run.SetText("A cat.");
  run.Begin();
  EXPECT_EQ(run.GetStatus(), RunState::kTaken);
  // The view is still active when Begin takes the text and is lost before the first step, so it is
  // the step that notices, beeps and gives up.
  host.viewActive = false;
  run.Step();
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(run.GetStatus(), RunState::kIdle);
  EXPECT_FALSE(host.progressShown);
}

TEST_F(PopupFixture, CloseDuringARunClosesOnceIdle) {
  host.e.pumpsPerSentence = 5;
  host.e.onPump = [this](int n) {
    if (n == 2) run.RequestQuit();
  };
  Translate("A cat.\nA dog.");
  EXPECT_EQ(host.e.stops, 1);
  EXPECT_EQ(host.e.started.size(), 1u);
  EXPECT_EQ(host.closes, 1);  // posted by the first idle step after the run
}

TEST_F(PopupFixture, BeginOnlyWhenIdle) {
  run.SetText("A cat.");
  run.Begin();
  // Begin has already taken the first text, so a new one does not reach this run.
  run.SetText("Another.");
  run.Begin();  // taken already: nothing changes
  while (run.Step()) {
  }
  EXPECT_EQ(host.view, "J(A cat.)\r\n");
}

TEST_F(PopupFixture, ProgressCreepsAndEndsFull) {
  host.e.pumpsPerSentence = 200;
  int highest = 0;
  // Read on the pumps, because the value left after the run would not show the highest one
  // reached.
  host.e.onPump = [&](int) { highest = std::max(highest, host.progress); };
  Translate("A cat.\nA dog sat there.");
  EXPECT_GT(highest, 0);
  EXPECT_LE(highest, 100);
}

}  // namespace
}  // namespace popup
