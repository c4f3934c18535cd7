// The grab before a launch: the clipboard's change brings the text, a failed read waits for the
// timer, the timer launches without text, and an entry that wants no selection (or a missing
// grabber) launches at once. The failure texts of a launch.
#include "shell/applet/grab_launch.h"

#include <gtest/gtest.h>

#include "shell/applet/panel_launch.h"

namespace shell {
namespace {

struct Recorder {
  std::vector<std::string> log;
  std::string clipboard;
  bool readable = true;  // false: the clipboard cannot be opened now
  GrabLaunch grab{{[this] { log.push_back("sniff"); },
                   [this](bool on) { log.push_back(on ? "timer" : "stop"); },
                   [this] { log.push_back("launch " + grab.Text()); },
                   [this] { return readable ? std::optional<std::string>(clipboard) : std::nullopt; }}};
};

using Log = std::vector<std::string>;

TEST(GrabLaunchRun, TheCopiedTextLaunchesAtOnce) {
  Recorder r;
  r.grab.Begin(true, true);
  EXPECT_TRUE(r.grab.Waiting());
  r.clipboard = "selected";
  r.grab.ClipboardChanged(true);
  EXPECT_FALSE(r.grab.Waiting());
  EXPECT_EQ(r.log, (Log{"sniff", "timer", "stop", "launch selected"}));
  r.grab.ClipboardChanged(true);  // later changes launch nothing
  EXPECT_EQ(r.log.size(), 4u);
}

TEST(GrabLaunchRun, WithoutASelectionTheTimerLaunchesWithNoText) {
  Recorder r;
  r.grab.Begin(true, true);
  r.grab.ClipboardChanged(false);  // a change without text
  r.grab.TimerElapsed();
  EXPECT_EQ(r.log, (Log{"sniff", "timer", "stop", "launch "}));
}

TEST(GrabLaunchRun, AFailedReadIsTriedOnceMoreWhenTheTimerEnds) {
  Recorder r;
  r.grab.Begin(true, true);
  r.readable = false;
  r.grab.ClipboardChanged(true);
  EXPECT_TRUE(r.grab.Waiting());
  r.readable = true;
  r.clipboard = "late";
  r.grab.TimerElapsed();
  EXPECT_EQ(r.log, (Log{"sniff", "timer", "stop", "launch late"}));
  // The next launch starts afresh.
  r.log.clear();
  r.grab.Begin(true, true);
  r.clipboard = "next";
  r.grab.ClipboardChanged(true);
  EXPECT_EQ(r.log, (Log{"sniff", "timer", "stop", "launch next"}));
}

TEST(GrabLaunchRun, NoGrabOrNoSnifferLaunchesAtOnceWithAnEmptyText) {
  for (auto [grabber, sniffer] : {std::pair{false, true}, {true, false}, {false, false}}) {
    Recorder r;
    r.clipboard = "old";
    r.grab.Begin(grabber, sniffer);
    EXPECT_EQ(r.log, (Log{"launch "})) << grabber << sniffer;
    EXPECT_FALSE(r.grab.Waiting());
  }
}

TEST(GrabLaunchRun, ASecondBeginWhileWaitingReplacesTheFirst) {
  Recorder r;
  r.grab.Begin(true, true);
  r.grab.Begin(true, true);
  r.clipboard = "x";
  r.grab.ClipboardChanged(true);
  EXPECT_EQ(r.log, (Log{"sniff", "timer", "sniff", "timer", "stop", "launch x"}));
}

TEST(PanelLaunchTexts, EachFailureHasItsLabel) {
  struct Case {
    PanelLaunchStep step;
    std::string text;
  } cases[] = {
      {PanelLaunchStep::kDone, ""},
      {PanelLaunchStep::kCoInitialize, "CoInitialize Error"},
      {PanelLaunchStep::kCoCreateInstance, "CoCreateInstance Error"},
      {PanelLaunchStep::kNullPointer, "Applet Interface Pointer Error"},
      {PanelLaunchStep::kPanelCommand, "PanelCommand Error"},
  };
  for (const Case& c : cases) EXPECT_EQ(PanelLaunchFailureText({c.step, 0}), c.text);
  const std::string clsid = PanelLaunchFailureText(
      {PanelLaunchStep::kClsidFromProgId, static_cast<platform::com::HRESULT>(0x800401F3)});
  EXPECT_NE(clsid.find("CLSIDFromProgID Error"), std::string::npos);
  EXPECT_GT(clsid.size(), std::string("CLSIDFromProgID Error\n").size());  // the code's own text first
}

TEST(PanelLaunchTexts, AnUnknownProgIdFailsAtItsClass) {
  PanelLaunchResult r = LaunchPanelEntry("No.Such.Application", 0, "");
  EXPECT_EQ(r.failed, PanelLaunchStep::kClsidFromProgId);
}

}  // namespace
}  // namespace shell
