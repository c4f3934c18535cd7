// The program as other processes meet it: a later start hands over to the running one, and
// the registration switches write and remove the program's entries.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include "interp/common/testing/qt_app.h"
#include "interp/quickref/server_registration.h"
#include "interp/quickref/single_instance.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"

namespace quickref {
namespace {

namespace reg = platform::registry;

class InstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::registry::testing::programTestHome();
    interp::testing::TestApp();
  }

  // Runs the program to its end while this process keeps serving its own events.
  static int RunToEnd(QProcess& program, const QStringList& arguments, int timeoutMs = 20000) {
    program.start(QStringLiteral(VTQUICKREF_PATH), arguments);
    if (!program.waitForStarted(5000)) return -1;
    QElapsedTimer clock;
    clock.start();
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
  SingleInstance running(QStringLiteral("ZorvVtquickref"));
  std::string error;
  ASSERT_TRUE(running.Acquire(&error)) << error;
  int shows = 0;
  ASSERT_TRUE(running.Listen([&shows] { ++shows; }, &error)) << error;

  QProcess later;
  EXPECT_EQ(RunToEnd(later, {}), 0);
  EXPECT_EQ(shows, 1);
  // A second holder in this process is refused too: the lock is the file's, not the process's.
  SingleInstance other(QStringLiteral("ZorvVtquickref"));
  EXPECT_FALSE(other.Acquire(&error));
}

TEST_F(InstanceTest, TheRunningProgramAnswersAHandOver) {
  QProcess program;
  program.start(QStringLiteral(VTQUICKREF_PATH), {});
  ASSERT_TRUE(program.waitForStarted(5000));
  // The hand-over waits for the program to listen.
  std::string error;
  EXPECT_TRUE(SingleInstance::HandOver(QStringLiteral("ZorvVtquickref"), 10000, &error)) << error;
  program.terminate();
  program.waitForFinished(5000);
  if (program.state() != QProcess::NotRunning) program.kill();
  program.waitForFinished(2000);
  // Once it has gone, its lock is free again.
  SingleInstance next(QStringLiteral("ZorvVtquickref"));
  EXPECT_TRUE(next.Acquire(&error)) << error;
}

TEST_F(InstanceTest, HandOverRequestsAreExact) {
  EXPECT_EQ(ParseHandOver("Show\n"), HandOverRequest::kShow);
  EXPECT_EQ(ParseHandOver("Show\r\n"), HandOverRequest::kShow);
  EXPECT_EQ(ParseHandOver("show\n"), HandOverRequest::kUnknown);
  EXPECT_EQ(ParseHandOver("Show now\n"), HandOverRequest::kUnknown);
  EXPECT_EQ(ParseHandOver(QByteArray("Show\0\n", 6)), HandOverRequest::kUnknown);
  // Nobody running: a hand-over fails rather than waits for ever.
  std::string error;
  EXPECT_FALSE(SingleInstance::HandOver(QStringLiteral("ZorvNobody"), 200, &error));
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

  EXPECT_EQ(RunToEnd(program, {QStringLiteral("-UnregServer")}), 0);
  EXPECT_FALSE(KeyExists(clsid));
  EXPECT_FALSE(KeyExists("ZorvVtquickref.Application"));
  EXPECT_FALSE(KeyExists("AppID\\vtquickref.EXE"));
  EXPECT_FALSE(KeyExists(kComponentKey));
}

}  // namespace
}  // namespace quickref
