// The vzwebgate program as other programs see it: its registration, the application object's
// Running switched through COM from this process, the "Startup" switch, the end of the session,
// and the engine each connection makes in vzcore. Every request stays on 127.0.0.1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/server/contract/engine_classes.h"
#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/error_info.h"
#include "platform/com/stream.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/desktop/desktop_codes.h"
#include "platform/desktop/virtual/virtual_desktop.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/win/global_memory.h"
#include "webproxy/contract/proxy_app_interface.h"
#include "webproxy/http/generated_pages.h"
#include "webproxy/prefs/pref_file.h"
#include "webproxy/prefs/proxy_limits.h"
#include "webproxy/tests/process_fixture.h"
#include "webproxy/tests/test_sockets.h"

namespace webgate {
namespace {

namespace com = platform::com;
using com::ComPtr;
using com::testing::classesKeyExists;
using com::testing::readClassesValue;
using testing::Exchange;
using testing::TestOrigin;
using namespace webgate::testing;

pid_t StartProgram(const char* argument) {
  return webgate::testing::StartProgram(VZWEBGATE_PROGRAM, argument);
}

// Whether the process has SIGTERM blocked (its first step, after which the signal ends the session
// and not the process), read from the SigBlk mask in /proc.
bool BlocksSessionSignals(pid_t child) {
  std::ifstream status("/proc/" + std::to_string(child) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (!line.starts_with("SigBlk:")) continue;
    unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return (mask >> (SIGTERM - 1)) & 1;
  }
  return false;
}

// Kills the program at the end of a test that failed while it still ran.
struct KillIfRunning {
  pid_t child;
  ~KillIfRunning() {
    if (WaitForExit(child, 0) == -1) kill(child, SIGKILL);
  }
};

class VzwebgateProcess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home = platform::registry::testing::programTestHome();
    ASSERT_EQ(RunProgram(VZWEBGATE_PROGRAM, "-RegServer"), 0);
    ASSERT_EQ(RunProgram(VZCORE_PROGRAM, "-RegServer"), 0);
    ASSERT_TRUE(com::SUCCEEDED(com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED)));
    registerProxyAppInterface();
    ej::registerEngineInterfaces();
  }
  void SetUp() override {
    reg::RegDeleteTree(reg::HKEY_CURRENT_USER, "Software\\Quorel\\vzwebgate");
    port = testing::FreePort();
    RARuzad2MainPrefFile prefs;
    prefs.SetDWORD(pref::kProxyBasedTranslationPort, port);
    prefs.SetDWORD(pref::kLocalOriginsOnly, 1);
  }
  static std::string EntryOfClass() { return home + "/run/classes/" + CLSID_HTTPProxyTranslationApp.str(); }
  static ComPtr<IHTTPProxyTranslationApp> App() {
    ComPtr<IHTTPProxyTranslationApp> app;
    EXPECT_EQ(com::createInstance(CLSID_HTTPProxyTranslationApp, com::CLSCTX_LOCAL_SERVER, app), com::S_OK);
    return app;
  }
  static LONG Running(IHTTPProxyTranslationApp* app) {
    LONG running = -1;
    EXPECT_EQ(app->get_Running(&running), com::S_OK);
    return running;
  }

  static std::string home;
  uint16_t port = 0;
};
std::string VzwebgateProcess::home;

TEST_F(VzwebgateProcess, RegistrationWritesAndRemovesTheEntries) {
  const std::string clsid = CLSID_HTTPProxyTranslationApp.str();
  const std::string appId = APPID_vzwebgate.str();
  EXPECT_EQ(readClassesValue("AppID\\" + appId), "vzwebgate");
  EXPECT_EQ(readClassesValue("AppID\\vzwebgate.EXE", "AppID"), appId);
  EXPECT_EQ(readClassesValue("ZorvVzwebgate.Application.1"), "vzwebgate Application Class");
  EXPECT_EQ(readClassesValue("ZorvVzwebgate.Application\\CurVer"), "ZorvVzwebgate.Application.1");
  EXPECT_EQ(readClassesValue("ZorvVzwebgate.Application\\CLSID"), clsid);
  EXPECT_EQ(readClassesValue("CLSID\\" + clsid), "vzwebgate Application Class");
  EXPECT_EQ(readClassesValue("CLSID\\" + clsid, "AppID"), appId);
  EXPECT_EQ(readClassesValue("CLSID\\" + clsid + "\\LocalServer32"), VZWEBGATE_PROGRAM);
  EXPECT_TRUE(classesKeyExists("Interface\\" + IHTTPProxyTranslationApp::iid.str()));
  const char* components[] = {"Software\\Quorel\\Component\\ZorvVzwebgate.Application",
                              "Software\\Tessarine\\Component\\ZorvVzwebgate.Application"};
  for (const char* key : components) {
    EXPECT_TRUE(classesKeyExists(key));
    EXPECT_TRUE(com::SUCCEEDED(
        com::setKeyString(reg::HKEY_CLASSES_ROOT, std::string(key) + "\\Other\\Deeper", "v", "x")));
  }
  ASSERT_EQ(RunProgram(VZWEBGATE_PROGRAM, "/UNREGSERVER"), 0);
  for (const char* key : components) EXPECT_FALSE(classesKeyExists(key));
  EXPECT_FALSE(classesKeyExists("CLSID\\" + clsid));
  EXPECT_FALSE(classesKeyExists("ZorvVzwebgate.Application"));
  EXPECT_FALSE(classesKeyExists("AppID\\" + appId));
  ASSERT_EQ(RunProgram(VZWEBGATE_PROGRAM, "-RegServer"), 0);
}

TEST_F(VzwebgateProcess, ASwitchMustEndTheLineAndTheSessionsEndStopsTheProgram) {
  // "RegServer" with a word after it is no switch: the program runs, stopped.
  pid_t child = fork();
  if (child == 0) {
    execl(VZWEBGATE_PROGRAM, VZWEBGATE_PROGRAM, "-RegServer", "now", static_cast<char*>(nullptr));
    _exit(127);
  }
  EXPECT_EQ(WaitForExit(child, 300), -1);
  EXPECT_FALSE(Listens(port));
  EXPECT_TRUE(WaitUntil([&] { return BlocksSessionSignals(child); }, 10'000));
  kill(child, SIGTERM);
  EXPECT_EQ(WaitForExit(child, 5'000), 0);
}

TEST_F(VzwebgateProcess, StartupListensAtOnceAndSwitchingOffEndsTheProcess) {
  TestOrigin origin([](const std::string&) { return TestOrigin::Reply("text/plain", "relayed"); });
  pid_t child = StartProgram("/Startup");
  ASSERT_TRUE(WaitUntil([&] { return Listens(port); }, 10'000));
  // No client holds it, yet it stays.
  EXPECT_EQ(WaitForExit(child, 300), -1);
  std::string reply =
      Exchange(port, "GET http://127.0.0.1:" + std::to_string(origin.Port()) + "/x HTTP/1.0\r\n\r\n");
  EXPECT_EQ(Body(reply), "relayed");
  {
    ComPtr<IHTTPProxyTranslationApp> app = App();
    ASSERT_TRUE(app);
    EXPECT_EQ(Running(app.get()), 1);
    EXPECT_EQ(app->put_Running(0), com::S_OK);
    EXPECT_EQ(Running(app.get()), 0);
    EXPECT_FALSE(Listens(port));
    EXPECT_EQ(app->put_Running(0), com::S_OK);
    // Still held by this client.
    EXPECT_EQ(WaitForExit(child, 200), -1);
  }
  EXPECT_EQ(WaitForExit(child, 10'000), 0);
}

TEST_F(VzwebgateProcess, RunningThroughCOMStartsAndStopsListening) {
  {
    ComPtr<IHTTPProxyTranslationApp> app = App();  // COM starts the program
    ASSERT_TRUE(app);
    EXPECT_EQ(Running(app.get()), 0);
    EXPECT_FALSE(Listens(port));
    EXPECT_EQ(app->put_Running(1), com::S_OK);
    EXPECT_EQ(Running(app.get()), 1);
    EXPECT_TRUE(Listens(port));
    EXPECT_EQ(app->put_Running(1), com::S_OK);
    EXPECT_TRUE(Listens(port));
    com::Bstr title, path, version;
    EXPECT_EQ(app->GetVersion(title.Receive(), path.Receive(), version.Receive()), com::S_OK);
    EXPECT_EQ(std::filesystem::canonical(path.ToUtf8()), std::filesystem::canonical(VZWEBGATE_PROGRAM));
    EXPECT_EQ(version.ToUtf8(), "1, 0, 0, 1");
    EXPECT_EQ(app->put_Running(0), com::S_OK);
    EXPECT_EQ(Running(app.get()), 0);
    EXPECT_TRUE(WaitUntil([&] { return !Listens(port); }, 2'000));
  }
  // The last reference gone, the program ends and takes its class entry with it.
  EXPECT_TRUE(WaitUntil([] { return !std::filesystem::exists(EntryOfClass()); }, 10'000));
}

TEST_F(VzwebgateProcess, StartedForAClientItEndsWhenNoneComesAndServesOneThatDoes) {
  namespace fs = std::filesystem;
  // Started by COM while a proxy started by hand registered first, the program never meets the
  // client COM started it for: it must not wait for ever.
  const auto startForClient = [](const char* waitMs) {
    setenv("QUOREL_LAUNCH_TIMEOUT_MS", waitMs, 1);
    pid_t child = StartProgram("-Embedding");
    unsetenv("QUOREL_LAUNCH_TIMEOUT_MS");
    return child;
  };
  pid_t lonely = startForClient("400");
  KillIfRunning stopLonely{lonely};
  ASSERT_TRUE(WaitUntil([] { return fs::exists(EntryOfClass()); }, 10'000));
  EXPECT_EQ(WaitForExit(lonely, 10'000), 0);
  EXPECT_TRUE(WaitUntil([] { return !fs::exists(EntryOfClass()); }, 2'000));

  // Long enough a wait for this process to reach it under a sanitizer's load.
  pid_t served = startForClient("1500");
  KillIfRunning stopServed{served};
  ASSERT_TRUE(WaitUntil([] { return fs::exists(EntryOfClass()); }, 10'000));
  {
    ComPtr<IHTTPProxyTranslationApp> app = App();  // the running one, not a new one
    ASSERT_TRUE(app);
    // Held well past its wait, it stays.
    EXPECT_EQ(WaitForExit(served, 2'500), -1);
    EXPECT_EQ(Running(app.get()), 0);
  }
  EXPECT_EQ(WaitForExit(served, 10'000), 0);
}

TEST_F(VzwebgateProcess, ABusyPortIsReportedNotHidden) {
  TestOrigin occupant([](const std::string&) { return std::string(); });
  RARuzad2MainPrefFile().SetDWORD(pref::kProxyBasedTranslationPort, occupant.Port());
  {
    ComPtr<IHTTPProxyTranslationApp> app = App();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->put_Running(1), com::hr(0x80072740));  // the address is in use
    com::ComPtr<com::IErrorInfo> info;
    ASSERT_EQ(com::GetErrorInfo(0, info.put()), com::S_OK);
    std::u16string text = com::readErrorInfo(info.get()).description;
    EXPECT_NE(text.find(u"cannot listen on port"), std::u16string::npos);
    EXPECT_EQ(Running(app.get()), 0);
  }
  EXPECT_TRUE(WaitUntil([] { return !std::filesystem::exists(EntryOfClass()); }, 10'000));
  // At start-up the failure ends the program with a failing status.
  pid_t child = StartProgram("-Startup");
  int status = WaitForExit(child, 10'000);
  EXPECT_GT(status, 0);
}

TEST_F(VzwebgateProcess, TheSessionsEndStopsAListeningProxy) {
  pid_t child = StartProgram("-Startup");
  ASSERT_TRUE(WaitUntil([&] { return Listens(port); }, 10'000));
  kill(child, SIGTERM);
  EXPECT_EQ(WaitForExit(child, 10'000), 0);
  EXPECT_FALSE(Listens(port));
}

TEST_F(VzwebgateProcess, TheTrayIconShowsWhileTheProgramRunsAndGoesWithIt) {
  namespace fs = std::filesystem;
  const std::string folder = home + "/virtual-desktop";
  fs::create_directories(folder);
  platform::desktop::VirtualDesktop desktop(folder);
  setenv("QUOREL_VIRTUAL_DESKTOP", folder.c_str(), 1);
  pid_t child = StartProgram("-Startup");
  unsetenv("QUOREL_VIRTUAL_DESKTOP");
  KillIfRunning stop{child};
  ASSERT_TRUE(WaitUntil([&] { return Listens(port); }, 10'000));
  std::vector<platform::desktop::TrayRecord> icons;
  ASSERT_TRUE(WaitUntil([&] { return !(icons = desktop.TrayIcons()).empty(); }, 10'000));
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].id, 103u);
  EXPECT_EQ(icons[0].callbackMessage, 1224u);
  EXPECT_EQ(icons[0].tip, "ホームページ翻訳サーバ");
  EXPECT_FALSE(icons[0].iconPath.empty());
  // The icon's window takes messages from its own process only (it also takes the session's
  // end): what another process posts to it is dropped, and the proxy serves on.
  const auto owner = static_cast<platform::win::HWND>(icons[0].owner);
  desktop.ClickTrayIcon(owner, 103, platform::desktop::WM_RBUTTONDOWN);
  platform::win::PostMessage(owner, 0x0111, 107, 0);
  TestOrigin origin([](const std::string&) { return TestOrigin::Reply("text/html", "<P>Hi</P>"); });
  const std::string at = "127.0.0.1:" + std::to_string(origin.Port());
  std::string reply = Exchange(port, "GET http://" + at + "/index.html HTTP/1.0\r\n\r\n");
  EXPECT_TRUE(reply.starts_with("HTTP/1.0 200 ")) << reply;
  kill(child, SIGTERM);
  EXPECT_EQ(WaitForExit(child, 10'000), 0);
  EXPECT_TRUE(desktop.TrayIcons().empty()) << "the icon goes with the program";
}

TEST_F(VzwebgateProcess, EachConnectionMakesItsEngineWhenSavedPreferencesValidate) {
  pid_t child = StartProgram("-Startup");
  ASSERT_TRUE(WaitUntil([&] { return Listens(port); }, 10'000));
  const std::string hostile = "/dir/x');alert(document.cookie);('";
  auto commandPage = [&] {
    return Body(
        Exchange(port, "GET http://tscmd|e2j|127.0.0.1:8081" + hostile + " HTTP/1.0\r\n\r\n", 60'000));
  };
  const std::string missing = BuildEngineMissingPage("", "");

  // Only the value vzcore's registration leaves (an empty text): no engine.
  EXPECT_EQ(commandPage(), missing);

  SaveEnginePreferences(nullptr);
  const std::string page = commandPage();
  EXPECT_EQ(page, BuildToolBarPage("127.0.0.1:8081" + hostile, "tscmd|e2j|"));
  EXPECT_NE(page.find(platform::text::Utf8ToCp932("ホームページ翻訳")), std::string::npos);
  EXPECT_EQ(page.find("');alert"), std::string::npos);
  EXPECT_NE(page.find("'http://e--127.0.0.1:8081/dir/x%27);alert(document.cookie);(%27')"),
            std::string::npos);

  // A dictionary the saved preferences name that no longer exists: validation fails.
  SaveEnginePreferences([](ej::ITranslationPreferences* prefs) {
    for (const char* tag : {"Dictionary_0", "Dictionary_1"})
      prefs->SetPreference(com::Bstr::FromUtf8(tag).Get(),
                           com::Bstr::FromUtf8("file:////nonexistent/x.VLZs").Get());
  });
  EXPECT_EQ(commandPage(), missing);

  kill(child, SIGTERM);
  EXPECT_EQ(WaitForExit(child, 10'000), 0);
}

}  // namespace
}  // namespace webgate
