// Window messages between two processes: SendMessage round trips to a window of the peer
// process (window_peer), and posts of a burst of messages until the peer reports them all.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/registry/testing/test_home.h"
#include "platform/win/messages.h"
#include "platform/win/tests/window_peer_messages.h"

extern char** environ;

using namespace platform::win;
using namespace window_peer;

namespace {

HWND gPeer = HWND_NULL;
bool gReported = false;
WPARAM gReportCount = 0;

LRESULT BenchProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == kHello) gPeer = static_cast<HWND>(w);
  if (msg == kReportAnswer) {
    gReported = true;
    gReportCount = w;
  }
  return msg >= WM_APP ? 0 : DefWindowProc(h, msg, w, l);
}

template <class F>
bool PumpUntil(F done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    MSG m;
    while (PeekMessage(&m, HWND_NULL, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    MsgWaitForMultipleObjects(0, nullptr, 0, 20, QS_ALLINPUT);
  }
  return true;
}

// A private session folder, this thread's window and the peer process, for the whole run.
struct Peer {
  std::string home = platform::registry::testing::makeTestHome();
  HWND own = HWND_NULL;
  pid_t child = 0;
  Peer() {
    RegisterClass("WindowBench", BenchProc);
    own = CreateWindowEx("WindowBench", "bench");
    std::string prog = WINDOW_PEER, serve = "serve", hwnd = std::to_string(toLong(own));
    char* argv[] = {prog.data(), serve.data(), hwnd.data(), nullptr};
    if (posix_spawn(&child, prog.c_str(), nullptr, nullptr, argv, environ) != 0) child = 0;
    if (child) PumpUntil([] { return gPeer != HWND_NULL; });
  }
  ~Peer() {
    if (child) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }
};

Peer& peer() {
  static Peer p;
  return p;
}

void BM_SendMessageToAnotherProcess(benchmark::State& state) {
  if (peer().child == 0 || gPeer == HWND_NULL) {
    state.SkipWithError("the peer did not start");
    return;
  }
  for (auto _ : state) {
    if (SendMessage(gPeer, kTriple, 2, 0) != 7) {
      state.SkipWithError("the peer answered wrongly");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendMessageToAnotherProcess)->UseRealTime();

// 1,000 posts and the peer's report that all of them arrived.
void BM_PostABurstToAnotherProcess(benchmark::State& state) {
  if (peer().child == 0 || gPeer == HWND_NULL) {
    state.SkipWithError("the peer did not start");
    return;
  }
  // The peer counts every message of the run, over every call of this function.
  static WPARAM sent = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) PostMessage(gPeer, kNumbered, sent++, 0);
    gReported = false;
    PostMessage(gPeer, kReport, 0, 0);
    if (!PumpUntil([] { return gReported; }) || gReportCount != sent) {
      state.SkipWithError("the peer lost messages");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PostABurstToAnotherProcess)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
