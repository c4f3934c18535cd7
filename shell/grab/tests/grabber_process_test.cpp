// zorvgrab as the panel and the hot-key watcher meet it: registered by its switches, started by
// COM, choosing from the windows of the (virtual) desktop and typing Ctrl+C into the chosen one,
// serving only callers of its own user.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/registration.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/desktop/virtual/virtual_desktop.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "shell/components/component_key.h"
#include "shell/contract/selection_sniffer_interface.h"
#include "shell/version/zorv_version.h"

extern char** environ;

namespace shell {
namespace {

using namespace platform::com;
using platform::com::testing::classesKeyExists;
using platform::com::testing::readClassesValue;
namespace desktop = platform::desktop;
namespace win = platform::win;

int RunGrabber(std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>(ZORVGRAB)};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, ZORVGRAB, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The running grabber's rendezvous entry (the process key of the server of its class), empty
// when none runs.
std::string GrabberEntry() {
  std::ifstream in(std::string(std::getenv("QUOREL_RUNTIME_DIR")) + "/classes/" + CLSID_ZorvSSniffer.str());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Grabber : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = platform::registry::testing::programTestHome() + "/desktop";
    std::filesystem::create_directories(folder_);
    setenv(desktop::kVirtualDesktopVariable, folder_.c_str(), 1);
    RegisterSelectionSnifferInterface();
    ASSERT_EQ(RunGrabber({"/RegServer"}), 0);
  }
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // A fresh desktop for each case.
    desktop_.Update([](desktop::VirtualState& s, std::vector<desktop::VirtualPost>&) { s = {}; });
  }
  void TearDown() override { CoUninitialize(); }

  // Binds as the panel does: by ProgID, any server context.
  static ComPtr<IZorvSSniffer> Sniffer() {
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(kSelectionSnifferProgId, &clsid), S_OK);
    ComPtr<IZorvSSniffer> s;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IZorvSSniffer::iid, s.putVoid()), S_OK);
    return s;
  }
  desktop::WindowId Window(const char* title, bool visible = true, bool enabled = true, bool topmost = false,
                           uint32_t handle = 0) {
    desktop::NewWindow w;
    w.title = title;
    w.visible = visible;
    w.enabled = enabled;
    w.topmost = topmost;
    w.handle = static_cast<win::HWND>(handle);
    return desktop_.CreateWindow(w);
  }
  desktop::WindowId Foreground() {
    desktop::WindowId id = 0;
    desktop_.Look([&](const desktop::VirtualState& s) { id = s.foreground; });
    return id;
  }

  static std::string folder_;
  desktop::VirtualDesktop desktop_{folder_};
};

std::string Grabber::folder_;

TEST_F(Grabber, RegistrationWritesBothClassesTheAppIdAndTheEmptyComponentKeys) {
  EXPECT_EQ(readClassesValue("zorvgrab.SelectionSniffer\\CLSID"), CLSID_ZorvSSniffer.str());
  EXPECT_EQ(readClassesValue("zorvgrab.SelectionSniffer\\CurVer"), "zorvgrab.SelectionSniffer.1");
  EXPECT_EQ(readClassesValue("zorvgrab.Version.1\\CLSID"), CLSID_ZorvSSnifferVersion.str());
  EXPECT_EQ(readClassesValue("CLSID\\" + CLSID_ZorvSSniffer.str()), "ZorvSSniffer Class");
  EXPECT_EQ(readClassesValue("CLSID\\" + CLSID_ZorvSSnifferVersion.str()), "ZorvSSnifferVersion Class");
  EXPECT_EQ(readClassesValue("CLSID\\" + CLSID_ZorvSSniffer.str() + "\\LocalServer32"),
            shortModulePath(ZORVGRAB));
  EXPECT_TRUE(classesKeyExists("CLSID\\" + CLSID_ZorvSSniffer.str() + "\\Programmable"));
  EXPECT_EQ(readClassesValue("AppID\\zorvgrab.EXE", "AppID"), APPID_zorvgrab.str());
  EXPECT_EQ(readClassesValue("AppID\\" + APPID_zorvgrab.str()), "zorvgrab");
  EXPECT_TRUE(classesKeyExists(MakeComponentKey(kMaker, "zorvgrab.Version")));
  EXPECT_TRUE(classesKeyExists(MakeComponentKey(kEngineBrand, "zorvgrab.Version")));

  ASSERT_EQ(RunGrabber({"-UNREGSERVER"}), 0);
  for (const std::string& key :
       {std::string("zorvgrab.SelectionSniffer"), std::string("zorvgrab.Version"),
        "CLSID\\" + CLSID_ZorvSSniffer.str(), std::string("AppID\\zorvgrab.EXE"),
        MakeComponentKey(kMaker, "zorvgrab.Version"), MakeComponentKey(kEngineBrand, "zorvgrab.Version")})
    EXPECT_FALSE(classesKeyExists(key)) << key;
  ASSERT_EQ(RunGrabber({"/RegServer"}), 0);
}

TEST_F(Grabber, TypesCtrlCIntoTheFrontmostWindowThatIsNotTheCallers) {
  const desktop::WindowId editor = Window("editor");
  Window("hidden", false);
  Window("disabled", true, false);
  Window("panel", true, true, false, 0x4242);  // the caller's own window, in front
  Window("always on top", true, true, true);
  ComPtr<IZorvSSniffer> sniffer = Sniffer();
  ASSERT_TRUE(sniffer);
  ASSERT_EQ(sniffer->KeyboardEventCtrlC(0x4242), S_OK);

  EXPECT_EQ(Foreground(), editor);
  std::vector<desktop::KeyRecord> keys = desktop_.KeyLog();
  ASSERT_EQ(keys.size(), 4u);
  const uint32_t vks[] = {desktop::VK_CONTROL, 'C', 'C', desktop::VK_CONTROL};
  const bool downs[] = {true, true, false, false};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(keys[i].vk, vks[i]) << i;
    EXPECT_EQ(keys[i].down, downs[i]) << i;
    EXPECT_EQ(keys[i].target, editor) << i;
  }
  // A second client reaches the same process.
  const std::string server = GrabberEntry();
  EXPECT_FALSE(server.empty());
  ComPtr<IZorvSSniffer> again = Sniffer();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->KeyboardEventCtrlC(0x4242), S_OK);
  EXPECT_EQ(GrabberEntry(), server);
}

TEST_F(Grabber, NothingToChooseSendsNoKey) {
  Window("hidden", false);
  Window("disabled", true, false);
  Window("always on top", true, true, true);
  Window("panel", true, true, false, 0x4242);
  ComPtr<IZorvSSniffer> sniffer = Sniffer();
  ASSERT_TRUE(sniffer);
  EXPECT_EQ(sniffer->KeyboardEventCtrlC(0x4242), S_FALSE);
  EXPECT_TRUE(desktop_.KeyLog().empty());

  // The version class of the same program.
  ComPtr<version::IZorvVersion> v;
  ASSERT_EQ(CoCreateInstance(CLSID_ZorvSSnifferVersion, nullptr, CLSCTX_LOCAL_SERVER,
                             version::IZorvVersion::iid, v.putVoid()),
            S_OK);
  Bstr title, path, number;
  ASSERT_EQ(v->GetVersion(title.Receive(), path.Receive(), number.Receive()), S_OK);
  EXPECT_EQ(platform::text::Utf16ToUtf8(path.View()), ZORVGRAB);
  EXPECT_EQ(platform::text::Utf16ToUtf8(title.View()), "zorvgrab Module");
  ComPtr<ISupportErrorInfo> support = sniffer.as<ISupportErrorInfo>();
  ASSERT_TRUE(support);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IZorvSSniffer::iid), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(version::IZorvVersion::iid), S_FALSE);
}

// The caller of the case below: this program again, run as another user, calling the grabber
// of the session the case names.
TEST(GrabberCaller, CallsAsAnotherUser) {
  const char* session = std::getenv("ZORVGRAB_TEST_SESSION");
  if (!session) GTEST_SKIP() << "only run by ACallerOfAnotherUserIsNotServed";
  setenv("QUOREL_RUNTIME_DIR", session, 1);
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  ComPtr<IZorvSSniffer> s;
  HRESULT hr =
      CoCreateInstance(CLSID_ZorvSSniffer, nullptr, CLSCTX_LOCAL_SERVER, IZorvSSniffer::iid, s.putVoid());
  if (SUCCEEDED(hr) && s) hr = s->KeyboardEventCtrlC(0);
  CoUninitialize();
  std::_Exit(hr == S_OK ? 0 : 1);
}

TEST_F(Grabber, ACallerOfAnotherUserIsNotServed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a caller as another user";
  Window("editor");
  // The grabber runs for this user.
  ComPtr<IZorvSSniffer> mine = Sniffer();
  ASSERT_TRUE(mine);
  const std::string session = std::string("ZORVGRAB_TEST_SESSION=") + std::getenv("QUOREL_RUNTIME_DIR");
  const char* argv[] = {"/proc/self/exe", "--gtest_filter=GrabberCaller.CallsAsAnotherUser", nullptr};
  const char* envp[] = {session.c_str(), "PATH=/usr/bin:/bin", nullptr};
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    execve("/proc/self/exe", const_cast<char**>(argv), const_cast<char**>(envp));
    _exit(3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the other user's call did not get through";
  EXPECT_TRUE(desktop_.KeyLog().empty());
}

TEST_F(Grabber, TheServerEndsWithItsLastClient) {
  {
    ComPtr<IZorvSSniffer> sniffer = Sniffer();
    ASSERT_TRUE(sniffer);
    EXPECT_FALSE(GrabberEntry().empty());
  }
  for (int i = 0; i < 500 && !GrabberEntry().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(GrabberEntry(), "");
}

}  // namespace
}  // namespace shell
