// The version checker: its texts over lists of every kind of entry, the worker's run, stop and
// end, the re-registration command it will run, and a collection and repair over components the
// suite's own programs registered, some of them damaged as an installer can leave them.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "shell/applet/tests/child_processes.h"
#include "shell/components/component_key.h"
#include "shell/verdeck/repair.h"
#include "shell/verdeck/version_entry.h"
#include "shell/verdeck/version_worker.h"

namespace shell::verdeck {
namespace {

namespace reg = platform::registry;
using platform::com::testing::classesKeyExists;
using platform::com::testing::readClassesValue;

std::unique_ptr<VersionEntry> Entry(std::string progId, bool found, int status, std::string title = {},
                                    std::string version = {}) {
  auto e = std::make_unique<VersionEntry>();
  e->progId = std::move(progId);
  e->found = found;
  e->status = status;
  e->title = std::move(title);
  e->version = std::move(version);
  return e;
}

TEST(VersionTexts, StatusLineAndDetailsFollowTheEntries) {
  VersionList none;
  EXPECT_EQ(ResultText(none), "インストールされているコンポーネントはありません。");
  EXPECT_EQ(DetailsText(none),
            "0 個中 0 個のコンポーネントに異常がみられます。\r\n\r\n------------------------------\r\n\r\n");

  VersionList good;
  good.push_back(Entry("A.Application", true, 0, "エー", "1, 0, 0, 1"));
  EXPECT_EQ(ResultText(good), "すべてのコンポーネントは正常にインストールされています。");

  VersionList mixed;
  mixed.push_back(Entry("A.Application", true, 0, "エー", "1, 0, 0, 1"));
  mixed.push_back(Entry("B.Version", false, 1));
  mixed.push_back(Entry("C.Version", false, 7));
  EXPECT_EQ(CountFaulty(mixed), 2);
  EXPECT_EQ(
      ResultText(mixed),
      "いくつかのコンポーネント情報が取得できません。\r\n「詳細」ボタンを押して内容を確認してください。");
  EXPECT_EQ(DetailsText(mixed),
            "3 個中 2 個のコンポーネントに異常がみられます。\r\n\r\n------------------------------\r\n\r\n"
            "A.Application\r\n    エー\r\n    1, 0, 0, 1\r\n\r\n"
            "B.Version\r\n    「エラー：正しいProgIDではありません。」\r\n\r\n"
            "C.Version\r\n    「修復：不正なコンポーネント情報は削除されました。」\r\n\r\n");
}

TEST(VersionTexts, EveryStatusHasItsText) {
  const char* const expected[] = {
      "「正常です。」",
      "「エラー：正しいProgIDではありません。」",
      "「エラー：正しいCLSIDではありません。」",
      "「エラー：コンポーネントパスの情報が取得できません。」",
      "「エラー：コンポーネントが存在しません。」",
      "「エラー：共通インターフェースの取得に失敗しました。」",
      "「エラー：不正なメソッドです。」",
      "「修復：不正なコンポーネント情報は削除されました。」",
  };
  for (int s = 0; s < 8; ++s) EXPECT_EQ(StatusText(s), expected[s]) << s;
  EXPECT_EQ(StatusText(8), "");
  EXPECT_EQ(StatusText(-1), "");
}

TEST(VersionWorkerRun, WorksEveryEntryReportsEachAndEndsOnce) {
  VersionList list;
  for (int i = 0; i < 5; ++i) list.push_back(Entry("P" + std::to_string(i), true, 0));
  std::atomic<int> worked = 0, steps = 0, ends = 0;
  std::atomic<bool> stopped = true;
  {
    VersionWorker worker(
        list, [&](VersionEntry& e) { e.title = "done", ++worked; }, [&] { ++steps; },
        [&](bool s) {
          stopped = s;
          ++ends;
        });
    worker.Start();
    while (ends == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(worked, 5);
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(stopped);
  for (const auto& e : list) EXPECT_EQ(e->title, "done");
}

TEST(VersionWorkerRun, StopEndsBeforeTheNextEntryAndAWorkerNeverStartedIsFreed) {
  VersionList list;
  for (int i = 0; i < 50; ++i) list.push_back(Entry("P" + std::to_string(i), true, 0));
  std::atomic<int> worked = 0, ends = 0;
  std::atomic<bool> stopped = false;
  VersionWorker* self = nullptr;
  {
    VersionWorker worker(
        list,
        [&](VersionEntry&) {
          if (++worked == 3) self->Stop();
        },
        [] {},
        [&](bool s) {
          stopped = s;
          ++ends;
        });
    self = &worker;
    worker.Start();
  }  // freed while (or after) it runs: it waits for its thread
  EXPECT_EQ(worked, 3);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(stopped);

  // Made and freed without a start: the thread is let go and nothing runs.
  worked = 0;
  {
    VersionWorker idle(
        list, [&](VersionEntry&) { ++worked; }, [] {}, [](bool) {});
  }
  EXPECT_EQ(worked, 0);
}

TEST(ReRegistration, RunsOnlyTheSuitesFilesWithAnArgumentVector) {
  const std::string program = ZORVGRAB;
  const std::string tool = REGSVR;
  const std::string folder = std::filesystem::path(program).parent_path().string();
  // A library of the suite (a file in the build tree with a library's name).
  const std::string library = folder + "/libverdeck-test.so";
  std::ofstream(library) << "x";
  const std::string quoted = folder + "/a\"b";
  std::ofstream(quoted) << "x";
  struct Case {
    std::string path;
    std::vector<std::string> command;
  } cases[] = {
      {program, {program, "/RegServer"}},
      {library, {tool, "/s", library}},
      {"/bin/true", {}},                  // outside the suite
      {"zorvgrab", {}},                   // not absolute
      {quoted, {}},                       // a quote would break out of a command line
      {folder + "/no-such-program", {}},  // not there
      {folder + "/x\n.so", {}},           // a control character
  };
  for (const Case& c : cases) EXPECT_EQ(ReRegistrationCommand(c.path, tool), c.command) << c.path;
  // No registration tool of the suite: a library is left alone.
  EXPECT_TRUE(ReRegistrationCommand(library, "/bin/true").empty());
  std::filesystem::remove(library);
  std::filesystem::remove(quoted);
  EXPECT_FALSE(RegistrationToolPath().empty());
}

TEST(ReRegistration, WaitsForTheExitCode) {
  EXPECT_TRUE(RunAndWait({"/bin/sh", "-c", "exit 0"}));
  EXPECT_FALSE(RunAndWait({"/bin/sh", "-c", "exit 3"}));
  EXPECT_FALSE(RunAndWait({"/no/such/program"}));
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(RunAndWait({"/bin/sleep", "10"}, 200));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

// The components the suite's programs register, collected, damaged and repaired.
class VersionCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)platform::registry::testing::kProgramHomeReady;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string desktop = platform::registry::testing::programTestHome() + "/desktop";
    std::filesystem::create_directories(desktop);
    setenv("QUOREL_VIRTUAL_DESKTOP", desktop.c_str(), 1);
    // A server that never serves the class asked for is given up on soon.
    setenv("QUOREL_LAUNCH_TIMEOUT_MS", "1500", 1);
  }
  void SetUp() override {
    ASSERT_TRUE(RunAndWait({ZORVGRAB, "/RegServer"}));
    ASSERT_TRUE(RunAndWait({SAMPLE_APPLET, "/RegServer"}));
  }
  void TearDown() override {
    RunAndWait({ZORVGRAB, "/UnregServer"});
    RunAndWait({SAMPLE_APPLET, "/UnregServer"});
    // The servers COM started end once their clients let go; one started for a class it does
    // not serve waits for clients that never come, and is ended here.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ServersStarted().empty() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (pid_t pid : ServersStarted()) kill(pid, SIGKILL);
  }

  // The children of this test that still run.
  static std::vector<pid_t> ServersStarted() { return testing::Children(); }

  static VersionEntry* Find(const VersionList& list, const std::string& progId) {
    for (const auto& e : list)
      if (e->progId == progId) return e.get();
    return nullptr;
  }
  static void CollectVersions(VersionList& list) {
    VersionWorker worker(
        list,
        [](VersionEntry& e) {
          if (!e.found) return;
          platform::com::CoInitializeEx(nullptr, platform::com::COINIT_APARTMENTTHREADED);
          GetEntryVersion(e);
          platform::com::CoUninitialize();
        },
        [] {}, [](bool) {});
    worker.Start();
  }
};

TEST_F(VersionCheck, ListsEveryComponentWithItsVersionAndRepairsTheDamagedOnes) {
  // A key left by a component whose class is gone, and a ProgID that names a class its program
  // does not serve (left by an older version of it).
  reg::HKEY key = nullptr;
  ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CLASSES_ROOT, MakeComponentKey(kMaker, "Gone.Application").c_str(),
                                &key, nullptr),
            reg::ERROR_SUCCESS);
  reg::RegCloseKey(key);
  const std::string versionClsid = readClassesValue("zorvgrab.Version\\CLSID");
  const std::string oldClsid = "{0E5B3C71-9A2D-4F60-8B1E-7C4D2A9F3E55}";
  for (const char* progIdKey : {"zorvgrab.Version\\CLSID", "zorvgrab.Version.1\\CLSID"}) {
    ASSERT_EQ(reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, progIdKey, 0, 0, &key), reg::ERROR_SUCCESS);
    ASSERT_EQ(reg::RegSetString(key, nullptr, oldClsid), reg::ERROR_SUCCESS);
    reg::RegCloseKey(key);
  }
  ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CLASSES_ROOT, ("CLSID\\" + oldClsid + "\\LocalServer32").c_str(),
                                &key, nullptr),
            reg::ERROR_SUCCESS);
  ASSERT_EQ(reg::RegSetString(key, nullptr, ZORVGRAB), reg::ERROR_SUCCESS);
  reg::RegCloseKey(key);

  VersionList list = CollectEntries();
  VersionEntry* sample = Find(list, "ZorvSample.Application");
  VersionEntry* grab = Find(list, "zorvgrab.Version");
  VersionEntry* gone = Find(list, "Gone.Application");
  ASSERT_TRUE(sample && grab && gone);
  EXPECT_EQ(gone->status, kVersionBadProgId);
  CollectVersions(list);
  EXPECT_TRUE(sample->found);
  EXPECT_EQ(sample->title, "見本アプレット");
  EXPECT_EQ(sample->version, "1, 0, 0, 7");
  EXPECT_FALSE(grab->found);
  EXPECT_EQ(grab->status, kVersionNoInterface);
  EXPECT_NE(DetailsText(list).find(
                "zorvgrab.Version\r\n    「エラー：共通インターフェースの取得に失敗しました。」"),
            std::string::npos);

  const std::string tool = RegistrationToolPath();
  EXPECT_FALSE(RepairEntry(*sample, tool));  // nothing to repair
  EXPECT_TRUE(RepairEntry(*grab, tool));     // zorvgrab registered itself again
  EXPECT_TRUE(grab->found);
  EXPECT_TRUE(grab->isNew);
  EXPECT_FALSE(grab->title.empty());
  EXPECT_EQ(readClassesValue("zorvgrab.Version.1\\CLSID"), versionClsid);
  EXPECT_TRUE(RepairEntry(*gone, tool));
  EXPECT_EQ(gone->status, kVersionKeyDeleted);
  EXPECT_FALSE(classesKeyExists(MakeComponentKey(kMaker, "Gone.Application")));
  EXPECT_EQ(CountFaulty(list), 1);  // the deleted key stays listed, faulty, until the next collection

  VersionList again = CollectEntries();
  CollectVersions(again);
  EXPECT_EQ(Find(again, "Gone.Application"), nullptr);
  EXPECT_EQ(CountFaulty(again), 0) << DetailsText(again);
}

}  // namespace
}  // namespace shell::verdeck
