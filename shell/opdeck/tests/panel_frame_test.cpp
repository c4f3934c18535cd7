// The panel's window over components the sample applet registered: one button for each entry
// in order with the help button last, a click that launches the entry in its own process, the
// 34th entry without a command, a server that lacks an entry's icon, the reset after a change,
// and what the window saves.
#include "shell/opdeck/panel_frame.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QToolButton>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/desktop/services.h"
#include "platform/desktop/virtual/virtual_desktop.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/placement.h"
#include "platform/ui/tool_bar.h"
#include "shell/applet/tests/child_processes.h"
#include "shell/applet/tests/sample_applet.h"
#include "shell/components/component_info.h"
#include "shell/components/component_key.h"
#include "shell/opdeck/panel_entries.h"

namespace shell::opdeck {
namespace {

using testing::Children;
using testing::RunProgram;

using namespace platform::com;
namespace ui = platform::ui;

std::string SampleState() {
  ComPtr<sample::ISampleApplet> applet;
  if (FAILED(CoCreateInstance(sample::CLSID_SampleApplet, nullptr, CLSCTX_LOCAL_SERVER,
                              sample::ISampleApplet::iid, applet.putVoid())))
    return "<none>";
  Bstr state;
  applet->get_State(state.Receive());
  return state.ToUtf8();
}

// Takes the text in UTF-8, as the tests write it, and stores it in CP932, as the panel expects it.
ComponentInfo Info(std::string command, int iconNo, std::string text, int order, int option, int sniffer) {
  return {std::move(command), iconNo, platform::text::Utf8ToCp932(text), "", order, option, sniffer};
}

class PanelWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)platform::registry::testing::kProgramHomeReady;
    const std::string desktop = platform::registry::testing::programTestHome() + "/desktop";
    std::filesystem::create_directories(desktop);
    // Set before SetUp opens the clipboard and the tray, so that the tests work on a desktop
    // directory of their own.
    setenv(platform::desktop::kVirtualDesktopVariable, desktop.c_str(), 1);
    sample::RegisterSampleInterfaces();
  }
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ASSERT_EQ(RunProgram({SAMPLE_APPLET, "/RegServer"}), 0);  // its key anew: Info0 only
    profile_.DeleteSection("");
    clipboard_ = platform::desktop::OpenClipboard();
    tray_ = platform::desktop::OpenTray();
  }
  // Launched applets get up to five seconds to end by themselves; those left are killed, so that
  // no process reaches into the next test.
  void TearDown() override {
    QElapsedTimer t;
    t.start();
    while (!Children().empty() && t.elapsed() < 5000)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (pid_t pid : Children()) kill(pid, SIGKILL);
    CoUninitialize();
  }
  // The grabber is null, so no selection is grabbed here. The frame keeps references to the
  // fixture's profile, clipboard and tray and must be gone before SetUp replaces them.
  std::unique_ptr<PanelFrame> Frame() {
    return std::make_unique<PanelFrame>(profile_, *clipboard_, *tray_, ComPtr<IZorvSSniffer>());
  }

  ui::Profile profile_{"opdeck-test"};
  std::unique_ptr<platform::desktop::Clipboard> clipboard_;
  std::unique_ptr<platform::desktop::Tray> tray_;
};

TEST_F(PanelWindow, ButtonsFollowTheListAndAClickLaunchesTheEntryWithItsCommand) {
  // Order 10 puts this second component before the applet's own Info0, which has order 50. Option
  // 3 and "ej|" come back in the state checked at the end.
  ASSERT_TRUE(
      WriteComponentInfo(kMaker, "ZorvSample.Application", 1, Info("ej|", 1, "見本の英日", 10, 3, 0)));
  ui::ScriptedMessageBoxes boxes;
  auto frame = Frame();
  ASSERT_TRUE(frame->Create());
  EXPECT_TRUE(boxes.Boxes().empty());
  // Order 10 before order 50; the help button last.
  const std::vector<int> row = frame->Bar()->Row();
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row[2], kHelpButton);
  auto button = [&](int id) {
    // Buttons are found by object name, made of "button" and the command id, such as button10001.
    return frame->Bar()->findChild<QToolButton*>(QStringLiteral("button%1").arg(id));
  };
  QToolButton* first = button(row[0]);
  ASSERT_TRUE(first && button(row[1]) && button(row[2]));
  EXPECT_EQ(first->text(), QStringLiteral("見本の英日"));
  EXPECT_EQ(button(row[1])->text(), QStringLiteral("見本アプレット"));
  EXPECT_EQ(button(row[2])->text(), QStringLiteral("ヘルプの表示"));
  frame->show();

  first->click();
  QElapsedTimer t;
  t.start();
  std::string state;
  // The click only posts commands, so events must be processed for the launch to happen. The limit
  // of 20 seconds leaves time for the applet's process to start.
  while (t.elapsed() < 20000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    state = SampleState();
    if (state.find("command=PanelCommand") != std::string::npos) break;
  }
  EXPECT_NE(state.find("command=PanelCommand 3 ej|"), std::string::npos) << state;
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PanelWindow, TheThirtyFourthEntryHasNoCommandAndThePanelSavesWhatItShows) {
  // Info1 to Info33 get the orders 61 to 93 and so follow Info0. That makes 34 entries, and the
  // help button brings the row to 35.
  for (int n = 1; n < 34; ++n)
    ASSERT_TRUE(
        WriteComponentInfo(kMaker, "ZorvSample.Application", n,
                           Info("c" + std::to_string(n), 0, "項目" + std::to_string(n), 60 + n, 0, 0)));
  ui::ScriptedMessageBoxes boxes;
  {
    auto frame = Frame();
    ASSERT_TRUE(frame->Create());
    ASSERT_EQ(frame->Bar()->Row().size(), 35u);
    // Index 33 is the 34th entry. It has a button, but 10034 lies past the launch range, so its
    // command is disabled while 10033 still works.
    EXPECT_EQ(frame->Bar()->Row()[33], 10034);
    EXPECT_TRUE(frame->Commands().State(10033).Enabled());
    EXPECT_FALSE(frame->Commands().State(10034).Enabled());
    EXPECT_TRUE(frame->Commands().State(13033).Enabled());
    frame->Commands().Execute(kToggleSize);
    EXPECT_TRUE(frame->Small());
  }
  // The frame's destructor has saved by now; the closing brace above is what triggers it.
  EXPECT_EQ(profile_.GetInt("ToolBarState", "IsSmall", -1), 1);
  EXPECT_TRUE(profile_.Has("ToolBarState", "BarState"));
  EXPECT_EQ(profile_.GetInt("PanelInfo", "InTaskTray", -1), 0);
  EXPECT_TRUE(profile_.Has("PanelInfo", "Position"));
  // The help entry is not counted: the bar had 35 buttons, the saved list has 34 entries.
  EXPECT_EQ(profile_.GetInt("ComponentInfo", "Num", -1), 34);
}

TEST_F(PanelWindow, AServerLackingTheIconOfAnEntryKeepsThePanelFromStarting) {
  // The sample has the standard icons 0 to 5.
  ASSERT_TRUE(WriteComponentInfo(kMaker, "ZorvSample.Application", 1, Info("", 9, "壊れた項目", 60, 0, 0)));
  ui::ScriptedMessageBoxes boxes;
  // The missing icon shows as a false result from Create, with no window made visible.
  EXPECT_FALSE(Frame()->Create());
}

TEST_F(PanelWindow, AChangedListResetsTheCustomisedBarAndSaysSo) {
  ui::ScriptedMessageBoxes boxes;
  {
    auto frame = Frame();
    ASSERT_TRUE(frame->Create());
    // The help button is put first, which the default row does not do, so the next frame can show
    // whether the row was restored.
    frame->Bar()->SetRow({kHelpButton, 10001});  // customised
  }
  {
    auto frame = Frame();
    ASSERT_TRUE(frame->Create());
    EXPECT_EQ(frame->Bar()->Row(), (std::vector<int>{kHelpButton, 10001}));  // restored
    EXPECT_TRUE(boxes.Boxes().empty());
  }
  ASSERT_TRUE(WriteComponentInfo(kMaker, "ZorvSample.Application", 1, Info("x", 0, "新しい項目", 70, 0, 0)));
  auto frame = Frame();
  ASSERT_TRUE(frame->Create());
  EXPECT_TRUE(frame->ListChanged());
  // The customised row of two is dropped for the default one: both entries in list order, then the
  // help button.
  EXPECT_EQ(frame->Bar()->Row().size(), 3u);
  EXPECT_EQ(frame->Bar()->Row().back(), kHelpButton);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(
      boxes.Boxes()[0].text,
      QStringLiteral(
          "いくつかのコンポーネントが更新されました。\n更新を反映するため、ツールバーをリセットします。"));
}

TEST_F(PanelWindow, APositionOutsideTheWorkAreaBecomesItsTopLeftCorner) {
  profile_.WriteString("PanelInfo", "Position", "30000, 30000");
  ui::ScriptedMessageBoxes boxes;
  auto frame = Frame();
  ASSERT_TRUE(frame->Create());
  const ui::WindowRect work = ui::WorkArea(frame.get());
  // Create moves the window before it is shown, so the position can be checked without showing it.
  EXPECT_EQ(frame->pos(), QPoint(work.left, work.top));
}

}  // namespace
}  // namespace shell::opdeck
