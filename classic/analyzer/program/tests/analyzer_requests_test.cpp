// The analyzer program's request logic, driven as its window procedure drives it, over a host
// that records what it is asked to do.
#include "classic/analyzer/program/analyzer_requests.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace classic {
namespace {

// Records every call in order; posts to the window wait in a queue, as they would.
class RecordingHost : public AnalyzerRequestHost {
 public:
  void PostRepost() override { queue.push_back(-1); }
  void PostCommand(int id) override { queue.push_back(id); }
  void PostToTranslator(const std::string& text) override { sent.push_back(text); }
  Outcome Analyse(const std::string& sjis, int mode) override {
    log.push_back("analyse " + std::to_string(mode) + " " + sjis);
    if (during) during();
    return {stopValue, english};
  }
  void ReadSettings() override { log.push_back("settings"); }
  void ReloadTechnical() override { log.push_back("technical"); }
  void OpenEditor(int number) override { log.push_back("editor " + std::to_string(number)); }
  void ShowEditors(bool shown) override { log.push_back(shown ? "show" : "hide"); }
  bool ShutDown() override {
    log.push_back("shutdown");
    return allowShutDown;
  }
  void Close() override { log.push_back("close"); }

  // Handles the posted messages until none are left.
  void Run(AnalyzerRequests& r) {
    while (!queue.empty()) {
      const int id = queue.front();
      queue.pop_front();
      if (id == -1) {
        r.OnRepost();
      } else {
        r.OnCommand(id);
      }
    }
  }

  std::deque<int> queue;
  std::vector<std::string> sent, log;
  int stopValue = 0;
  std::string english;
  bool allowShutDown = true;
  std::function<void()> during;
};

std::string Text(char code, const std::string& argument = {}) { return std::string(1, code) + argument; }
std::string Done(char status, const std::string& english = {}) {
  return std::string("\x02") + status + english;
}

TEST(AnalyzerRequests, RequestsThatComeWhileBusyWaitWithTheirOwnTexts) {
  RecordingHost host;
  AnalyzerRequests r(host);
  r.OnText(Text(1, "first"));
  EXPECT_TRUE(r.Busy());
  r.OnText(Text(1, "second"));
  // A request that needs no waiting comes between: it does not replace the waiting sentence.
  r.OnText(Text(18));
  r.OnText(Text(21, "\x0bword"));
  EXPECT_EQ(r.Waiting(), 2u);
  host.Run(r);
  EXPECT_EQ(host.log,
            (std::vector<std::string>{"hide", "analyse 0 first", "analyse 0 second", "analyse 2 word"}));
  // A lookup is not answered.
  EXPECT_EQ(host.sent, (std::vector<std::string>{Done(1), Done(1)}));
  EXPECT_FALSE(r.Busy());
  EXPECT_EQ(r.Waiting(), 0u);
}

TEST(AnalyzerRequests, AnswersFollowTheStopValue) {
  const struct {
    int stop;
    const char* english;
    std::string answer;
  } cases[] = {
      {0, "", Done(1)},   {1, "", Done(1)},   {2, "", Done(2)}, {3, "Thank you.", Done(3, "Thank you.")},
      {254, "", Done(4)}, {255, "", Done(4)},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    host.stopValue = c.stop;
    host.english = c.english;
    AnalyzerRequests r(host);
    r.OnText(Text(1, "s"));
    host.Run(r);
    EXPECT_EQ(host.sent, std::vector<std::string>{c.answer}) << c.stop;
  }
}

TEST(AnalyzerRequests, AnInterruptCountsOnlyDuringAnAnalysis) {
  RecordingHost host;
  AnalyzerRequests r(host);
  r.OnText(Text(12));  // idle: nothing
  EXPECT_FALSE(r.Interrupted());
  r.OnText(Text(1, "long"));
  host.during = [&] {
    r.OnText(Text(12));
    EXPECT_TRUE(r.Interrupted());
  };
  host.Run(r);
  EXPECT_EQ(host.sent, std::vector<std::string>{Done(2)});
  EXPECT_FALSE(r.Interrupted() && r.Busy());
}

TEST(AnalyzerRequests, ArgumentsAreCheckedAndBounded) {
  RecordingHost host;
  AnalyzerRequests r(host);
  r.OnText(Text(6, "\x04"));  // no such editor
  r.OnText(Text(6));          // no editor number
  r.OnText(Text(6, "\x03"));
  r.OnText(Text(21));  // a lookup without its mode
  r.OnText(Text(99));  // not a code of the analyzer
  r.OnText("");
  r.OnText(Text(7));
  r.OnText(Text(22));
  r.OnText(Text(19));
  r.OnCommand(kCommandAnalyse);  // a command nobody asked for analyses nothing
  r.OnText(Text(1, std::string(600, 'x')));
  host.Run(r);
  EXPECT_EQ(host.log, (std::vector<std::string>{"editor 3", "settings", "technical", "show",
                                                "analyse 0 " + std::string(512, 'x')}));
}

TEST(AnalyzerRequests, ClosingOnRequestCannotBeCancelled) {
  const struct {
    const char* what;
    std::string text;  // empty: the own menu's exit
    bool allow;
    std::vector<std::string> log;
  } cases[] = {
      {"code 4", Text(4), false, {"shutdown", "close"}},
      {"code 14", Text(14), true, {"shutdown", "close"}},
      {"the menu, saving cancelled", "", false, {"shutdown"}},
      {"the menu", "", true, {"shutdown", "close"}},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    host.allowShutDown = c.allow;
    AnalyzerRequests r(host);
    if (c.text.empty()) {
      r.OnCommand(kCommandExit);
    } else {
      r.OnText(c.text);
    }
    host.Run(r);
    EXPECT_EQ(host.log, c.log) << c.what;
  }
}

TEST(AnalyzerRequests, RunningOutOfMemoryAnswersTheRunningRequestAndCloses) {
  RecordingHost host;
  AnalyzerRequests r(host);
  r.OnText(Text(1, "s"));
  r.OnOutOfMemory();
  EXPECT_EQ(host.sent, (std::vector<std::string>{Done(5), Text(14)}));
  EXPECT_EQ(r.CloseReason(), 2);
}

}  // namespace
}  // namespace classic
