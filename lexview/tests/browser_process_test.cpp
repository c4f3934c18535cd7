// vtlexview in its own process, over the real engines: vzcore registered for the E-to-J
// direction with the lookup service vzlexicon and the settings vzsettings, tzcore for the
// J-to-E direction. Another program hands the browser words through its applet object, as the
// editors and the interpreter do; the browser keeps the words it found in its history.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "clients/vzclient/testing/real_servers.h"
#include "lexview/contract/vtlexview_interface.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/desktop/services.h"
#include "platform/desktop/virtual/virtual_desktop.h"
#include "platform/desktop/window_list.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"
#include "platform/ui/profile.h"
#include "platform/win/messages.h"
#include "platform/win/session_directory.h"
#include "shell/components/component_info.h"
#include "tzcore/testing/tzcore_test_server.h"

extern char** environ;

namespace lexview::testing {
namespace {

using namespace platform::com;
namespace win = platform::win;
namespace tzt = tzcore::testing;
using platform::text::Bstr;
using platform::text::Cp932ToUtf8;

pid_t Spawn(std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>(VTLEXVIEW_PROGRAM)};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawn(&pid, VTLEXVIEW_PROGRAM, nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

int Wait(pid_t pid, int timeoutMs = 60'000) {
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

bool EndsWithin(uint32_t pid, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (win::ipc::IsAlive(win::ipc::KeyOfPid(pid))) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The browser's main window on the desktop (announced by its program), or none.
platform::desktop::WindowInfo BrowserWindow() {
  auto windows = platform::desktop::OpenWindowList();
  for (const auto& w : windows->TopLevel())
    if (w.title == "翻訳辞書" && w.handle != win::HWND_NULL) return w;
  return {};
}

class BrowserProcess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string home = platform::registry::testing::programTestHome();
    const std::string desktop = home + "/desktop";
    std::filesystem::create_directories(desktop);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv(platform::desktop::kVirtualDesktopVariable, desktop.c_str(), 1);
    ready_ = tzt::engineDataBuilt() &&
             vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                    VZLEXICON_LIBRARY) &&
             tzt::usePrivateDictionaries(home + "/dictionaries") && tzt::registerTzcore() &&
             Wait(Spawn({"/RegServer"})) == 0;
    RegisterVtlexviewInterfaces();
  }
  void SetUp() override {
    if (!tzt::engineDataBuilt()) GTEST_SKIP() << "the J-to-E engine's grammar or dictionary is not built";
    ASSERT_TRUE(ready_);
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  }
  void TearDown() override {
    if (pid_ && !EndsWithin(pid_, 10'000)) {
      kill(static_cast<pid_t>(pid_), SIGKILL);
      ADD_FAILURE() << "the browser did not end";
    }
    CoUninitialize();
  }

  static inline bool ready_ = false;
  uint32_t pid_ = 0;
};

TEST_F(BrowserProcess, RegistersItsClassAndComponentEntry) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(kVtlexviewProgId, &clsid), S_OK);
  EXPECT_EQ(clsid, kVtlexviewClass.clsid);
  const auto entry = shell::ReadComponentInfo("Quorel", "ZorvVtlexview.Application", 0);
  ASSERT_TRUE(entry);
  EXPECT_EQ(Cp932ToUtf8(entry->text), "翻訳辞書");
  EXPECT_EQ(entry->help, "vtlexview.hlp");
  EXPECT_EQ(entry->order, 40);
  EXPECT_EQ(entry->sniffer, 1);
}

TEST_F(BrowserProcess, LooksUpTheWordsItIsHandedAndKeepsThemInItsHistory) {
  platform::ui::Profile profile("vtlexview");
  profile.DeleteSection("");
  {
    ComPtr<IVtlexview> browser;
    ASSERT_EQ(CoCreateInstance(kVtlexviewClass.clsid, nullptr, CLSCTX_LOCAL_SERVER, IVtlexview::iid,
                               browser.putVoid()),
              S_OK);
    // A word from an editor, then a Japanese one (through tzcore), then an empty text that only
    // shows the window.
    ASSERT_EQ(browser->Command(0, Bstr(u"translation").Get()), S_OK);
    ASSERT_EQ(browser->PanelCommand(0, Bstr(u"翻訳").Get()), S_OK);
    ASSERT_EQ(browser->Command(0, Bstr(u"").Get()), S_OK);
    // A word found nowhere is not kept.
    ASSERT_EQ(browser->Command(0, Bstr(u"zzzqqxv").Get()), S_OK);
  }
  const platform::desktop::WindowInfo window = BrowserWindow();
  ASSERT_NE(window.handle, win::HWND_NULL);
  pid_ = window.pid;
  // Shown by the user's word: it stays after its client let go, until the user closes it.
  ASSERT_TRUE(win::PostMessage(window.handle, win::WM_CLOSE, 0, 0));
  ASSERT_TRUE(EndsWithin(pid_, 30'000));
  pid_ = 0;
  EXPECT_EQ(profile.GetString("Settings", "ComboHistoryCount", ""), "2");
  EXPECT_EQ(Cp932ToUtf8(profile.GetString("Settings", "ComboHistoryString00", "")), "翻訳");
  EXPECT_EQ(profile.GetString("Settings", "ComboHistoryString01", ""), "translation");
  EXPECT_EQ(profile.GetString("Settings", "EJEngineStatus", ""), "2");
}

TEST_F(BrowserProcess, SelfTestLooksUpBothDirections) { EXPECT_EQ(Wait(Spawn({"--self-test"})), 0); }

}  // namespace
}  // namespace lexview::testing
