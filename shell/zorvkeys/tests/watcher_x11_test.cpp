// The watcher on a real X server: a hot key registered with the X server and pressed through
// XTest over another program's window with a selection launches its entry's applet with that
// text, grabbed by the selection grabber.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/desktop/run_value.h"
#include "platform/desktop/services.h"
#include "platform/desktop/window_list.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/testing/x11.h"
#include "shell/applet/tests/sample_applet.h"
#include "shell/grab/tests/grab_target_process.h"
#include "shell/zorvkeys/watcher_dialog.h"

namespace shell::zorvkeys {
namespace {

using namespace platform::com;
namespace desktop = platform::desktop;

using testing::Children;
using testing::GrabTargetProcess;
using testing::RunProgram;

TEST(WatcherOnX11, AHotKeyPressedOverASelectionLaunchesItsEntryWithTheText) {
  QUOREL_REQUIRE_X11();
  ASSERT_EQ(RunProgram({ZORVGRAB, "/RegServer"}), 0);
  ASSERT_EQ(RunProgram({SAMPLE_APPLET, "/RegServer"}), 0);
  ASSERT_TRUE(platform::ui::Application::Instance()->InitializeCom());
  RegisterSelectionSnifferInterface();
  sample::RegisterSampleInterfaces();

  platform::ui::Profile profile("zorvkeys-x11-test");
  profile.DeleteSection("");
  const std::string saved = std::string(kHotkeySection) + "\\0";
  profile.WriteString(saved, "ProgID", "ZorvSample.Application");
  profile.WriteString(saved, "Command", "");
  profile.WriteString(saved, "Text", "x");
  profile.WriteInt(saved, "Order", 50);
  profile.WriteInt(saved, "ModKey", kModCtrl | kModAlt);
  profile.WriteInt(saved, "VerKey", 'Y');
  profile.WriteInt(saved, "Register", 1);
  profile.WriteInt(kHotkeySection, "Num", 1);

  auto clipboard = desktop::OpenClipboard();
  auto hotKeys = desktop::OpenHotKeys();
  auto keyboard = desktop::OpenKeyboard();
  auto tray = desktop::OpenTray();
  auto autostart = desktop::OpenAutostart();
  desktop::RunValue run(*autostart);
  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID(kSelectionSnifferProgId, &clsid), S_OK);
  ComPtr<IZorvSSniffer> grabber;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IZorvSSniffer::iid, grabber.putVoid()), S_OK);

  platform::ui::ScriptedMessageBoxes boxes;
  {
    WatcherDialog watcher(
        {&profile, clipboard.get(), hotKeys.get(), keyboard.get(), tray.get(), &run, "/x/zorvkeys"}, grabber);
    ASSERT_TRUE(watcher.Start());
    ASSERT_EQ(watcher.Entries().size(), 1u);
    ASSERT_TRUE(watcher.Entries()[0]->registered) << "the X server refused Ctrl+Alt+Y";

    GrabTargetProcess target(GRAB_TARGET, "ホットキーで訳す文");
    ASSERT_TRUE(target.WaitReady());
    QTest::qWait(300);
    const std::string wanted = "command=PanelCommand 0 ホットキーで訳す文";
    std::string state;
    auto launched = [&] {
      ComPtr<sample::ISampleApplet> applet;
      if (FAILED(CoCreateInstance(sample::CLSID_SampleApplet, nullptr, CLSCTX_LOCAL_SERVER,
                                  sample::ISampleApplet::iid, applet.putVoid())))
        return false;
      Bstr s;
      applet->get_State(s.Receive());
      state = s.ToUtf8();
      return state.find(wanted) != std::string::npos;
    };
    // The user presses Ctrl+Alt+Y over the target and holds it while the watcher grabs: the
    // watcher runs on this thread, so the keys are let go only after it has seen the press. On
    // a loaded machine the copy may miss the grab's one-second limit (the entry then starts
    // with no text), and the user presses again.
    for (int press = 0; press < 3; ++press) {
      ASSERT_TRUE(keyboard->Send({{desktop::VK_CONTROL, true}, {desktop::VK_MENU, true}, {'Y', true}}));
      QTest::qWait(50);
      keyboard->Send({{'Y', false}, {desktop::VK_MENU, false}, {desktop::VK_CONTROL, false}});
      if (QTest::qWaitFor(launched, 10000)) break;
    }
    EXPECT_NE(state.find(wanted), std::string::npos) << state;
    for (const auto& b : boxes.Boxes()) ADD_FAILURE() << b.text.toStdString();
    EXPECT_FALSE(keyboard->IsDown(desktop::VK_CONTROL));
  }
  grabber = nullptr;
  (void)QTest::qWaitFor([] { return Children().empty(); }, 5000);
  for (pid_t pid : Children()) kill(pid, SIGKILL);
}

}  // namespace
}  // namespace shell::zorvkeys
