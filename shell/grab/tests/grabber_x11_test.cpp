// The grabber on a real X server: another program's window holds a selection, the caller's own
// window is in front, and after the call the selection is on the clipboard.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <QWidget>
#include <cstdio>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/desktop/services.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/native_window.h"
#include "platform/ui/testing/x11.h"
#include "shell/contract/selection_sniffer_interface.h"
#include "shell/grab/tests/grab_target_process.h"

namespace shell {
namespace {

using namespace platform::com;
namespace desktop = platform::desktop;

using testing::GrabTargetProcess;

int RunGrabber(const char* arg) { return testing::RunProgram({ZORVGRAB, arg}); }

TEST(GrabberOnX11, CopiesTheSelectionOfTheWindowBelowTheCallersIntoTheClipboard) {
  QUOREL_REQUIRE_X11();
  ASSERT_EQ(RunGrabber("/RegServer"), 0);
  ASSERT_TRUE(platform::ui::Application::Instance()->InitializeCom());
  RegisterSelectionSnifferInterface();
  std::unique_ptr<desktop::WindowList> windows = desktop::OpenWindowList();
  std::unique_ptr<desktop::Clipboard> clipboard = desktop::OpenClipboard();
  std::unique_ptr<desktop::Keyboard> keyboard = desktop::OpenKeyboard();

  GrabTargetProcess target(GRAB_TARGET, "選択されたテキスト");
  const desktop::WindowId targetWindow = target.WaitReady();
  ASSERT_NE(targetWindow, 0u);

  // The caller: a window of ours in front, named to the desktop by its handle.
  QWidget caller;
  caller.setWindowTitle(QStringLiteral("caller"));
  caller.resize(300, 100);
  caller.show();
  platform::ui::NativeWindow native(&caller, "caller");
  ASSERT_NE(windows->AnnounceOwnWindow(caller.winId(), native.Handle(), "caller"), 0u);
  ASSERT_TRUE(windows->BringToFront(caller.winId()));

  // The real window list: ours in front of the target.
  std::vector<desktop::WindowInfo> list = windows->TopLevel();
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list[0].id, caller.winId());
  EXPECT_EQ(list[0].handle, native.Handle());
  bool listed = false;
  for (const desktop::WindowInfo& w : list) listed = listed || w.id == targetWindow;
  EXPECT_TRUE(listed);

  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID(kSelectionSnifferProgId, &clsid), S_OK);
  ComPtr<IZorvSSniffer> sniffer;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IZorvSSniffer::iid, sniffer.putVoid()), S_OK);
  ASSERT_EQ(sniffer->KeyboardEventCtrlC(platform::win::toLong(native.Handle())), S_OK);

  const std::string expected = platform::text::Utf8ToCp932("選択されたテキスト");
  EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->Read(desktop::CF_TEXT) == expected; }, 5000));
  EXPECT_EQ(windows->Foreground(), targetWindow);
  EXPECT_FALSE(keyboard->IsDown('C')) << "no key stays held";
  EXPECT_FALSE(keyboard->IsDown(desktop::VK_CONTROL));
}

}  // namespace
}  // namespace shell
