// The uninstall hook against stand-ins of the watcher, the web settings program and the proxy,
// each in its own process started through COM as the real ones are.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/registration.h"
#include "platform/registry/testing/program_test_home.h"
#include "shell/cleanaway/resident_components.h"
#include "shell/contract/applet_classes.h"
#include "shell/contract/hot_key_controller_interface.h"
#include "shell/contract/web_setup_interface.h"
#include "webproxy/contract/proxy_app_interface.h"

// Passed to posix_spawn so that the fake proxy inherits FAKE_RESIDENT_DIR from this process.
extern char** environ;

namespace shell::cleanaway {
namespace {

using namespace platform::com;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Uses the class id the hook itself asks for, so the hook's own activation starts the fake without
// knowing it.
ClassRegistration Watcher() {
  return {kZorvkeysClass.clsid,
          "zorvkeys.Application",
          "zorvkeys.Application.1",
          "ZorvHkController Class",
          "",
          true,
          ""};
}
ClassRegistration WebSetup() {
  return {CLSID_Comvzwebsetup,
          "ZorvVzwebsetup.Application",
          "ZorvVzwebsetup.Application.1",
          "Comvzwebsetup Class",
          "",
          true,
          ""};
}

class Cleanaway : public ::testing::Test {
 protected:
  // The variable must be set before a fake starts, since the child processes inherit it and find
  // their state files through it.
  static void SetUpTestSuite() {
    state_ = platform::registry::testing::programTestHome() + "/fakes";
    setenv("FAKE_RESIDENT_DIR", state_.c_str(), 1);
    RegisterHotKeyControllerInterface();
    RegisterWebSetupInterface();
  }
  void SetUp() override {
    fs::remove_all(state_);
    fs::create_directories(state_);
    // The test thread joins the multithreaded apartment, so the hook's own request for a
    // single-threaded one is answered with RPC_E_CHANGED_MODE. The tests therefore run the hook on
    // a thread it did not initialize itself.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // The word after the program's path becomes argv[1] of the fake and picks the component it
    // plays.
    ASSERT_EQ(registerClass(Watcher(), std::string(FAKE_RESIDENT) + " watcher"), S_OK);
    ASSERT_EQ(registerClass(WebSetup(), std::string(FAKE_RESIDENT) + " websetup"), S_OK);
  }
  void TearDown() override {
    // The fake proxy polls for this file and ends by itself once it is gone.
    fs::remove(Path("proxy.listening"));
    if (proxy_ > 0) {
      int status = 0;
      // waitpid answers 0 while the child still runs, so this waits up to 200 x 10 ms = 2 s. Once
      // the child is reaped, the check below no longer gets 0 and the kill is skipped.
      for (int i = 0; i < 200 && waitpid(proxy_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(milliseconds(10));
      if (waitpid(proxy_, &status, WNOHANG) == 0) {
        kill(proxy_, SIGKILL);
        waitpid(proxy_, &status, 0);
      }
    }
    CoUninitialize();
  }

  static fs::path Path(const char* name) { return fs::path(state_) / name; }
  static void Put(const char* name) { std::ofstream(Path(name)).put('1'); }
  static std::string Started() {
    std::ifstream in(Path("started"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A proxy that listens, started as at log-in rather than through the hook.
  void StartListeningProxy() {
    // The file must exist before the process starts, or the proxy would quit at once.
    Put("proxy.listening");
    const char* argv[] = {FAKE_RESIDENT, "proxy", nullptr};
    ASSERT_EQ(posix_spawn(&proxy_, FAKE_RESIDENT, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    // Waits up to 500 x 10 ms = 5 s for the class object to be registered, as the hook skips a
    // proxy that does not serve yet.
    for (int i = 0; i < 500 && !ServerRunning(webgate::CLSID_HTTPProxyTranslationApp); ++i)
      std::this_thread::sleep_for(milliseconds(10));
    ASSERT_TRUE(ServerRunning(webgate::CLSID_HTTPProxyTranslationApp));
  }

  std::vector<std::string> told_;
  Notify notify_ = [this](const std::string& text) { told_.push_back(text); };
  pid_t proxy_ = 0;
  static std::string state_;
};

std::string Cleanaway::state_;

TEST_F(Cleanaway, NothingResident) {
  // The watcher is started through COM to be asked; the proxy, not running, is left alone.
  EXPECT_EQ(StopHotKeyWatcher(notify_), StopResult::kNotResident);
  EXPECT_EQ(StopWebProxy(notify_), StopResult::kSkipped);
  EXPECT_TRUE(told_.empty());
  // A single line proves that neither the settings program nor the proxy was started.
  EXPECT_EQ(Started(), "watcher\n");
  EXPECT_FALSE(ServerRunning(kZorvkeysClass.clsid)) << "the watcher has ended when the step returns";
}

TEST_F(Cleanaway, AResidentWatcherLosesItsLogInEntryAndTheUserIsToldOnce) {
  // With this file present, the fake's Running reports 1 as the previous state, which the hook
  // takes as resident.
  Put("watcher.run");
  EXPECT_EQ(StopHotKeyWatcher(notify_), StopResult::kStopped);
  EXPECT_FALSE(fs::exists(Path("watcher.run")));
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0], kWatcherStopped);
  EXPECT_FALSE(ServerRunning(kZorvkeysClass.clsid));
}

TEST_F(Cleanaway, AListeningProxyIsStoppedThroughTheSettingsProgramAndHasEndedAfterwards) {
  StartListeningProxy();
  // The hook's put_Running(0) removes "proxy.listening", the proxy sees that and quits, and the
  // hook waits for both servers to end before it returns.
  EXPECT_EQ(StopWebProxy(notify_), StopResult::kStopped);
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0], kProxyStopped);
  EXPECT_FALSE(ServerRunning(webgate::CLSID_HTTPProxyTranslationApp));
  EXPECT_FALSE(ServerRunning(CLSID_Comvzwebsetup));
}

TEST_F(Cleanaway, FailuresAreToldAsFailures) {
  // Makes Running fail before it touches "watcher.run".
  Put("watcher.fails");
  Put("watcher.run");
  EXPECT_EQ(StopHotKeyWatcher(notify_), StopResult::kFailed);
  ASSERT_EQ(told_.size(), 1u);
  // rfind with position 0 can match only at the start, so this checks that the message begins with
  // the text; the COM error detail follows it.
  EXPECT_EQ(told_[0].rfind(kWatcherNotStopped, 0), 0u) << told_[0];
  EXPECT_NE(told_[0].find("UninstInitialize() #1"), std::string::npos) << told_[0];

  // A proxy that keeps listening although the settings program answered S_OK.
  told_.clear();
  Put("proxy.stuck");
  StartListeningProxy();
  // This proxy never ends, so the wait for it uses up its whole limit. The short limit makes that
  // 200 ms instead of the default 10 s.
  EXPECT_EQ(StopWebProxy(notify_, Settling{milliseconds(200), milliseconds(20)}), StopResult::kFailed);
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].rfind(kProxyNotStopped, 0), 0u) << told_[0];
}

TEST_F(Cleanaway, NotInstalledIsSkippedWithoutMessageOrWait) {
  unregisterClass(Watcher());
  unregisterClass(WebSetup());
  // The proxy has to run here. Otherwise StopWebProxy would skip at its first check and never
  // reach the failing creation of the settings program.
  StartListeningProxy();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(StopHotKeyWatcher(notify_), StopResult::kSkipped);
  EXPECT_EQ(StopWebProxy(notify_), StopResult::kSkipped);
  // Far below the default limit of 10 s, so a wait that ran to its end would be noticed.
  EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(1500));
  EXPECT_TRUE(told_.empty());
}

TEST_F(Cleanaway, TheLibraryExportsBothEntriesByNameAndAnswersZero) {
  Put("watcher.run");
  void* library = dlopen(CLEANAWAY_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  using Entry = int32_t (*)(uint32_t, uint32_t, uint32_t);
  auto initialize = reinterpret_cast<Entry>(dlsym(library, "UninstInitialize"));
  auto uninitialize = reinterpret_cast<Entry>(dlsym(library, "UninstUnInitialize"));
  ASSERT_TRUE(initialize && uninitialize);
  // No display here: the texts go to the standard error stream instead of boxes.
  EXPECT_EQ(initialize(1, 2, 3), 0);
  EXPECT_EQ(uninitialize(1, 2, 3), 0);
  // UninstInitialize answers 0 whatever happens, so the removed file is the evidence that the hook
  // did its work.
  EXPECT_FALSE(fs::exists(Path("watcher.run")));
  dlclose(library);
}

}  // namespace
}  // namespace shell::cleanaway
