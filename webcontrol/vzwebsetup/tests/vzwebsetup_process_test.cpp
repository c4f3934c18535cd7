// vzwebsetup started by COM, as the uninstall hook and other programs reach it: its Running
// switches the real proxy's listening and its autostart entry together.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <fstream>
#include <sstream>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/local_server.h"
#include "platform/desktop/autostart.h"
#include "platform/desktop/run_value.h"
#include "platform/registry/reg_api.h"
#include "shell/contract/web_setup_interface.h"
#include "webproxy/prefs/pref_file.h"
#include "webproxy/prefs/proxy_limits.h"
#include "webproxy/tests/test_sockets.h"

namespace websetup {
namespace {

namespace com = platform::com;
namespace pref = webgate::pref;

// Waits for the program to end, so a registration made by it is complete when this returns. 127
// means it could not be executed, -1 that it did not exit normally.
int RunSetupProgram(const char* program, const char* argument) {
  pid_t child = fork();
  if (child == 0) {
    execl(program, program, argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Tests by connecting and closes the socket at once, so repeated polling does not pile up
// connections.
bool Listens(uint16_t port) {
  int s = webgate::testing::ConnectLoopback(port);
  if (s < 0) return false;
  close(s);
  return true;
}

// Runs one full cycle of off, on, off and program end. The classes are registered before COM
// starts, and the port is stored before the proxy is switched on, because the proxy takes it from
// the store.
TEST(VzwebsetupProcess, RunningThroughComSwitchesTheRealProxyAndItsAutostartEntry) {
  ASSERT_EQ(RunSetupProgram(VZWEBGATE_PROGRAM, "-RegServer"), 0);
  ASSERT_EQ(RunSetupProgram(VZWEBSETUP_PROGRAM, "-RegServer"), 0);
  ASSERT_TRUE(com::SUCCEEDED(com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED)));
  shell::RegisterWebSetupInterface();
  const uint16_t port = webgate::testing::FreePort();
  {
    webgate::RARuzad2MainPrefFile store;
    store.SetDWORD(pref::kProxyBasedTranslationPort, port);
    store.SetDWORD(pref::kLocalOriginsOnly, 1);
  }
  platform::desktop::XdgAutostart autostart;
  {
    com::ComPtr<shell::IVzwebsetup> setup;
    ASSERT_EQ(com::createInstance(shell::CLSID_Comvzwebsetup, com::CLSCTX_LOCAL_SERVER, setup), com::S_OK);
    // Starts at -1, a value the checks do not accept, so get_Running has to write its result.
    com::LONG running = -1;
    EXPECT_EQ(setup->get_Running(&running), com::S_OK);
    EXPECT_EQ(running, 0);

    EXPECT_EQ(setup->put_Running(1), com::S_OK);
    EXPECT_EQ(setup->get_Running(&running), com::S_OK);
    EXPECT_EQ(running, 1);
    // The listening is observed from outside the proxy, so it is polled for up to five seconds
    // instead of being expected at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Listens(port); }, 5000));
    ASSERT_TRUE(autostart.Exists("vzwebgate"));
    std::ifstream entry(autostart.EntryPath("vzwebgate"));
    std::stringstream text;
    text << entry.rdbuf();
    // The newline in the searched text makes sure that nothing follows /Startup on the Exec line.
    EXPECT_NE(text.str().find(std::string("Exec=") + VZWEBGATE_PROGRAM + " /Startup\n"), std::string::npos)
        << text.str();
    EXPECT_EQ(platform::desktop::RunValue(autostart).Query("vzwebgate"),
              platform::desktop::RunValueState::kPresent);

    EXPECT_EQ(setup->put_Running(0), com::S_OK);
    EXPECT_EQ(setup->get_Running(&running), com::S_OK);
    EXPECT_EQ(running, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Listens(port); }, 5000));
    EXPECT_FALSE(autostart.Exists("vzwebgate"));
    EXPECT_EQ(platform::desktop::RunValue(autostart).Query("vzwebgate"),
              platform::desktop::RunValueState::kAbsent);
  }
  // Released: the program started by COM ends, and with it its hold on the proxy.
  com::CLSID clsid = shell::CLSID_Comvzwebsetup;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Each probe's pointer is released when the lambda returns, so the polling does not keep
        // the program alive itself. The wait ends once no class object can be reached.
        com::ComPtr<com::IUnknown> classObject;
        return com::FAILED(
            com::localServerClassObjectFrom(clsid, "", com::IUnknown::iid, classObject.putVoid()));
      },
      10000));
  com::CoUninitialize();
}

}  // namespace
}  // namespace websetup
