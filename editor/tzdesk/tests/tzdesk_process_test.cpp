// tzdesk as a program on a virtual desktop over tzcore in its own process: the registration
// switches end it without a window, a second start leaves one process, Japanese handed over
// through the applet object lands in the text, and the auto-save file carries the text from one
// run to the next.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "editor/base/pad_file.h"
#include "editor/tzdesk/re_veva_itf.h"
#include "platform/com/activation.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/desktop/virtual/virtual_desktop.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/win/messages.h"
#include "shell/components/component_info.h"
#include "shell/contract/applet_interface.h"
#include "tzcore/testing/tzcore_test_server.h"

extern char** environ;

namespace editor::tzdesk {
namespace {

using namespace platform::com;
namespace win = platform::win;

pid_t SpawnTzdesk(std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>(TZDESK_PROGRAM)};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawn(&pid, TZDESK_PROGRAM, nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// The child's exit status; -1 when it did not end in time (it is killed then).
int WaitFor(pid_t pid, int timeoutMs = 60'000) {
  if (pid <= 0) return -1;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

class TzdeskProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    desktop_ = platform::registry::testing::programTestHome() + "/desktop";
    std::filesystem::create_directories(desktop_);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv(platform::desktop::kVirtualDesktopVariable, desktop_.c_str(), 1);
    const std::string home = platform::registry::testing::programTestHome();
    ASSERT_TRUE(tzcore::testing::usePrivateDictionaries(home + "/dictionaries"));
    ASSERT_TRUE(tzcore::testing::registerTzcore());
    ASSERT_TRUE(platform::com::testing::runRegsvr(REGSVR_PROGRAM, TZSETTINGS_LIBRARY, false));
    ASSERT_TRUE(platform::com::testing::runRegsvr(REGSVR_PROGRAM, VTVANTEL_LIBRARY, false));
    RegisterREVevaInterfaces();
  }
  void SetUp() override { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  void TearDown() override {
    for (pid_t child : children_)
      if (WaitFor(child, 100) < 0) WaitFor(child, 0);
    CoUninitialize();
  }
  // The handle of tzdesk's main window on the desktop once it shows (HWND_NULL after a minute).
  win::HWND WindowOf(pid_t pid) {
    platform::desktop::VirtualDesktop desktop(desktop_);
    for (int i = 0; i < 6000; ++i) {
      win::HWND handle = win::HWND_NULL;
      desktop.Look([&](const platform::desktop::VirtualState& s) {
        for (const auto& w : s.windows)
          if (w.pid == static_cast<uint32_t>(pid)) handle = static_cast<win::HWND>(w.handle);
      });
      if (handle != win::HWND_NULL) return handle;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return win::HWND_NULL;
  }
  int Windows() {
    int n = 0;
    platform::desktop::VirtualDesktop desktop(desktop_);
    desktop.Look([&](const platform::desktop::VirtualState& s) {
      for (const auto& w : s.windows) n += w.title == "Tirun！翻訳エディタ";
    });
    return n;
  }
  static std::string AutoSaveFile() { return UserDataFolder() + "JEAuto01.txt"; }

  static std::string desktop_;
  std::vector<pid_t> children_;
};

std::string TzdeskProgram::desktop_;

TEST_F(TzdeskProgram, TheSwitchesRegisterAndRemoveWithoutAWindow) {
  const int before = Windows();
  ASSERT_EQ(WaitFor(SpawnTzdesk({"-RegServer"})), 0);
  EXPECT_EQ(platform::com::testing::readClassesValue("ZorvTzdesk.Application\\CLSID"), CLSID_REVeva.str());
  const std::optional<shell::ComponentInfo> info =
      shell::ReadComponentInfo("Quorel", "ZorvTzdesk.Application", 0);
  ASSERT_TRUE(info);
  EXPECT_EQ(platform::text::Cp932ToUtf8(info->text), "Tirun！翻訳エディタ");
  EXPECT_EQ(info->order, 30);
  ASSERT_EQ(WaitFor(SpawnTzdesk({"/UnregServer"})), 0);
  EXPECT_FALSE(platform::com::testing::classesKeyExists("ZorvTzdesk.Application"));
  EXPECT_EQ(Windows(), before);
}

TEST_F(TzdeskProgram, OneProcessTakesTextFromOthersAndTheNextRunHasIt) {
  ASSERT_EQ(WaitFor(SpawnTzdesk({"/RegServer"})), 0);
  std::remove(AutoSaveFile().c_str());
  const pid_t first = SpawnTzdesk({});
  children_.push_back(first);
  const win::HWND window = WindowOf(first);
  ASSERT_NE(window, win::HWND_NULL);
  const int windows = Windows();
  // A second start hands over to the first and ends.
  EXPECT_EQ(WaitFor(SpawnTzdesk({})), 0);
  EXPECT_EQ(Windows(), windows);

  ComPtr<IREVeva> applet;
  ASSERT_EQ(CoCreateInstance(CLSID_REVeva, nullptr, CLSCTX_LOCAL_SERVER, IREVeva::iid, applet.putVoid()),
            S_OK);
  Bstr text(u"私は本を読む。");
  ASSERT_EQ(applet->Command(0, text.Get()), S_OK);
  applet = nullptr;
  // Closed (a run still under way stops): the text is in the auto-save file. The hand-over was
  // queued while the call was served, so it is done before the close arrives.
  ASSERT_TRUE(win::PostMessage(window, win::WM_CLOSE, 0, 0));
  EXPECT_EQ(WaitFor(first), 0);
  children_.clear();
  std::string saved;
  ASSERT_EQ(ReadPadFile(AutoSaveFile(), saved), PadRead::kRead);
  EXPECT_NE(saved.find(platform::text::Utf8ToCp932("私は本を読む。")), std::string::npos)
      << platform::text::Cp932ToUtf8(saved);

  // The next run starts with that text and keeps it.
  const pid_t next = SpawnTzdesk({});
  children_.push_back(next);
  const win::HWND again = WindowOf(next);
  ASSERT_NE(again, win::HWND_NULL);
  ASSERT_TRUE(win::PostMessage(again, win::WM_CLOSE, 0, 0));
  EXPECT_EQ(WaitFor(next), 0);
  children_.clear();
  std::string kept;
  ASSERT_EQ(ReadPadFile(AutoSaveFile(), kept), PadRead::kRead);
  EXPECT_EQ(kept, saved);
}

}  // namespace
}  // namespace editor::tzdesk
