// Calls between two processes: round trips of an empty call and of a 1 MB text to the test
// server, and the cold start of vzcore (launch, registration, connection) to its first reply.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/registration.h"
#include "platform/com/tests/remote_test_objects.h"
#include "platform/registry/testing/test_home.h"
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
