// The panel on a real X server: a click on an entry that wants the selection makes the window in
// front copy it through the grabber, and the entry's applet gets the text.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/desktop/services.h"
#include "platform/desktop/window_list.h"
#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/testing/x11.h"
#include "platform/ui/tool_bar.h"
#include "shell/applet/tests/sample_applet.h"
#include "shell/grab/tests/grab_target_process.h"
#include "shell/opdeck/panel_frame.h"

namespace shell::opdeck {
namespace {

using namespace platform::com;
namespace desktop = platform::desktop;

using testing::Children;
using testing::GrabTargetProcess;
using testing::RunProgram;

TEST(PanelOnX11, AClickLaunchesTheEntryWithTheSelectionOfTheWindowInFront) {
  QUOREL_REQUIRE_X11();
  // Both servers must be registered before the ProgID lookup and the activations below can find
  // them.
  ASSERT_EQ(RunProgram({ZORVGRAB, "/RegServer"}), 0);
  ASSERT_EQ(RunProgram({SAMPLE_APPLET, "/RegServer"}), 0);  // Info0: no command, grab the selection
  ASSERT_TRUE(platform::ui::Application::Instance()->InitializeCom());
  RegisterSelectionSnifferInterface();
  sample::RegisterSampleInterfaces();

  platform::ui::Profile profile("opdeck-x11-test");
  profile.DeleteSection("");
  auto clipboard = desktop::OpenClipboard();
  auto tray = desktop::OpenTray();
  auto windows = desktop::OpenWindowList();
  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID(kSelectionSnifferProgId, &clsid), S_OK);
  ComPtr<IZorvSSniffer> grabber;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IZorvSSniffer::iid, grabber.putVoid()), S_OK);

  platform::ui::ScriptedMessageBoxes boxes;
  {
    // Started before the panel, so that a window with this sentence is already there to copy from.
    // Declared first, it also outlives the frame.
    GrabTargetProcess target(GRAB_TARGET, "パネルで訳す文");
    ASSERT_TRUE(target.WaitReady());
    // Unlike the other window tests, this frame gets a real grabber, so the click goes the whole
    // way through the copy and the clipboard.
    PanelFrame frame(profile, *clipboard, *tray, grabber);
    ASSERT_TRUE(frame.Create());
    frame.ShowAsSaved();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The panel is the program's own window: the grabber passes over it.
    ASSERT_NE(windows->AnnounceOwnWindow(frame.winId(), frame.Handle(), "Quorel操作パネル"), 0u);
    // The first entry, 10001, is the applet's Info0, which asks for the selection.
    auto* button = frame.Bar()->findChild<QToolButton*>(QStringLiteral("button10001"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);

    std::string state;
    // Waiting this way keeps the event loop running, which the posted commands, the grab timer and
    // the clipboard message all need. A failed activation just means the applet is not up yet, so
    // the check is tried again for up to 20 seconds.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          ComPtr<sample::ISampleApplet> applet;
          if (FAILED(CoCreateInstance(sample::CLSID_SampleApplet, nullptr, CLSCTX_LOCAL_SERVER,
                                      sample::ISampleApplet::iid, applet.putVoid())))
            return false;
          Bstr s;
          applet->get_State(s.Receive());
          state = s.ToUtf8();
          return state.find("command=PanelCommand") != std::string::npos;
        },
        20000));
    // 0 is the entry's option. With no command of its own, the entry passes the grabbed sentence
    // in its place.
    EXPECT_NE(state.find("command=PanelCommand 0 パネルで訳す文"), std::string::npos) << state;
    // The scripted boxes take the panel's messages without stopping the test, so each one is
    // reported here as a failure with its text.
    for (const auto& b : boxes.Boxes()) ADD_FAILURE() << b.text.toStdString();
  }
  // The frame's own reference went with the scope above. Dropping this last one lets the grabber's
  // process end during the wait instead of being killed after it.
  grabber = nullptr;
  (void)QTest::qWaitFor([] { return Children().empty(); }, 5000);
  for (pid_t pid : Children()) kill(pid, SIGKILL);
}

}  // namespace
}  // namespace shell::opdeck
