// vzwordbook as other programs meet it, on a virtual desktop with the real settings server: its
// switches register and remove it, a client creates its applet object (the program starts
// without a window) and shows it and hands it words, and a second start hands over to the first.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "clients/vzclient/testing/real_servers.h"
#include "platform/com/activation.h"
#include "platform/com/registration.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/desktop/virtual/virtual_desktop.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"
#include "platform/win/messages.h"
#include "settings/vz/vz_properties_itf.h"
#include "shell/components/component_info.h"
#include "wordbook/contract/vzwordbook_interface.h"
#include "wordbook/tests/wordbook_fixture.h"
#include "wordbook/user_dict_entry_cache.h"

extern char** environ;

namespace wordbook {
namespace {

using namespace platform::com;
using platform::com::testing::classesKeyExists;
using platform::com::testing::readClassesValue;
namespace desktop = platform::desktop;
namespace win = platform::win;

constexpr char kFrameTitle[] = "Velza！ユーザ辞書エディタ";
constexpr char kDialogTitle[] = "Velza！ユーザ辞書の編集";

// Starts the editor with this process's environment and gives its pid, or -1 when the start
// failed. The arguments are taken by value because argv needs writable strings that live until the
// call returns.
pid_t Spawn(std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>(VZWORDBOOK_PROGRAM)};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawn(&pid, VZWORDBOOK_PROGRAM, nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// The child's exit status; -1 when it did not end in time (it is killed then).
int WaitFor(pid_t pid, int timeoutMs = 30'000) {
  // A failed start must stop here: to waitpid -1 means any child, and to kill it means every
  // process that may be signalled.
  if (pid <= 0) return -1;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    // With WNOHANG the call gives 0 while the child still runs. A child ended by a signal has no
    // exit status and counts as -1, like a timeout.
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      // Blocks until the killed child is reaped, so that no zombie is left.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Asks by pid without waitpid, so it also serves for an editor that COM started and that is not in
// children_.
bool Alive(uint32_t pid) { return win::ipc::IsAlive(win::ipc::KeyOfPid(pid)); }

// The suite shares one desktop folder, one registration of the servers and one private dictionary.
// The editor itself is registered anew before each test, because the first test ends by removing
// it. Editors still open are killed after each test: a later start would hand over to one of them
// instead of opening its own window.
class WordbookApplet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    desktop_ = platform::registry::testing::programTestHome() + "/desktop";
    std::filesystem::create_directories(desktop_);
    // Set before any program starts, since spawned editors inherit the environment: they then draw
    // offscreen and put their windows on the desktop folder this test reads.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv(desktop::kVirtualDesktopVariable, desktop_.c_str(), 1);
    ASSERT_TRUE(vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                       VZLEXICON_LIBRARY));
    RegisterVzwordbookInterfaces();
    // The settings name a private user dictionary that holds "dog".
    folder_ = new testing::TempFolder("wordbook-applet");
    const std::string user = folder_->File("Private.VLZu");
    testing::NewUserDictionary(user);
    {
      // The inner scope destroys the cache before an editor opens the same file.
      UserDictEntryCache cache;
      ASSERT_TRUE(cache.Open(user));
      ej::UDEntryGroupInfo_EX dog;
      dog.kind = 3;
      dog.forms = {"dog", "dogs", "", "", ""};
      dog.japanese = Sjis("犬");
      ASSERT_TRUE(cache.Add(dog));
    }
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(u"ZorvVzsettings.Properties", &clsid), S_OK);
    ComPtr<vzsettings::IVZProperties> settings;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                               vzsettings::IVZProperties::iid, settings.putVoid()),
              S_OK);
    // The editor gets no dictionary path on its command line; the settings are where the test
    // names it.
    ASSERT_EQ(settings->put_UserDictionary(Bstr::FromUtf8(user).Get()), S_OK);
    // Released by hand, as the pointer would otherwise outlive CoUninitialize and release its
    // object too late.
    settings = nullptr;
    CoUninitialize();
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ASSERT_EQ(WaitFor(Spawn({"/RegServer"})), 0);
  }
  // Children get 100 ms to end by themselves before they are killed. After that, windows are
  // searched by title, which also finds editors started by COM. Pid 0 is skipped because kill
  // would take it as this test's own process group.
  void TearDown() override {
    for (pid_t child : children_)
      if (WaitFor(child, 100) < 0) WaitFor(child, 0);
    // Every editor this test reached ends before the next test starts one.
    for (uint32_t pid : Windows(kFrameTitle))
      if (pid != 0) kill(static_cast<pid_t>(pid), SIGKILL);
    CoUninitialize();
  }

  // The pids of the windows titled `title`, front first.
  static std::vector<uint32_t> Windows(const char* title) {
    std::vector<uint32_t> pids;
    desktop::VirtualDesktop(desktop_).Look([&](const desktop::VirtualState& s) {
      for (const auto& w : s.windows)
        if (w.title == title) pids.push_back(w.pid);
    });
    return pids;
  }
  // The window titled `title`, waited for up to 30 seconds; null when none came.
  static std::optional<desktop::VirtualWindow> WaitForWindow(const char* title) {
    for (int i = 0; i < 3000; ++i) {
      // Starts empty on each round. When several windows share the title, the last in the list is
      // returned, as later matches overwrite earlier ones.
      std::optional<desktop::VirtualWindow> found;
      desktop::VirtualDesktop(desktop_).Look([&](const desktop::VirtualState& s) {
        for (const auto& w : s.windows)
          if (w.title == title) found = w;
      });
      if (found) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }
  static desktop::WindowId Foreground() {
    desktop::WindowId id = 0;
    desktop::VirtualDesktop(desktop_).Look([&](const desktop::VirtualState& s) { id = s.foreground; });
    return id;
  }
  static bool BecomesForeground(desktop::WindowId id) {
    // Up to 1000 waits of 10 ms, about 10 seconds; the final look decides, so a change during the
    // last wait still counts.
    for (int i = 0; i < 1000 && Foreground() != id; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Foreground() == id;
  }
  static bool EndsWithin(uint32_t pid, int ms) {
    // Waits in steps of 10 ms, so 500 gives 50 steps. The tests use it both ways: to see an editor
    // end, and to see that it is still running after the time given.
    for (int i = 0; i < ms / 10 && Alive(pid); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !Alive(pid);
  }

  static std::string desktop_;
  static testing::TempFolder* folder_;
  std::vector<pid_t> children_;
};

std::string WordbookApplet::desktop_;
testing::TempFolder* WordbookApplet::folder_ = nullptr;

TEST_F(WordbookApplet, TheSwitchesRegisterTheClassAndAnEmptyComponentKeyAndRemoveThem) {
  // SetUp has just run /RegServer, so the keys read below are its work.
  const std::string clsid = kVzwordbookClass.clsid.str();
  EXPECT_EQ(readClassesValue("ZorvVzwordbook.Application"), "vzwordbook Application Class");
  EXPECT_EQ(readClassesValue("ZorvVzwordbook.Application\\CLSID"), clsid);
  EXPECT_EQ(readClassesValue("ZorvVzwordbook.Application\\CurVer"), "ZorvVzwordbook.Application.1");
  EXPECT_EQ(readClassesValue("ZorvVzwordbook.Application.1\\CLSID"), clsid);
  EXPECT_EQ(readClassesValue("CLSID\\" + clsid + "\\LocalServer32"), shortModulePath(VZWORDBOOK_PROGRAM));
  EXPECT_EQ(readClassesValue("CLSID\\" + clsid + "\\ProgID"), "ZorvVzwordbook.Application.1");
  EXPECT_EQ(readClassesValue("CLSID\\" + clsid, "AppID"), kVzwordbookClass.appId.str());
  EXPECT_EQ(readClassesValue("AppID\\" + kVzwordbookClass.appId.str()), "vzwordbook");
  EXPECT_EQ(readClassesValue("AppID\\vzwordbook.EXE", "AppID"), kVzwordbookClass.appId.str());
  EXPECT_TRUE(classesKeyExists("Interface\\" + IVzwordbook::iid.str()));

  // The component key is replaced, so an entry left there goes: the panel lists no editor.
  ASSERT_TRUE(
      shell::WriteComponentInfo("Quorel", "ZorvVzwordbook.Application", 0, {"x", 1, "t", "h", 2, 3, 0}));
  // Uses the other spelling, a dash and small letters, which must work like the /RegServer of
  // SetUp.
  ASSERT_EQ(WaitFor(Spawn({"-regserver"})), 0);
  EXPECT_TRUE(classesKeyExists("Software\\Quorel\\Component\\ZorvVzwordbook.Application"));
  // The component key itself remains, but the entry written above is gone from it.
  EXPECT_EQ(shell::CountInfoKeys("Quorel", "ZorvVzwordbook.Application"), 0);

  ASSERT_EQ(WaitFor(Spawn({"/UnregServer"})), 0);
  for (const std::string& key :
       {std::string("Software\\Quorel\\Component\\ZorvVzwordbook.Application"),
        std::string("ZorvVzwordbook.Application"), std::string("ZorvVzwordbook.Application.1"),
        "CLSID\\" + clsid, std::string("AppID\\vzwordbook.EXE"), "Interface\\" + IVzwordbook::iid.str()})
    EXPECT_FALSE(classesKeyExists(key)) << key;
  EXPECT_TRUE(Windows(kFrameTitle).empty()) << "the switches show no window";
}

// One editor process is followed from its creation without a window, through being shown and given
// words, to its close by the user. The steps build on each other: the dialog must belong to the
// process of the frame found before.
TEST_F(WordbookApplet, AClientShowsTheEditorAndHandsItWordsToRegister) {
  ComPtr<IVzwordbook> applet;
  ASSERT_EQ(CoCreateInstance(kVzwordbookClass.clsid, nullptr, CLSCTX_LOCAL_SERVER, IVzwordbook::iid,
                             applet.putVoid()),
            S_OK);
  Bstr title, path, version;
  ASSERT_EQ(applet->GetVersion(title.Receive(), path.Receive(), version.Receive()), S_OK);
  EXPECT_EQ(platform::text::Utf16ToUtf8(title.View()), kFrameTitle);
  EXPECT_EQ(platform::text::Utf16ToUtf8(path.View()), VZWORDBOOK_PROGRAM);
  EXPECT_EQ(platform::text::Utf16ToUtf8(version.View()), "2, 0, 0, 1");

  // Started by COM: no window; the panel's command does nothing.
  Bstr word(u"zorblat");
  // The word is one the dictionary lacks, so if this command were to look it up, a window would
  // have to appear.
  ASSERT_EQ(applet->PanelCommand(0, word.Get()), S_OK);
  EXPECT_TRUE(Windows(kFrameTitle).empty());

  // An empty word only shows the window, in front.
  Bstr empty(u"");
  ASSERT_EQ(applet->Command(0, empty.Get()), S_OK);
  std::optional<desktop::VirtualWindow> frame = WaitForWindow(kFrameTitle);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(BecomesForeground(frame->id));

  // A word in the list is selected there; one that is not opens the entry dialog for it, once.
  Bstr known(u"Dog");
  // The dictionary holds "dog" in small letters, so this also checks that case is ignored. Were it
  // not, "Dog" would count as unknown and ask for a dialog too.
  ASSERT_EQ(applet->Command(0, known.Get()), S_OK);
  ASSERT_EQ(applet->Command(0, word.Get()), S_OK);
  std::optional<desktop::VirtualWindow> dialog = WaitForWindow(kDialogTitle);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->pid, frame->pid);
  // Gives a second dialog time to appear; without the pause the count could be taken too early to
  // catch it.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Windows(kDialogTitle).size(), 1u);
  // Closing the dialog is a cancel, and the frame has to outlive it for the steps below.
  ASSERT_TRUE(win::PostMessage(static_cast<win::HWND>(dialog->handle), win::WM_CLOSE, 0, 0));
  for (int i = 0; i < 1000 && !Windows(kDialogTitle).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(Windows(kDialogTitle).empty());

  // Shown, the editor is the user's: it stays when the client goes, and ends when closed.
  applet = nullptr;
  EXPECT_FALSE(EndsWithin(frame->pid, 500));
  ASSERT_TRUE(win::PostMessage(static_cast<win::HWND>(frame->handle), win::WM_CLOSE, 0, 0));
  EXPECT_TRUE(EndsWithin(frame->pid, 10'000));
}

TEST_F(WordbookApplet, ASecondStartBringsTheFirstToTheFrontAndEnds) {
  const pid_t first = Spawn({});
  // Noted at once, so that TearDown ends this editor even if an assertion below leaves the test
  // early.
  children_.push_back(first);
  std::optional<desktop::VirtualWindow> frame = WaitForWindow(kFrameTitle);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->pid, static_cast<uint32_t>(first));
  // Another program's window comes in front.
  desktop::VirtualDesktop other(desktop_);
  // The test puts a window of its own in front. Otherwise the first editor would already be the
  // foreground window, and the check after the second start would prove nothing.
  const desktop::WindowId front = other.CreateWindow({"other program"});
  ASSERT_NE(front, 0u);
  ASSERT_EQ(Foreground(), front);

  // Status 0 within the time limit shows that the second process ended by itself instead of
  // staying open.
  EXPECT_EQ(WaitFor(Spawn({})), 0);
  EXPECT_TRUE(BecomesForeground(frame->id));
  EXPECT_EQ(Windows(kFrameTitle).size(), 1u);

  // The desktop folder is shared by the suite, so the test takes its own window away again.
  other.DestroyWindow(front);
  ASSERT_TRUE(win::PostMessage(static_cast<win::HWND>(frame->handle), win::WM_CLOSE, 0, 0));
  EXPECT_EQ(WaitFor(first), 0);
  // The child was reaped by the wait above and its pid may be given to another process, so
  // TearDown must not signal it.
  children_.clear();
}

}  // namespace
}  // namespace wordbook
