// vzcore as its clients meet it over years of use: text they do not control, a server that runs
// all day, and the libraries that reach it from a process of their own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/server/contract/engine_classes.h"
#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/remote_objects.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/win/session_directory.h"

namespace {

using namespace platform::com;
using namespace ej;
namespace ipc = platform::win::ipc;

int RunProgram(const std::vector<std::string>& argv, std::string* out = nullptr) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(pipeFds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The running vzcore, found by its class's rendezvous entry.
ipc::ProcessKey ServerOf(const CLSID& clsid) {
  std::ifstream f(std::getenv("QUOREL_RUNTIME_DIR") + std::string("/classes/") + clsid.str());
  std::string text;
  ipc::ProcessKey key;
  if (!(f >> text) || !ipc::ParseKeyText(text, &key) || !ipc::IsAlive(key)) return {};
  return key;
}

// Anonymous memory of a process, in kilobytes.
long AnonymousKb(uint32_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("Anonymous:", 0) == 0) return std::strtol(line.c_str() + 10, nullptr, 10);
  return -1;
}

class VzcoreFaults : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)platform::registry::testing::programTestHome();
    ASSERT_EQ(RunProgram({VZCORE_PROGRAM, "-RegServer"}), 0);
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    registerEngineInterfaces();
    ASSERT_EQ(CLSIDFromProgID(u"ZorvVzcore.TranslationEngine", &clsid), S_OK);
    engine = new ComPtr<ITranslationEngine>;
    ASSERT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, ITranslationEngine::iid, engine->putVoid()),
        S_OK);
  }
  static void TearDownTestSuite() {
    delete engine;
    engine = nullptr;
    CoUninitialize();
  }
  void SetUp() override { ASSERT_TRUE(engine && *engine); }
  static ITranslationEngine* Engine() { return engine->get(); }

  static CLSID clsid;
  static ComPtr<ITranslationEngine>* engine;
};

CLSID VzcoreFaults::clsid{};
ComPtr<ITranslationEngine>* VzcoreFaults::engine = nullptr;

// A sentence whose analysis goes deep (a long run of nested brackets) once overflowed the job's
// stack and killed the server for every client.
TEST_F(VzcoreFaults, DeeplyNestedTextIsTranslatedOrRefusedAndTheServerLives) {
  const ipc::ProcessKey before = ServerOf(clsid);
  ASSERT_NE(before.pid, 0u);
  // 3,000 deep once kept the job parsing for minutes: such a sentence is refused as too long.
  for (const std::size_t depth : {500, 3000}) {
    const std::u16string nested = std::u16string(depth, u'(') + u"a" + std::u16string(depth, u')');
    Bstr out;
    HRESULT hr = Engine()->Translate(Bstr(nested).Get(), out.Receive());
    EXPECT_TRUE(hr == S_OK || hr == E_FAIL) << depth << " " << std::hex << hr;  // never a dead server
  }
  Bstr plain;
  ASSERT_EQ(Engine()->Translate(Bstr(u"The cat sat on the mat.").Get(), plain.Receive()), S_OK);
  EXPECT_GT(SysStringLen(plain.Get()), 0u);
  EXPECT_EQ(ServerOf(clsid), before);
}

// A FIFO (or any file that is no regular file) named as a dictionary once held the job's thread
// in open(2) for good; it is refused like a missing dictionary.
TEST_F(VzcoreFaults, AFifoNamedAsADictionaryFailsTheJobAtOnce) {
  char folder[] = "/tmp/quorel-fifo-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string fifo = std::string(folder) + "/System.VLZs";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ComPtr<ITranslationEngine> own;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, ITranslationEngine::iid, own.putVoid()),
            S_OK);
  ComPtr<IUnknown> prefs;
  ASSERT_EQ(own->GetDefaultPreferences(prefs.put()), S_OK);
  auto p = prefs.as<ITranslationPreferences>();
  ASSERT_TRUE(p);
  ASSERT_EQ(p->SetPreference(Bstr(u"Dictionary_0").Get(), Bstr::FromUtf8("file:///" + fifo).Get()), S_OK);
  ASSERT_EQ(p->SetPreference(Bstr(u"Dictionary_1").Get(), Bstr(u"").Get()), S_OK);
  ASSERT_EQ(own->SetPreferences(prefs.get()), S_OK);
  const auto start = std::chrono::steady_clock::now();
  Bstr out;
  EXPECT_EQ(own->Translate(Bstr(u"Hello.").Get(), out.Receive()), E_FAIL);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  Bstr plain;
  EXPECT_EQ(Engine()->Translate(Bstr(u"The cat sat on the mat.").Get(), plain.Receive()), S_OK);
  unlink(fifo.c_str());
  rmdir(folder);
}

// Any process may make a progress object in vzcore and name a wait handle to it. The numbers of
// other clients' blocking translations were once 1, 2, 3...: naming them ended those
// translations' waits early, with part of their text.
TEST_F(VzcoreFaults, APeerCannotEndAnotherClientsTranslation) {
  std::u16string text;
  for (int i = 0; i < 60; ++i) text += u"The old man walked slowly to the station in the rain. ";
  Bstr expected;
  ASSERT_EQ(Engine()->Translate(Bstr(text).Get(), expected.Receive()), S_OK);
  // The progress class is not in the registry, but the server gives its class object to any
  // peer that asks.
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(remoteClassObject(ServerOf(clsid), CLSID_TranslationEngineProgress, IClassFactory::iid,
                              factory.putVoid()),
            S_OK);
  ComPtr<IXlateProgressHelper> helper;
  ASSERT_EQ(factory->CreateInstance(nullptr, IXlateProgressHelper::iid, helper.putVoid()), S_OK);
  auto done = helper.as<ISimpleTranslationProgress>();
  ASSERT_TRUE(done);
  std::atomic<bool> finished{false};
  Bstr got;
  HRESULT hr = E_UNEXPECTED;
  std::thread victim([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    hr = Engine()->Translate(Bstr(text).Get(), got.Receive());
    finished = true;
    CoUninitialize();
  });
  int accepted = 0;
  // Over and over the numbers a sequence would have given by now.
  for (int i = 0; !finished && i < 100000; ++i) {
    ASSERT_EQ(helper->SpecifyWaitHandle(static_cast<UINT>(1 + i % 256)), S_OK);
    if (done->Done(1) != E_INVALIDARG) ++accepted;
  }
  victim.join();
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(hr, S_OK);
  EXPECT_TRUE(std::u16string(got.Get(), SysStringLen(got.Get())) ==
              std::u16string(expected.Get(), SysStringLen(expected.Get())))
      << SysStringLen(got.Get()) << " characters, not " << SysStringLen(expected.Get());
}

// Every job runs on a worker thread of its own; what a job's thread takes must serve the next.
// The heap takes a step of some 500 KB now and then (when the scheduling overlaps two jobs'
// threads) and is otherwise flat to within about 100 bytes a job: growth per job grows in every
// stretch of jobs, a step in one. So the test fails only when both of two stretches of 500 jobs
// after a warm-up grow by more than 2.5%, or the whole by more than 10%.
TEST_F(VzcoreFaults, MemoryStaysFlatOverAThousandJobs) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine";
#endif
  const ipc::ProcessKey server = ServerOf(clsid);
  ASSERT_NE(server.pid, 0u);
  auto jobs = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Bstr out;
      ASSERT_EQ(Engine()->Translate(Bstr(u"The cat sat on the mat.").Get(), out.Receive()), S_OK);
    }
  };
  jobs(500);
  const long warm = AnonymousKb(server.pid);
  jobs(500);
  const long middle = AnonymousKb(server.pid);
  jobs(500);
  const long after = AnonymousKb(server.pid);
  ASSERT_GT(warm, 0);
  const std::string figures = std::to_string(warm) + " KB after 500 jobs, " + std::to_string(middle) +
                              " after 1,000, " + std::to_string(after) + " after 1,500";
  EXPECT_LE(std::min(middle - warm, after - middle), warm / 40) << figures;
  EXPECT_LE(after, warm + warm / 10) << figures;
}

// The settings and lookup libraries run in their client's process and reach vzcore in its own:
// a client that knows nothing of the engine's interfaces (the automation client) must get
// answers through them.
TEST_F(VzcoreFaults, SettingsAndLookupAnswerAClientInAnotherProcess) {
  ASSERT_EQ(RunProgram({REGSVR_PROGRAM, VZSETTINGS_LIBRARY}), 0);
  ASSERT_EQ(RunProgram({REGSVR_PROGRAM, VZLEXICON_LIBRARY}), 0);
  struct Case {
    std::vector<std::string> args;
    std::string answer;
  };
  const Case cases[] = {
      // The engine's default politeness, Desu.
      {{"-get", "ZorvVzsettings.Properties", "Politeness"}, "1001\n"},
      // The default user and system dictionaries beside vzcore.
      {{"ZorvVzlexicon.TranslationDictionaries", "OpenDictionaries"}, "2\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv{AUTOCLIENT_PROGRAM};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string out;
    EXPECT_EQ(RunProgram(argv, &out), 0) << c.args[c.args.size() - 2] << ": " << out;
    EXPECT_EQ(out, c.answer) << c.args[c.args.size() - 2];
  }
}

}  // namespace
