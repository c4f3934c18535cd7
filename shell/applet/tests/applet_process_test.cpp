// The sample applet as the suite's programs meet an applet: registered and unregistered by its
// switches, started by COM with its window made only on Show or Command, started by hand with a
// second start handing over to the first, launched by ProgID, and writing the clipboard with
// its mark.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/registration.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/desktop/clipboard.h"
#include "platform/desktop/virtual/virtual_desktop.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/win/messages.h"
#include "platform/win/session_directory.h"
#include "shell/applet/launch_applet.h"
#include "shell/applet/tests/sample_applet.h"
#include "shell/components/component_info.h"

extern char** environ;

namespace shell {
namespace {

using namespace platform::com;
using platform::com::testing::classesKeyExists;
using platform::com::testing::readClassesValue;
namespace reg = platform::registry;
namespace win = platform::win;
using sample::ISampleApplet;

// Starts the sample with `args`, as a user would; its pid.
pid_t SpawnSample(std::vector<std::string> args) {
  // The pointers put into argv belong to `args`, which is a copy of this call's own and lives
  // until posix_spawn has returned. The null at the end is required, as posix_spawn finds the end
  // of the list by it.
  std::vector<char*> argv{const_cast<char*>(SAMPLE_APPLET)};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn answers an error number instead of setting errno, so 0 is the success value. The
  // -1 of a failed start may be passed straight on, as WaitForSample turns any pid that is not
  // positive into -1 at once.
  return posix_spawn(&pid, SAMPLE_APPLET, nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// Waits for a child sample and answers its exit status (-1 when it did not end in time).
int WaitForSample(pid_t pid, int timeoutMs = 20'000) {
  if (pid <= 0) return -1;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    // WNOHANG makes waitpid answer 0 while the sample runs, which keeps the loop going. A sample
    // ended by a signal has no exit status and counts as -1, like one that took too long.
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::chrono::steady_clock::now() > until) {
      // SIGKILL cannot be ignored, so the blocking waitpid after it comes back and collects the
      // child; without it a zombie would stay until the test program ends.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A failed start, a crash and a timeout all come out as -1, so a test that expects 0 rules out the
// three together.
int RunSample(std::vector<std::string> args) { return WaitForSample(SpawnSample(std::move(args))); }

bool Alive(int pid) { return win::ipc::IsAlive(win::ipc::KeyOfPid(static_cast<uint32_t>(pid))); }

// Answers as soon as the process is gone, so a generous limit costs nothing when true is expected.
// Where a test expects false, as with the 500 ms after Show, the whole time is spent.
bool EndsWithin(int pid, int ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (Alive(pid)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The two replacement texts hold no "name=" part, so Field answers -1 for them and a search for a
// window state fails with the reason visible in the test's output.
std::string StateOf(ISampleApplet* applet) {
  Bstr state;
  if (!applet) return "<none>";
  if (FAILED(applet->get_State(state.Receive()))) return "<failed>";
  return platform::text::Cp932ToUtf8(platform::text::Utf16ToCp932(state.View()));
}

// A number of the state ("pid", "hwnd", "shows").
long Field(const std::string& state, const std::string& name) {
  // Takes the first place where the name stands before "=", and stol stops at the first character
  // that is no digit: for "shows" in "shows=2 command=Command 0", reading starts six characters
  // after the match and gives 2. A name followed by something other than a number makes stol
  // throw.
  size_t at = state.find(name + "=");
  return at == std::string::npos ? -1 : std::stol(state.substr(at + name.size() + 1));
}

// Gives each test a fresh registration and an initialised COM, and afterwards ends the samples the
// test reached. The desktop directory is shared by the whole suite, so a test must not assume that
// it starts without windows.
class AppletProcesses : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The samples COM and the tests start run offscreen on a virtual desktop of this test.
    desktop_ = platform::registry::testing::programTestHome() + "/desktop";
    std::filesystem::create_directories(desktop_);
    // The variables set here and below reach the samples by inheritance: SpawnSample hands on this
    // process's environment. They must therefore be set before SetUp runs the first sample.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string runtime = platform::registry::testing::programTestHome() + "/xdg";
    std::filesystem::create_directories(runtime);
    // owner_all is mode 0700, which the XDG rules demand of a runtime directory: no access for
    // anyone but the owner.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv(platform::desktop::kVirtualDesktopVariable, desktop_.c_str(), 1);
    sample::RegisterSampleInterfaces();
  }
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Registers anew before each test, since one of them removes the registration. When this
    // assertion fails, googletest skips the test's body but still calls TearDown, so
    // CoUninitialize keeps its pair.
    ASSERT_EQ(RunSample({"/RegServer"}), 0);
  }
  void TearDown() override {
    // Samples started by hand are expected to end by themselves within five seconds; one that does
    // not is killed by WaitForSample and reported as a failure. The servers in pids_ are ended
    // below without a report.
    for (pid_t child : children_)
      if (WaitForSample(child, 5'000) < 0) ADD_FAILURE() << "a sample started by hand did not end";
    // Every sample this test reached ends before the next test starts one.
    for (int pid : pids_)
      if (!EndsWithin(pid, 100)) {
        kill(pid, SIGKILL);
        EndsWithin(pid, 5'000);
      }
    // Comes last, and the interface pointers a test held as locals are released by now, because
    // the body's variables are destroyed before TearDown runs.
    CoUninitialize();
  }

  // A function that returns a value cannot use ASSERT, so a failure is noted with EXPECT and an
  // empty pointer comes back. Callers have to check it before the first call through it.
  ComPtr<ISampleApplet> Create() {
    ComPtr<ISampleApplet> applet;
    EXPECT_EQ(CoCreateInstance(sample::CLSID_SampleApplet, nullptr, CLSCTX_LOCAL_SERVER, ISampleApplet::iid,
                               applet.putVoid()),
              S_OK);
    // The pid comes from the applet itself, as CoCreateInstance does not tell which process
    // answered. It may be a new server or one that was already running.
    if (applet) pids_.push_back(static_cast<int>(Field(StateOf(applet.get()), "pid")));
    return applet;
  }

  static std::string desktop_;
  std::vector<int> pids_;
  // Pids from SpawnSample that the test has not yet waited for. A test that collects one itself
  // must take it out again.
  std::vector<pid_t> children_;
};

std::string AppletProcesses::desktop_;

// Only reads, since SetUp has already run the sample with its switch. The AppID is not spelled out
// here: it is taken from the class's key, followed to the AppID key, and then compared with what
// the program's own entry names, so the links are checked in both directions.
TEST_F(AppletProcesses, RegistrationWritesTheClassTheAppIdAndTheComponentKey) {
  const std::string clsid = sample::CLSID_SampleApplet.str();
  EXPECT_EQ(readClassesValue("ZorvSample.Application\\CLSID"), clsid);
  EXPECT_EQ(readClassesValue("ZorvSample.Application\\CurVer"), "ZorvSample.Application.1");
  EXPECT_EQ(readClassesValue("ZorvSample.Application.1\\CLSID"), clsid);
  EXPECT_EQ(readClassesValue("CLSID\\" + clsid + "\\LocalServer32"), shortModulePath(SAMPLE_APPLET));
  EXPECT_EQ(readClassesValue("CLSID\\" + clsid + "\\VersionIndependentProgID"), "ZorvSample.Application");
  const std::string appId = readClassesValue("CLSID\\" + clsid, "AppID");
  EXPECT_EQ(readClassesValue("AppID\\" + appId), "zorvsample");
  EXPECT_EQ(readClassesValue("AppID\\zorvsample.EXE", "AppID"), appId);
  EXPECT_TRUE(classesKeyExists("Interface\\" + ISampleApplet::iid.str()));
  // Info0 as the suite ships it, named by the display name.
  std::optional<ComponentInfo> info = ReadComponentInfo(kMaker, "ZorvSample.Application", 0);
  // Fatal, because the lines below look into the optional.
  ASSERT_TRUE(info);
  EXPECT_EQ(platform::text::Cp932ToUtf8(info->text), "見本アプレット");
  EXPECT_EQ(info->order, 50);
  EXPECT_EQ(info->sniffer, 1);
  EXPECT_EQ(ReadComponentInfo(kEngineBrand, "ZorvSample.Application", 0)->text, "placeholder");
}

TEST_F(AppletProcesses, UnregistrationTakesTheWholeTreeAndATrailingWordIsNoSwitch) {
  // Entries and keys the script never wrote go too.
  ASSERT_TRUE(WriteComponentInfo(kMaker, "ZorvSample.Application", 1, {"x", 1, "t", "h", 2, 3, 0}));
  // Makes a key two levels below Info1, so the check at the end fails if unregistering removes
  // just the entries it knows and not what lies beneath them.
  reg::HKEY deep = nullptr;
  ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CLASSES_ROOT,
                                "Software\\Quorel\\Component\\ZorvSample.Application\\Info1\\Sub\\Deeper",
                                &deep, nullptr),
            reg::ERROR_SUCCESS);
  reg::RegSetString(deep, "Value", "v");
  reg::RegCloseKey(deep);

  // Followed by a word the switch is none: the program runs (here its self-test) and unregisters
  // nothing.
  EXPECT_EQ(RunSample({"/UnregServer", "now", "--self-test"}), 0);
  EXPECT_TRUE(classesKeyExists("Software\\Quorel\\Component\\ZorvSample.Application\\Info1\\Sub"));

  // The dash and the small letters are deliberate: both marks and any case must be accepted, while
  // SetUp covers the slash with the usual spelling.
  EXPECT_EQ(RunSample({"-unregserver"}), 0);
  for (const std::string& key :
       {std::string("Software\\Quorel\\Component\\ZorvSample.Application"),
        std::string("Software\\Tessarine\\Component\\ZorvSample.Application"),
        std::string("ZorvSample.Application"), std::string("ZorvSample.Application.1"),
        "CLSID\\" + sample::CLSID_SampleApplet.str(), std::string("AppID\\zorvsample.EXE"),
        "Interface\\" + ISampleApplet::iid.str()})
    EXPECT_FALSE(classesKeyExists(key)) << key;
  // IAppletInterface is shared between applets, so taking its key away with one of them would
  // break the others.
  EXPECT_TRUE(classesKeyExists("Interface\\" + IAppletInterface::iid.str())) << "the other applets' stays";
}

TEST_F(AppletProcesses, StartedByComTheWindowComesOnlyWithShowOrCommand) {
  ComPtr<ISampleApplet> applet = Create();
  ASSERT_TRUE(applet);
  EXPECT_NE(StateOf(applet.get()).find("window=none"), std::string::npos) << StateOf(applet.get());

  // The version answers alike through both interfaces.
  Bstr t1, p1, v1, t2, p2, v2;
  ASSERT_EQ(applet->GetVersion(t1.Receive(), p1.Receive(), v1.Receive()), S_OK);
  ComPtr<version::IZorvVersion> version = applet.as<version::IZorvVersion>();
  ASSERT_TRUE(version);
  ASSERT_EQ(version->GetVersion(t2.Receive(), p2.Receive(), v2.Receive()), S_OK);
  EXPECT_EQ(platform::text::Utf16ToUtf8(t1.View()), "見本アプレット");
  EXPECT_EQ(platform::text::Utf16ToUtf8(v1.View()), "1, 0, 0, 7");
  EXPECT_EQ(platform::text::Utf16ToUtf8(p1.View()), SAMPLE_APPLET);
  // The texts are received into separate variables, so equality here means that both interfaces
  // gave the same answer and not that one was compared with itself.
  EXPECT_TRUE(t1.View() == t2.View() && p1.View() == p2.View() && v1.View() == v2.View());

  // Command makes the window, hidden; Show shows it.
  Bstr text(u"テキスト");
  ASSERT_EQ(applet->Command(3, text.Get()), S_OK);
  std::string state = StateOf(applet.get());
  EXPECT_NE(state.find("window=hidden"), std::string::npos) << state;
  EXPECT_NE(state.find("command=Command 3 テキスト"), std::string::npos) << state;
  EXPECT_NE(Field(state, "hwnd"), 0);
  ASSERT_EQ(applet->PanelCommand(1, nullptr), S_OK);
  // The blank after the number is part of the search: a null text must leave nothing behind "1",
  // and the call must have replaced the earlier "Command 3".
  EXPECT_NE(StateOf(applet.get()).find("command=PanelCommand 1 "), std::string::npos);
  ASSERT_EQ(applet->Show(), S_OK);
  // The count is 1 although Command and PanelCommand came before, so neither of them counts as
  // showing the window.
  EXPECT_NE(StateOf(applet.get()).find("window=shown shows=1"), std::string::npos) << StateOf(applet.get());

  // The error information of the own interface only.
  ComPtr<ISupportErrorInfo> support = applet.as<ISupportErrorInfo>();
  ASSERT_TRUE(support);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(ISampleApplet::iid), S_OK);
  // S_FALSE is a success code, so a SUCCEEDED check could not tell the two answers apart; the
  // values are compared.
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IAppletInterface::iid), S_FALSE);
}

TEST_F(AppletProcesses, AComStartEndsWithItsLastClientUnlessTheUserHasTheWindow) {
  int pid = 0;
  {
    // The block releases the sole client at its closing brace, while the pid outlives it for the
    // wait that follows.
    ComPtr<ISampleApplet> applet = Create();
    ASSERT_TRUE(applet);
    pid = static_cast<int>(Field(StateOf(applet.get()), "pid"));
  }
  EXPECT_TRUE(EndsWithin(pid, 10'000)) << "never shown: gone with its client";

  ComPtr<ISampleApplet> applet = Create();
  ASSERT_TRUE(applet);
  ASSERT_EQ(applet->Show(), S_OK);
  const std::string state = StateOf(applet.get());
  pid = static_cast<int>(Field(state, "pid"));
  // Pid and window are read while the applet can still be asked; after the release below, the
  // window handle is the one way left to reach it.
  const auto window = static_cast<win::HWND>(Field(state, "hwnd"));
  applet = nullptr;
  EXPECT_FALSE(EndsWithin(pid, 500)) << "the user has the window now";
  // The user closes it.
  ASSERT_TRUE(win::PostMessage(window, win::WM_CLOSE, 0, 0));
  EXPECT_TRUE(EndsWithin(pid, 10'000));
}

TEST_F(AppletProcesses, ASecondStartBringsTheFirstToTheFrontAndEnds) {
  platform::desktop::VirtualDesktop desktop(desktop_);
  auto windows = [&] {
    int n = 0;
    desktop.Look([&](const platform::desktop::VirtualState& s) {
      // Adds the comparison's result, 1 for a window with the sample's title and 0 for another.
      for (const auto& w : s.windows) n += w.title == "見本アプレット";
    });
    return n;
  };
  // Windows are counted against this number, as the suite's tests share one desktop.
  const int before = windows();

  // The first, started by hand, has its window; then its class object answers.
  const pid_t first = SpawnSample({});
  // Noted before the first assertion, so TearDown collects the process even when the test stops
  // early.
  children_.push_back(first);
  // Waits at most 1000 times 10 ms, about ten seconds, for the window.
  for (int i = 0; i < 1000 && windows() == before; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(windows(), before + 1);
  ComPtr<ISampleApplet> applet = Create();
  ASSERT_TRUE(applet);
  std::string state = StateOf(applet.get());
  // Proves that Create reached the process started by hand: a server newly started by COM would
  // say "window=none".
  ASSERT_NE(state.find("window=shown"), std::string::npos) << state;
  const int pid = static_cast<int>(Field(state, "pid"));
  // Minimised first, so that the second start has a visible effect: the state must go back from
  // minimised to shown.
  ASSERT_EQ(applet->Minimize(), S_OK);
  ASSERT_NE(StateOf(applet.get()).find("window=minimized"), std::string::npos);

  // The second hands over and ends without a window of its own.
  EXPECT_EQ(RunSample({}), 0);
  state = StateOf(applet.get());
  EXPECT_NE(state.find("window=shown shows=1"), std::string::npos) << "restored: " << state;
  EXPECT_EQ(Field(state, "pid"), pid);
  EXPECT_EQ(windows(), before + 1);

  const auto window = static_cast<win::HWND>(Field(state, "hwnd"));
  applet = nullptr;
  ASSERT_TRUE(win::PostMessage(window, win::WM_CLOSE, 0, 0));
  EXPECT_EQ(WaitForSample(first), 0);
  // The process has been collected. Left in the list, TearDown would wait for it again, and
  // waitpid never answers with a pid already collected, so that wait would run out and count as a
  // failure.
  children_.clear();
}

TEST_F(AppletProcesses, LaunchAppletStartsOnlyTheSuitesOwnPrograms) {
  EXPECT_EQ(LaunchApplet(sample::kSampleProgId, platform::text::Utf8ToCp932("文").c_str()), 1);
  // Reaches the server that LaunchApplet left running with its window shown; a fresh one would
  // have neither a window nor the command in its state.
  ComPtr<ISampleApplet> applet = Create();
  ASSERT_TRUE(applet);
  std::string state = StateOf(applet.get());
  EXPECT_NE(state.find("window=shown shows=1 command=Command 0 文"), std::string::npos) << state;
  EXPECT_EQ(LaunchApplet(sample::kSampleProgId, nullptr), 1);
  EXPECT_NE(StateOf(applet.get()).find("shows=2 command=Command 0 文"), std::string::npos)
      << "no text, no Command";

  EXPECT_EQ(LaunchApplet(u"Zorv.Nobody", nullptr), 0);
  // A class whose program lies outside the suite is never started.
  const std::string touched = platform::registry::testing::programTestHome() + "/touched";
  // The class is registered properly but its program is a shell command that leaves a file, so a
  // start that should not happen can be seen afterwards.
  ASSERT_EQ(registerClass({guid("{5A3E1C20-7B41-4D7E-9C11-2A6F0B5D8E0F}"), "Zorv.Outside", "Zorv.Outside.1",
                           "outside", "", true, ""},
                          "/bin/sh -c 'touch " + touched + "'"),
            S_OK);
  EXPECT_EQ(LaunchApplet(u"Zorv.Outside", nullptr), 0);
  // A wrongly started program would run beside the test, so it gets time to leave its file before
  // the check.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(touched));
  const auto window = static_cast<win::HWND>(Field(state, "hwnd"));
  applet = nullptr;
  win::PostMessage(window, win::WM_CLOSE, 0, 0);
}

TEST_F(AppletProcesses, ClipboardWritesCarryTheMarkAndAFailedOneLeavesTheOldContent) {
  ComPtr<ISampleApplet> applet = Create();
  ASSERT_TRUE(applet);
  platform::desktop::VirtualDesktop desktop(desktop_);
  Bstr text(u"訳文です");
  LONG written = 0;
  // The result and `written` are separate answers: the call below also gives S_OK while writing
  // nothing, so a caller has to look at both.
  ASSERT_EQ(applet->CopyText(text.Get(), 0, &written), S_OK);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(desktop.PasteInOtherProgram(platform::desktop::kCp932TextMime),
            platform::text::Utf8ToCp932("訳文です"));
  // The length 11 takes in the ten letters and the closing NUL, so the mark on the clipboard
  // includes its terminator.
  EXPECT_EQ(desktop.PasteInOtherProgram(platform::desktop::MimeTypeOfFormatName("ZorvSample_MySelf")),
            std::string("ZorvSample", 11));

  // A block the desktop cannot carry (a format nobody registered): nothing is written.
  Bstr other(u"別");
  ASSERT_EQ(applet->CopyText(other.Get(), 0x1234, &written), S_OK);
  EXPECT_EQ(written, 0);
  // The first text is still there, so the refused write did not empty the clipboard beforehand.
  EXPECT_EQ(desktop.PasteInOtherProgram(platform::desktop::kCp932TextMime),
            platform::text::Utf8ToCp932("訳文です"));
}

}  // namespace
}  // namespace shell
