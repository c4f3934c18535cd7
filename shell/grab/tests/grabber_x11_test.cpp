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

extern char** environ;

namespace shell {
namespace {

using namespace platform::com;
namespace desktop = platform::desktop;

int RunGrabber(const char* arg) {
  const char* argv[] = {ZORVGRAB, arg, nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, ZORVGRAB, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The target program, with a pipe to its standard input (closing it ends the program) and one
// from its standard output.
class Target {
 public:
  explicit Target(const char* text) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* argv[] = {GRAB_TARGET, text, nullptr};
    if (posix_spawn(&pid_, GRAB_TARGET, &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = fdopen(out[0], "r");
  }
  ~Target() {
    if (input_ >= 0) close(input_);
    if (output_) fclose(output_);
    if (pid_ > 0) {
      int status = 0;
      for (int i = 0; i < 300 && waitpid(pid_, &status, WNOHANG) == 0; ++i) QTest::qWait(10);
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
    }
  }
  // The target's X window once it is shown (0 when it never said).
  desktop::WindowId WaitReady() {
    unsigned long long id = 0;
    if (output_ && std::fscanf(output_, "ready %llu", &id) == 1) return id;
    return 0;
  }

 private:
  pid_t pid_ = 0;
  int input_ = -1;
  FILE* output_ = nullptr;
};

TEST(GrabberOnX11, CopiesTheSelectionOfTheWindowBelowTheCallersIntoTheClipboard) {
  QUOREL_REQUIRE_X11();
  ASSERT_EQ(RunGrabber("/RegServer"), 0);
  ASSERT_TRUE(platform::ui::Application::Instance()->InitializeCom());
  RegisterSelectionSnifferInterface();
  std::unique_ptr<desktop::WindowList> windows = desktop::OpenWindowList();
  std::unique_ptr<desktop::Clipboard> clipboard = desktop::OpenClipboard();
  std::unique_ptr<desktop::Keyboard> keyboard = desktop::OpenKeyboard();

  Target target("選択されたテキスト");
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
