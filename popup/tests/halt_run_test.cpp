/*
 * Drives the macro helper's run logic with a fake host in place of the window and the engines. A
 * run is opened with the number of characters to come, takes texts one call at a time, and is
 * closed by the stop call, which hides the window. A hook called while the fake engine is pumped
 * lets a test cancel in mid-sentence. The parameterized tests check the shared rules in both
 * directions; the others cover how one engine reports busy, failed or ended.
 */
#include "popup/core/halt_run.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "popup/core/pieces.h"
#include "popup/tests/fake_hosts.h"

namespace popup {
namespace {

std::string S(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }

struct HaltFixture : ::testing::TestWithParam<bool> {
  testing::FakeHaltHost host;
  // Binds the host, so it must be declared after it; the constructor then gives the host its
  // pointer back to the run.
  HaltRun run{host, GetParam()};
  HaltFixture() { host.run = &run; }
  std::string T(const std::string& s) const { return (GetParam() ? "E(" : "J(") + s + ")"; }
  long Execute(const std::string& text) { return run.ExecuteTranslation(text, CharCount(text)); }
};

TEST_P(HaltFixture, ModesJoinTheTranslations) {
  struct Case {
    uint32_t mode;
    std::string expected;
  } cases[] = {
      {0, T("One.") + " " + T("Two.")},
      {1, "One." + T("One.") + "Two." + T("Two.")},
      {2, T("One.") + "\r\n" + T("Two.") + "\r\n"},
      {3, "One.\r\n" + T("One.") + "\r\nTwo.\r\n" + T("Two.") + "\r\n"},
  };
  for (const Case& c : cases) {
    run.SetGenerateMode(c.mode);
    run.StartTranslation(8);
    EXPECT_EQ(Execute(" One. \nTwo."), kHaltDone);
    EXPECT_EQ(run.Result(), c.expected) << c.mode;
    run.StopTranslation();
  }
  EXPECT_EQ(host.progress, 100);
  EXPECT_EQ(host.hides, 4);
}

TEST_P(HaltFixture, EmptyTextIsDoneAndEmpty) {
  run.StartTranslation(3);
  EXPECT_EQ(Execute(""), kHaltDone);
  EXPECT_EQ(Execute("  \n \t"), kHaltDone);
  EXPECT_EQ(run.Result(), "");
  EXPECT_TRUE(host.e.started.empty());
}

TEST_P(HaltFixture, StopReplacesTheResultAndHoldsUntilTheNextStart) {
  run.StartTranslation(20);
  host.e.pumpsPerSentence = 5;
  host.e.onPump = [this](int n) {
    if (n == 7) run.Cancel();  // during the second sentence
  };
  EXPECT_EQ(Execute("One.\nTwo.\nThree."), kHaltStopped);
  // J-to-E writes the stop as status -1 behind the engine's message, while E-to-J has a fixed
  // text. The finished translation of "One." is gone from the result.
  const std::string stop = GetParam() ? "### M-1 << Two." : S("### 中止されました。 << Two.");
  EXPECT_EQ(run.Result(), stop);
  EXPECT_EQ(host.e.stops, 1);
  host.e.onPump = nullptr;
  // Every later text of the same run stops at its first wait.
  EXPECT_EQ(Execute("Four."), kHaltStopped);
  run.StartTranslation(5);
  EXPECT_EQ(Execute("Four."), kHaltDone);
  EXPECT_EQ(run.Result(), T("Four."));
}

TEST_P(HaltFixture, ProgressCreepsTowardTheSentencesShare) {
  run.StartTranslation(10);  // "Abcd." and "Efgh." are half each
  host.e.pumpsPerSentence = 200;
  EXPECT_EQ(Execute("Abcd.\nEfgh."), kHaltDone);
  EXPECT_EQ(host.progressSeen.front(), 0);
  // Creeping: never past the share of the sentences handed over until their ends.
  bool sawMiddle = false;
  for (int p : host.progressSeen) sawMiddle = sawMiddle || (p > 0 && p <= 51);
  EXPECT_TRUE(sawMiddle);
  EXPECT_LE(host.progress, 100);
  EXPECT_EQ(run.GetPercent(), 100);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, HaltFixture, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "J2E" : "E2J"; });

TEST(HaltE2J, FailedStartIsReportedInTheText) {
  testing::FakeHaltHost host;
  HaltRun run(host, false);
  host.run = &run;
  host.e.e2jThrows = true;
  run.StartTranslation(4);
  // A failed sentence is not a failed call: the answer is still done, and only the marked line
  // tells.
  EXPECT_EQ(run.ExecuteTranslation("One.", 4), kHaltDone);
  EXPECT_EQ(run.Result(), S("### 翻訳に失敗しました。 << One."));
}

TEST(HaltJ2E, EngineStatusZeroEndsTheCall) {
  testing::FakeHaltHost host;
  HaltRun run(host, true);
  host.run = &run;
  host.e.j2eStatus = 0;
  run.SetGenerateMode(2);
  run.StartTranslation(8);
  EXPECT_EQ(run.ExecuteTranslation("One.\nTwo.", 8), kHaltEngineStopped);
  EXPECT_EQ(run.Result(), S("### M0 - 翻訳を中止します。\r\n"));
  EXPECT_EQ(host.e.started.size(), 1u);
}

TEST(HaltJ2E, BusyEngineShowsTheNoticeAndRetries) {
  testing::FakeHaltHost host;
  HaltRun run(host, true);
  host.run = &run;
  // Each 0 here is a refusal to take the sentence, not the status of a translation; after three of
  // them the next attempt is accepted.
  host.e.j2eAnswers = {0, 0, 0};
  run.StartTranslation(4);
  EXPECT_EQ(run.ExecuteTranslation("One.", 4), kHaltDone);
  EXPECT_EQ(host.messageLine, S("しばらくお待ち下さい..."));
  EXPECT_FALSE(host.messageShown);  // the bar is back
  EXPECT_EQ(run.Result(), "E(One.)");
}

TEST(HaltJ2E, StopWhileBusyAppendsTheStopPiece) {
  testing::FakeHaltHost host;
  HaltRun run(host, true);
  host.run = &run;
  run.SetGenerateMode(2);
  // The engine takes the first sentence and is busy for the second, so the cancel below lands in
  // the wait for a free engine. There the finished line stays and the stop line is added, unlike a
  // stop during a translation, which replaces the result.
  host.e.busyAfter = 1;
  host.e.onPump = [&](int) {
    if (host.messageShown) run.Cancel();
  };
  run.StartTranslation(8);
  EXPECT_EQ(run.ExecuteTranslation("One.\nTwo.", 8), kHaltStopped);
  EXPECT_EQ(run.Result(), "E(One.)\r\n### M-1 << Two.\r\n");
}

TEST(HaltJ2E, FailedCallAnswersStoppedWithoutBusyNotice) {
  testing::FakeHaltHost host;
  HaltRun run(host, true);
  host.run = &run;
  // A negative answer is a failure, not a busy engine, so the sentence is not tried again and no
  // notice appears. The call answers stopped though nobody pressed the button.
  host.e.j2eAnswers = {-1};
  run.StartTranslation(4);
  EXPECT_EQ(run.ExecuteTranslation("One.", 4), kHaltStopped);
  EXPECT_EQ(host.messageLine, "");
}

}  // namespace
}  // namespace popup
