// The program as other processes meet it: a later start hands over to the running one, and
// the registration switches write and remove the program's entries.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <filesystem>
#include <string>

#include "interp/quickref/server_registration.h"
#include "interp/quickref/single_instance.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"

namespace quickref {
namespace {

namespace reg = platform::registry;

// Fixture for tests that work across processes. RunToEnd starts the program and gives its exit
// code, while KeyExists and Value read the registry from this process to see what the program left
// there.
class InstanceTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::registry::testing::programTestHome(); }

  // Runs the program to its end while this process keeps serving its own events.
  static int RunToEnd(QProcess& program, const QStringList& arguments, int timeoutMs = 20000) {
    program.start(QStringLiteral(VTQUICKREF_PATH), arguments);
    // Negative results are the helper's own: -1 when the program did not start within 5 s, -2 when
    // it was killed after timeoutMs, -3 when it crashed. A test that expects 0 then shows which of
    // them happened.
    if (!program.waitForStarted(5000)) return -1;
    QElapsedTimer clock;
    clock.start();
    // The wait is cut into slices of about 20 ms with events processed in between. One long
    // waitForFinished would leave this process deaf to a hand-over from the program it waits for.
    while (program.state() != QProcess::NotRunning && clock.elapsed() < timeoutMs) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      program.waitForFinished(20);
    }
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(2000);
      return -2;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -3;
  }

  static bool KeyExists(const std::string& path) {
    reg::HKEY key = nullptr;
    // An open that fails for whatever reason counts as a missing key, and there is then no handle
    // to close.
    if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, path.c_str(), 0, 0, &key) != reg::ERROR_SUCCESS)
      return false;
    reg::RegCloseKey(key);
    return true;
  }

  static std::string Value(const std::string& path, const char* name) {
    reg::HKEY key = nullptr;
    if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, path.c_str(), 0, 0, &key) != reg::ERROR_SUCCESS)
      return "<none>";
    std::string text;
    if (reg::RegGetString(key, name, &text) != reg::ERROR_SUCCESS) text = "<none>";
    reg::RegCloseKey(key);
    return text;
  }
};

TEST_F(InstanceTest, ALaterStartHandsOverToTheRunningOneAndEnds) {
  SingleInstance running("ZorvVtquickref");
  ASSERT_TRUE(running.Acquire());
  int shows = 0;
  // The listener has to be in place before the program starts, or the later start would find the
  // mutex taken with nobody to answer it.
  ASSERT_TRUE(running.Listen([&shows] { ++shows; }));

  QProcess later;
  // An exit code of 0 shows that the later start ended by itself; had it stayed open, RunToEnd
  // would have killed it and returned -2.
  EXPECT_EQ(RunToEnd(later, {}), 0);
  EXPECT_EQ(shows, 1);
  // A second holder in this process is refused too: the mutex is the session's, not the
  // process's.
  SingleInstance other("ZorvVtquickref");
  EXPECT_FALSE(other.Acquire());
}

TEST_F(InstanceTest, TheRunningProgramAnswersAHandOver) {
  // The roles are reversed here: the started program is the holder and this process hands over to
  // it.
  QProcess program;
  program.start(QStringLiteral(VTQUICKREF_PATH), {});
  ASSERT_TRUE(program.waitForStarted(5000));
  // The hand-over waits for the program's hand-over window.
  EXPECT_TRUE(SingleInstance::HandOver("ZorvVtquickref", 10000));
  // A polite request comes first, then a kill if the program is still there after 5 s. The last
  // wait matters because Acquire below can succeed only once the process has let go of the mutex.
  program.terminate();
  program.waitForFinished(5000);
  if (program.state() != QProcess::NotRunning) program.kill();
  program.waitForFinished(2000);
  // Once it has gone, its mutex is free again.
  SingleInstance next("ZorvVtquickref");
  EXPECT_TRUE(next.Acquire());
}

TEST_F(InstanceTest, AHandOverToNobodyFailsRatherThanWaitsForEver) {
  EXPECT_FALSE(SingleInstance::HandOver("ZorvNobody", 200));
  // A running instance of another name is not taken for it.
  SingleInstance running("ZorvSomebody");
  ASSERT_TRUE(running.Acquire());
  int shows = 0;
  ASSERT_TRUE(running.Listen([&shows] { ++shows; }));
  // The name asked for is the running one without its last letter, so a lookup that matched only
  // the beginning would be caught. The count of 1 below shows that this call did not reach the
  // listener.
  EXPECT_FALSE(SingleInstance::HandOver("ZorvSomebod", 200));
  EXPECT_TRUE(SingleInstance::HandOver("ZorvSomebody", 200));
  EXPECT_EQ(shows, 1);
}

TEST_F(InstanceTest, TheWindowFileHoldsOneHandleExactly) {
  using platform::win::HWND;
  EXPECT_EQ(SingleInstance::ParseWindowFile("4097\n"), HWND{4097});
  // The largest 32-bit value is still a handle; one more gives the null handle instead of wrapping
  // round.
  EXPECT_EQ(SingleInstance::ParseWindowFile("4294967295\n"), HWND{4294967295u});
  EXPECT_EQ(SingleInstance::ParseWindowFile("4294967296\n"), platform::win::HWND_NULL);
  // The closing newline is required, so a text cut short, such as "40" out of "4097\n", is not
  // taken for another window's handle.
  EXPECT_EQ(SingleInstance::ParseWindowFile("4097"), platform::win::HWND_NULL);
  EXPECT_EQ(SingleInstance::ParseWindowFile("\n"), platform::win::HWND_NULL);
  EXPECT_EQ(SingleInstance::ParseWindowFile("-1\n"), platform::win::HWND_NULL);
  EXPECT_EQ(SingleInstance::ParseWindowFile("12 \n"), platform::win::HWND_NULL);
  // The length is passed because the literal would otherwise end at its zero byte and test just
  // "1".
  EXPECT_EQ(SingleInstance::ParseWindowFile(std::string("1\0\n", 3)), platform::win::HWND_NULL);
  // The holder's file goes with it.
  const std::string file = SingleInstance::WindowFile("ZorvFileTest");
  ASSERT_FALSE(file.empty());
  {
    // The inner block ends the holder's life, so the file is checked once while it listens and
    // once after its destructor.
    SingleInstance running("ZorvFileTest");
    ASSERT_TRUE(running.Acquire());
    ASSERT_TRUE(running.Listen([] {}));
    EXPECT_TRUE(std::filesystem::exists(file));
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(InstanceTest, RegistrationSwitchesWriteAndRemoveTheEntries) {
  const std::string clsid = "CLSID\\" + CLSID_Tallkit.str();
  QProcess program;
  EXPECT_EQ(RunToEnd(program, {QStringLiteral("/regserver")}), 0);
  EXPECT_EQ(Value(clsid + "\\LocalServer32", ""), VTQUICKREF_PATH);
  EXPECT_EQ(Value("ZorvVtquickref.Application\\CLSID", ""), CLSID_Tallkit.str());
  EXPECT_EQ(Value("ZorvVtquickref.Application\\CurVer", ""), "ZorvVtquickref.Application.1");
  EXPECT_EQ(Value("AppID\\" + APPID_Vtquickref.str(), ""), "vtquickref");
  EXPECT_EQ(Value("AppID\\vtquickref.EXE", "AppID"), APPID_Vtquickref.str());
  EXPECT_TRUE(KeyExists(kComponentKey));

  // The switch differs from the first one in its lead character and its capitals, so both
  // spellings are covered.
  EXPECT_EQ(RunToEnd(program, {QStringLiteral("-UnregServer")}), 0);
  EXPECT_FALSE(KeyExists(clsid));
  EXPECT_FALSE(KeyExists("ZorvVtquickref.Application"));
  EXPECT_FALSE(KeyExists("AppID\\vtquickref.EXE"));
  EXPECT_FALSE(KeyExists(kComponentKey));
}

}  // namespace
}  // namespace quickref
