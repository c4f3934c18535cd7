// Calls between two processes: round trips of an empty call and of a 1 MB text to the test
// server, the empty call beside a bare socket pair between two processes (across cores and with
// both processes on one core), and the cold start of vzcore (launch, registration, connection)
// to its first reply.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/registration.h"
#include "platform/com/tests/remote_test_objects.h"
#include "platform/registry/testing/test_home.h"
#include "platform/win/session_directory.h"
#include "shell/version/zorv_version.h"

using namespace platform::com;
using namespace remote_test;

namespace {

// One private home and session folder for the whole run, with both servers registered.
struct Home {
  std::string dir = platform::registry::testing::makeTestHome();
  Home() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    registerTestInterfaces();
    registerClass({kTestClsid, kTestProgId, std::string(kTestProgId) + ".1", "Remote test", "", true, ""},
                  REMOTE_TEST_SERVER);
    pid_t child = fork();
    if (child == 0) {
      execl(VZCORE_PROGRAM, VZCORE_PROGRAM, "-RegServer", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  ~Home() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

Home& home() {
  static Home h;
  return h;
}

void BM_RemoteEmptyCall(benchmark::State& state) {
  home();
  ComPtr<ITestServer> s;
  if (HRESULT hr = CoCreateInstance(kTestClsid, nullptr, CLSCTX_LOCAL_SERVER, ITestServer::iid, s.putVoid());
      FAILED(hr)) {
    char why[64];
    std::snprintf(why, sizeof why, "the test server did not start: 0x%08X", static_cast<unsigned>(hr));
    state.SkipWithError(why);
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(s->Nothing());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RemoteEmptyCall)->UseRealTime();

// Every thread of a process on the CPUs of `mask`; threads made later inherit it from their
// maker.
void PinProcess(pid_t pid, const cpu_set_t& mask) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(tasks.c_str());
  if (!d) return;
  while (dirent* e = readdir(d))
    if (e->d_name[0] != '.') sched_setaffinity(static_cast<pid_t>(std::atoi(e->d_name)), sizeof mask, &mask);
  closedir(d);
}

// While it lives, this process and another share one CPU, or each has every CPU it had.
class OneCore {
 public:
  OneCore(bool on, pid_t other) : on_(on), other_(other) {
    sched_getaffinity(0, sizeof all_, &all_);
    if (!on_) return;
    CPU_ZERO(&one_);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &all_)) {
        CPU_SET(cpu, &one_);
        break;
      }
    PinProcess(getpid(), one_);
    if (other_ > 0) PinProcess(other_, one_);
  }
  ~OneCore() {
    if (!on_) return;
    PinProcess(getpid(), all_);
    if (other_ > 0) PinProcess(other_, all_);
  }
  const cpu_set_t& mask() const { return on_ ? one_ : all_; }

 private:
  bool on_;
  pid_t other_;
  cpu_set_t all_{};
  cpu_set_t one_{};
};

// Round trips per second of a bare Unix socket pair between this process and a child that
// answers each 32-byte message (a call's header and a little more) with one of its own.
double BarePairRoundTrips(int64_t n, const cpu_set_t& mask) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 0;
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    sched_setaffinity(0, sizeof mask, &mask);
    char b[32];
    while (recv(fds[1], b, sizeof b, MSG_WAITALL) == static_cast<ssize_t>(sizeof b))
      if (send(fds[1], b, sizeof b, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof b)) break;
    _exit(0);
  }
  close(fds[1]);
  char b[32] = {};
  const auto start = std::chrono::steady_clock::now();
  int64_t done = 0;
  for (; done < n; ++done)
    if (send(fds[0], b, sizeof b, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof b) ||
        recv(fds[0], b, sizeof b, MSG_WAITALL) != static_cast<ssize_t>(sizeof b))
      break;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return seconds > 0 ? static_cast<double>(done) / seconds : 0;
}

// The test server's process, from its class's rendezvous entry.
pid_t TestServerPid() {
  std::ifstream f(std::getenv("QUOREL_RUNTIME_DIR") + std::string("/classes/") + CLSID(kTestClsid).str());
  std::string text;
  platform::win::ipc::ProcessKey key;
  if (!(f >> text) || !platform::win::ipc::ParseKeyText(text, &key)) return 0;
  return static_cast<pid_t>(key.pid);
}

// An empty call beside the bare pair, as many round trips of each in the same run: ours, the
// bare pair's and their ratio per second. Argument 1 puts both processes on one CPU.
void BM_RemoteEmptyCallBesideBarePair(benchmark::State& state) {
  home();
  ComPtr<ITestServer> s;
  if (FAILED(CoCreateInstance(kTestClsid, nullptr, CLSCTX_LOCAL_SERVER, ITestServer::iid, s.putVoid()))) {
    state.SkipWithError("the test server did not start");
    return;
  }
  const pid_t server = TestServerPid();
  if (server <= 0) {
    state.SkipWithError("the test server's process is not known");
    return;
  }
  OneCore pin(state.range(0) == 1, server);
  (void)s->Nothing();  // the server's threads exist and are pinned before the count
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(s->Nothing());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto n = static_cast<int64_t>(state.iterations());
  const double ours = seconds > 0 ? static_cast<double>(n) / seconds : 0;
  const double bare = BarePairRoundTrips(n, pin.mask());
  state.counters["ours_per_s"] = ours;
  state.counters["bare_per_s"] = bare;
  state.counters["ratio"] = bare > 0 ? ours / bare : 0;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RemoteEmptyCallBesideBarePair)->ArgName("one_core")->Arg(0)->Arg(1)->UseRealTime();

void BM_RemoteMegabyteText(benchmark::State& state) {
  home();
  ComPtr<ITestServer> s;
  if (HRESULT hr = CoCreateInstance(kTestClsid, nullptr, CLSCTX_LOCAL_SERVER, ITestServer::iid, s.putVoid());
      FAILED(hr)) {
    char why[64];
    std::snprintf(why, sizeof why, "the test server did not start: 0x%08X", static_cast<unsigned>(hr));
    state.SkipWithError(why);
    return;
  }
  Bstr text(std::u16string(512 * 1024, u'a'));
  for (auto _ : state) {
    Bstr back;
    benchmark::DoNotOptimize(s->Echo(text.Get(), back.Receive()));
  }
  state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(SysStringByteLen(text.Get())));
}
BENCHMARK(BM_RemoteMegabyteText)->UseRealTime();

// Waits for vzcore's class to be gone, so that the next round starts cold.
void WaitUntilGone(const CLSID& clsid) {
  for (int i = 0; i < 500; ++i) {
    bool any = false;
    for (auto& e :
         std::filesystem::directory_iterator(std::getenv("QUOREL_RUNTIME_DIR") + std::string("/classes")))
      any = any || e.path().filename().string() == clsid.str();
    if (!any) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Rounds of starting vzcore from cold to an object of it in this process, with its first call
// when askVersion is set; between rounds the server's exit is waited for, untimed.
void ColdStartRounds(benchmark::State& state, bool askVersion) {
  home();
  desc::registerInterface(shell::version::IZorvVersion::descriptor());  // links its proxy in
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(u"ZorvVzcore.Version", &clsid))) {
    state.SkipWithError("vzcore is not registered");
    return;
  }
  for (auto _ : state) {
    ComPtr<shell::version::IZorvVersion> v;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, shell::version::IZorvVersion::iid,
                                v.putVoid())) ||
        !v) {
      state.SkipWithError("vzcore did not start");
      return;
    }
    if (askVersion) {
      Bstr title, path, version;
      if (FAILED(v->GetVersion(title.Receive(), path.Receive(), version.Receive()))) {
        state.SkipWithError("vzcore did not answer");
        return;
      }
    }
    state.PauseTiming();
    v = nullptr;
    WaitUntilGone(clsid);
    state.ResumeTiming();
  }
}

// From no vzcore running to an object of it in this process: the launch, the registration, the
// connection and two calls (the class object and the instance), without any work of the object.
void BM_VzcoreColdStartToObject(benchmark::State& state) { ColdStartRounds(state, false); }
BENCHMARK(BM_VzcoreColdStartToObject)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// From no vzcore running to the answer of its first call, then its exit after the release.
void BM_VzcoreColdStartToFirstReply(benchmark::State& state) { ColdStartRounds(state, true); }
BENCHMARK(BM_VzcoreColdStartToFirstReply)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
