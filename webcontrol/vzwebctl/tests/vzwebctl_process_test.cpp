// vzwebctl as the operation panel meets it: registered by its switch, started by COM for one
// panel command against the real proxy and the browser stand-in, ended by the release.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"
#include "platform/win/testing/browser_standin_process.h"
#include "shell/components/component_info.h"
#include "shell/components/component_key.h"
#include "webcontrol/vzwebctl/web_control_interface.h"
#include "webproxy/prefs/pref_file.h"
#include "webproxy/tests/test_sockets.h"

namespace webctl {
namespace {

namespace com = platform::com;
namespace reg = platform::registry;
using platform::com::HRESULT;
using platform::com::testing::readClassesValue;
using platform::win::testing::BrowserStandIn;

// Waits for the program and returns its exit status: 127 when it could not be started, -1 when it
// did not exit normally, such as when a signal ended it.
int RunProgram(const char* program, const char* argument) {
  pid_t child = fork();
  if (child == 0) {
    execl(program, program, argument, static_cast<char*>(nullptr));
    // Leaves the forked copy at once; a normal exit would run the test program's own exit handlers
    // and flush its copied output buffers a second time.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Polls every 20 ms. The condition is tested before the deadline is looked at, so it is tried at
// least once even with a wait of 0.
bool WaitFor(const std::function<bool()>& condition, int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class VzwebctlProcess : public ::testing::Test {
 protected:
  // The order matters: the display variables go before any program is started, since children
  // inherit the environment, and both classes are registered before a test asks COM for them.
  static void SetUpTestSuite() {
    (void)platform::registry::testing::kProgramHomeReady;
    // The closing error box goes to the error stream without a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
    ASSERT_EQ(RunProgram(VZWEBCTL_PROGRAM, "-RegServer"), 0);
    ASSERT_EQ(RunProgram(VZWEBGATE_PROGRAM, "-RegServer"), 0);
    ASSERT_TRUE(com::SUCCEEDED(com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED)));
    // This process is the client of the controller, so it too needs the interface's descriptor and
    // proxy class before it can call across processes.
    RegisterWebControlInterface();
  }
  // Plays the panel: creates the controller in its own process, sends one command and releases it
  // on return, which is what lets that process end. The command string belongs to the caller and
  // is freed here whether or not the call succeeded.
  static HRESULT PanelCommand(const char16_t* text) {
    com::ComPtr<IVzwebctl> controller;
    HRESULT hr = com::createInstance(CLSID_Comvzwebctl, com::CLSCTX_LOCAL_SERVER, controller);
    if (com::FAILED(hr)) return hr;
    com::BSTR command = platform::text::SysAllocString(text);
    hr = controller->PanelCommand(0, command);
    platform::text::SysFreeString(command);
    return hr;
  }
};

// Checks what the suite's -RegServer run left in the registry. Entries are numbered from 0 but
// ordered from 1, so entry 1 has order 2, and each maker has its own icons and help file.
TEST_F(VzwebctlProcess, RegistrationWritesBothPanelEntriesUnderBothMakers) {
  EXPECT_EQ(readClassesValue("ZorvVzwebctl.Application\\CurVer"), "ZorvVzwebctl.Application.1");
  EXPECT_EQ(readClassesValue("ZorvVzwebctl.Application.1"), "vzwebctl Application Class");
  EXPECT_EQ(readClassesValue("CLSID\\" + CLSID_Comvzwebctl.str() + "\\LocalServer32"), VZWEBCTL_PROGRAM);
  struct Entry {
    const char* maker;
    int n;
    const char* command;
    int icon;
    const char* text;
    const char* help;
  } entries[] = {{shell::kMaker, 0, "ej|", 0, "Velza！ホームページ翻訳（英和文）", "vzwebctl.hlp"},
                 {shell::kMaker, 1, "e2j|", 1, "Velza！ホームページ翻訳（和文）", "vzwebctl.hlp"},
                 {shell::kEngineBrand, 0, "ej|", 2, "Quenbyホームページ翻訳（英和文）", "Svzwebctl.hlp"},
                 {shell::kEngineBrand, 1, "e2j|", 3, "Quenbyホームページ翻訳（和文）", "Svzwebctl.hlp"}};
  for (const Entry& e : entries) {
    std::optional<shell::ComponentInfo> info = shell::ReadComponentInfo(e.maker, kProgId, e.n);
    ASSERT_TRUE(info) << e.maker << e.n;
    EXPECT_EQ(info->command, e.command);
    EXPECT_EQ(info->iconNo, e.icon);
    // The expected text is UTF-8 in this source but CP932 in the registry, so it is converted
    // before the comparison.
    EXPECT_EQ(info->text, platform::text::Utf8ToCp932(e.text));
    EXPECT_EQ(info->help, e.help);
    EXPECT_EQ(info->order, e.n + 1);
  }
}

TEST_F(VzwebctlProcess, APanelCommandReopensTheBrowsersPageThroughTheRunningProxy) {
  webgate::RARuzad2MainPrefFile prefs;
  // A free port keeps the test apart from a proxy already running on the machine. Port and browser
  // are stored before the proxy is started, as the new process learns of them only through the
  // preferences.
  const uint16_t port = webgate::testing::FreePort();
  prefs.SetDWORD(webgate::pref::kProxyBasedTranslationPort, port);
  prefs.SetDWORD(webgate::pref::kDefaultBrowser, webgate::CharacterCode("NN"));
  // Forked here and not through RunProgram, which would wait for the end of a program that has to
  // stay up during the test.
  pid_t proxy = fork();
  if (proxy == 0) {
    execl(VZWEBGATE_PROGRAM, VZWEBGATE_PROGRAM, "-Startup", static_cast<char*>(nullptr));
    _exit(127);
  }
  BrowserStandIn browser(DDE_BROWSER_STANDIN, "netscape", "http://ej|www.example.com/news/");
  ASSERT_TRUE(browser.Running());
  // The proxy is up once it listens (it registers its class first). Asked any earlier, COM
  // would start a second proxy for the panel.
  ASSERT_TRUE(WaitFor(
      [port] {
        // A negative result means nothing listens yet. The connection serves only as a sign of
        // life and is closed at once so that repeated tries do not pile up descriptors.
        const int s = webgate::testing::ConnectLoopback(port);
        if (s >= 0) close(s);
        return s >= 0;
      },
      10'000));
  EXPECT_EQ(PanelCommand(u"e2j|"), com::S_OK);
  EXPECT_NE(browser.Log().find("WWW_OpenURL \"http://e2j--www.example.com/news/\",,0xFFFFFFFF,0x7,,,\n"),
            std::string::npos)
      << browser.Log();
  // The proxy would not end by itself; it is killed and then waited for, so that no process is
  // left behind.
  kill(proxy, SIGKILL);
  waitpid(proxy, nullptr, 0);
}

TEST_F(VzwebctlProcess, TheCommandLineRewritesAnAddress) {
  // The command goes through a shell, where a bare | would start a pipe and a bare ? could match
  // file names, hence the single quotes.
  const std::string command = std::string(VZWEBCTL_PROGRAM) + " --rewrite 'ej|' 'http://e2j|example.com/a?b'";
  FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  char line[256] = {};
  ASSERT_NE(fgets(line, sizeof line, out), nullptr);
  EXPECT_EQ(pclose(out), 0);
  EXPECT_STREQ(line, "http://ej--example.com/a?b\n");
  // Without mode and address the argument count is wrong, and the program must report that in its
  // exit status.
  EXPECT_NE(RunProgram(VZWEBCTL_PROGRAM, "--rewrite"), 0);
}

}  // namespace
}  // namespace webctl
