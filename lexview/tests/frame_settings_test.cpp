// The main window's stored settings, where it opens, the engine check of its tool bar, the
// focus cycle and the speech wrapper over a speech service of the test's own.
#include "lexview/frame_settings.h"

#include <gtest/gtest.h>

#include "lexview/focus_cycle.h"
#include "lexview/tts_kernel.h"
#include "platform/ui/message_boxes.h"

namespace lexview {
namespace {

// Text that is no number falls back to left-right, and so does an absent value. Among numbers, 1
// means left-right and the others tried here mean top-bottom. Formatting writes just "0" or "1",
// so a stored "7" would come back as "0".
TEST(FrameSettings, SplitDirectionIsStoredTheOtherWayRound) {
  const struct {
    const char* stored;
    SplitDirection direction;
  } cases[] = {{"1", kSplitLeftRight}, {"", kSplitLeftRight},  {"x", kSplitLeftRight},
               {"0", kSplitTopBottom}, {"7", kSplitTopBottom}, {"-1", kSplitTopBottom}};
  for (const auto& c : cases) EXPECT_EQ(ParseSplitDirection(c.stored), c.direction) << c.stored;
  EXPECT_EQ(FormatSplitDirection(kSplitTopBottom), "0");
  EXPECT_EQ(FormatSplitDirection(kSplitLeftRight), "1");
}

// Ten numbers separated by commas, the last four being the normal rectangle as left, top, right,
// bottom. A short list or trailing text refuses the whole value, so a damaged entry cannot place
// the window by halves.
TEST(FrameSettings, WindowPosRoundTripsAndRefusesDamage) {
  StoredPlacement p{2, 3, -1, -1, -8, -8, {10, 20, 610, 420}};
  const std::string text = FormatWindowPos(p);
  EXPECT_EQ(text, "2,3,-1,-1,-8,-8,10,20,610,420");
  EXPECT_EQ(ParseWindowPos(text), p);
  EXPECT_FALSE(ParseWindowPos("1,2,3"));
  EXPECT_FALSE(ParseWindowPos("2,3,-1,-1,-8,-8,10,20,610,420junk"));
  EXPECT_FALSE(ParseWindowPos(""));
}

TEST(FrameSettings, WhereTheWindowOpens) {
  const Rect work{50, 0, 1024, 740};  // a task bar on the left
  // Without a saved placement the window is 600 by 400, 100 pixels down at the work area's left
  // edge, or at 0 if the work area is unknown.
  EXPECT_EQ(InitialPlacement(work, std::nullopt), (Placement{50, 100, 600, 400}));
  EXPECT_EQ(InitialPlacement(std::nullopt, std::nullopt), (Placement{0, 100, 600, 400}));
  StoredPlacement saved;
  saved.normal = {10, 20, 710, 520};
  // The saved position counts from the work area's corner: left is 50 + 10 = 60, top 0 + 20 = 20.
  // The size is the difference of the edges, 710 - 10 = 700 by 520 - 20 = 500.
  EXPECT_EQ(InitialPlacement(work, saved), (Placement{60, 20, 700, 500}));
  // Beyond the right edge: back to the work area's left, 100 pixels down.
  saved.normal = {2000, 20, 2600, 420};
  EXPECT_EQ(InitialPlacement(work, saved), (Placement{50, 100, 600, 400}));
  // Larger than the work area: cut to it.
  saved.normal = {0, 0, 3000, 2000};
  EXPECT_EQ(InitialPlacement(work, saved), (Placement{50, 0, 1024, 740}));
}

// The pair is a width and a height. The second argument is the direction in force and the third
// the one for the next start. If they differ, the extent along the new direction is halved: going
// to top-bottom makes the height 500 into 250, going to left-right makes the width 400 into 200.
TEST(FrameSettings, PaneInfoHalvesTheNewExtentOnAChangeOfDirection) {
  EXPECT_EQ(ParsePaneInfo(""), (PaneInfo{400, 300}));
  EXPECT_EQ(ParsePaneInfo("250,180"), (PaneInfo{250, 180}));
  // One number alone is not combined with a default; both extents fall back.
  EXPECT_EQ(ParsePaneInfo("250"), (PaneInfo{400, 300}));
  EXPECT_EQ(FormatPaneInfo({400, 500}, kSplitLeftRight, kSplitLeftRight), "400,500");
  EXPECT_EQ(FormatPaneInfo({400, 500}, kSplitLeftRight, kSplitTopBottom), "400,250");
  EXPECT_EQ(FormatPaneInfo({400, 500}, kSplitTopBottom, kSplitLeftRight), "200,500");
  EXPECT_EQ(ParseStoredNumber("2", 0), 2);
  EXPECT_EQ(ParseStoredNumber("", 0), 0);
  EXPECT_EQ(ParseStoredNumber("x", 5), 5);
}

// A stored status of 1 means the engine was absent at the last check, 2 that it was there, and 0
// that no check was stored. A message needs a step from 1 to 2, so a first start with 0 stays
// quiet, and so does an engine that has gone (2 to 1). Which buttons are removed depends on
// presence alone.
TEST(FrameSettings, EngineCheck) {
  const struct {
    bool ej, speech;
    int ejBefore, speechBefore;
    bool removeLookup, removeSpeak;
    EngineCheck::Message message;
    int ejAfter, speechAfter;
  } cases[] = {
      {false, false, 0, 0, true, true, EngineCheck::kNone, 1, 1},
      {true, true, 0, 0, false, false, EngineCheck::kNone, 2, 2},
      {true, true, 1, 2, false, false, EngineCheck::kEtoJFound, 2, 2},
      {true, true, 2, 1, false, false, EngineCheck::kSpeechFound, 2, 2},
      {true, true, 1, 1, false, false, EngineCheck::kEtoJFound, 2, 2},  // one reset, one message
      {false, true, 2, 1, true, false, EngineCheck::kSpeechFound, 1, 2},
  };
  for (const auto& c : cases) {
    // Local copies, because CheckEngines writes the new statuses back through these arguments.
    int ej = c.ejBefore, speech = c.speechBefore;
    const EngineCheck check = CheckEngines(c.ej, c.speech, ej, speech);
    EXPECT_EQ(check.removeLookupButton, c.removeLookup);
    EXPECT_EQ(check.removeSpeakButton, c.removeSpeak);
    EXPECT_EQ(check.message, c.message);
    // The tool bar is reset exactly when there is a message. When both engines arrive together,
    // both statuses move to 2, so the speech engine is not announced at the next start either.
    EXPECT_EQ(check.reset, c.message != EngineCheck::kNone);
    EXPECT_EQ(ej, c.ejAfter);
    EXPECT_EQ(speech, c.speechAfter);
  }
}

// Forward order is word box, detail, hit list and round again; backwards reverses it. A pane that
// is missing or out of the cycle is skipped: from the hit list, with the word box out, Tab goes
// straight to the detail pane. With no pane focused, none is chosen.
TEST(FocusCycle, TabAndShiftTab) {
  // {from, backwards, detail, word box in cycle, to}
  const struct {
    Pane from;
    bool back, detail, word;
    Pane to;
  } cases[] = {
      {kPaneWordBox, false, true, true, kPaneDetail},  {kPaneWordBox, false, false, true, kPaneHitList},
      {kPaneDetail, false, true, true, kPaneHitList},  {kPaneHitList, false, true, true, kPaneWordBox},
      {kPaneHitList, false, true, false, kPaneDetail}, {kPaneWordBox, true, true, true, kPaneHitList},
      {kPaneDetail, true, true, true, kPaneWordBox},   {kPaneDetail, true, true, false, kPaneHitList},
      {kPaneHitList, true, true, true, kPaneDetail},   {kPaneHitList, true, false, true, kPaneWordBox},
      {kPaneNone, false, true, true, kPaneNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NextPane(c.from, c.back, c.detail, c.word), c.to) << c.from << " " << c.back;
}

// One status drives both Initialize and Speak, so a test can let the start succeed and make a
// later call fail.
class FakeSpeech final : public platform::desktop::Speech {
 public:
  int Initialize() override { return status; }
  // The text is recorded even when the call reports failure.
  bool Speak(std::u16string_view text) override {
    spoken.emplace_back(text);
    return status == 1;
  }
  // Stays true once something was spoken, since nothing empties the list, not even Stop.
  bool IsSpeaking() override { return !spoken.empty(); }
  bool Stop() override { return ++stops, true; }
  bool Terminate() override { return true; }
  platform::desktop::SpeechSettings Settings() override { return {}; }
  bool SetSettings(const platform::desktop::SpeechSettings&) override { return true; }
  int status = 1;
  int stops = 0;
  std::vector<std::u16string> spoken;
};

TEST(TtsKernel, SpeaksThroughTheServiceAndNamesAFailingCall) {
  platform::ui::ScriptedMessageBoxes boxes;
  FakeSpeech* fake = nullptr;
  // The kernel owns the service; fake is a borrowed pointer, used here before Release and not
  // after it.
  CTTSKernel tts([&] {
    auto s = std::make_unique<FakeSpeech>();
    fake = s.get();
    return s;
  });
  ASSERT_EQ(tts.Create(), 1);
  EXPECT_EQ(tts.ProgId(), "ZorvTTSCom.Application");
  ASSERT_EQ(tts.ttsComStart(), 1);
  EXPECT_EQ(tts.EngineStatus(), 1);
  EXPECT_EQ(tts.ttsStop(), 1);
  EXPECT_EQ(tts.ttsSpeak("go,walk,"), 1);
  EXPECT_EQ(fake->spoken, std::vector<std::u16string>{u"go,walk,"});
  EXPECT_EQ(tts.ttsIsSpeak(), 1);
  bool shown = false;
  // The assignment both marks the callback as run and returns true, which ttsProperty passes on as
  // 1.
  EXPECT_EQ(tts.ttsProperty([&](platform::desktop::Speech&) { return shown = true; }), 1);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(boxes.Boxes().empty());
  // From here Speak returns false. The wrapper turns that into 0 and one message box that names
  // the failing call.
  fake->status = 0;
  EXPECT_EQ(tts.ttsSpeak("x"), 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_TRUE(boxes.Boxes()[0].text.contains("ttsSpeak::TTSSpeak() #1"));
  tts.Release();
  // The fake would still say it is speaking, but after Release the wrapper no longer asks it: the
  // answer is 0, with a second box.
  EXPECT_EQ(tts.ttsIsSpeak(), 0);
  EXPECT_EQ(boxes.Boxes().size(), 2u);
}

}  // namespace
}  // namespace lexview
