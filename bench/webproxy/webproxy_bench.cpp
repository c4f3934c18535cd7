// What the proxy costs a browser, over loopback: the time it adds to an untranslated page
// (p50 and p99 of one request through the proxy against the same request made to the origin
// directly), and the requests it relays per second for 50 browsers at once, with the failed ones
// counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/registry/testing/test_home.h"
#include "webproxy/fetch/simple_url_fetcher.h"
#include "webproxy/net/async_socket_notifier.h"
#include "webproxy/prefs/pref_file.h"
#include "webproxy/prefs/proxy_limits.h"
#include "webproxy/server/connection_registry.h"
#include "webproxy/server/proxy_server_thread.h"
#include "webproxy/tests/test_sockets.h"

namespace {

using webgate::testing::Exchange;
using webgate::testing::TestOrigin;
using Clock = std::chrono::steady_clock;

// A small page of about 4 KB, as a text/html reply.
std::string Page() {
  // The loop stops at the first length of 4000 or more: 12 characters and 77 lines of 52 make
  // 4016, and the closing tags bring the body to 4030.
  std::string body = "<HTML><BODY>";
  while (body.size() < 4000) body += "<P>The quick brown fox jumps over the lazy dog.</P>\n";
  return TestOrigin::Reply("text/html", body + "</BODY></HTML>");
}

struct Setup {
  Setup() {
    home = platform::registry::testing::makeTestHome();
    proxyPort = webgate::testing::FreePort();
    webgate::RARuzad2MainPrefFile prefs;
    // The port and the limit to local origins are saved before the server thread is made.
    prefs.SetDWORD(webgate::pref::kProxyBasedTranslationPort, proxyPort);
    prefs.SetDWORD(webgate::pref::kLocalOriginsOnly, 1);
    // The page is built once and captured, so the origin spends no time composing it for each
    // request.
    origin = std::make_unique<TestOrigin>([page = Page()](const std::string&) { return page; });
    origin->KeepRequests(false);
    maker = std::make_unique<webgate::NotifierMaker>();
    server = std::make_unique<webgate::ProxyServerThread>(*maker);
    ok = server->WaitUntilStarted() == 0;
    url = "http://127.0.0.1:" + std::to_string(origin->Port()) + "/page.html";
  }
  ~Setup() {
    // The order matters: the server goes first, then the live connections and the fetch threads
    // are waited for, and only then are the notifier maker and the origin they may use destroyed.
    // The home folder is removed last.
    server.reset();
    webgate::ConnectionRegistry::Live().ShutdownAll(5'000);
    webgate::WaitForFetchThreads(5'000);
    maker.reset();
    origin.reset();
    std::filesystem::remove_all(home);
  }
  std::string home, url;
  uint16_t proxyPort = 0;
  bool ok = false;
  std::unique_ptr<TestOrigin> origin;
  std::unique_ptr<webgate::NotifierMaker> maker;
  std::unique_ptr<webgate::ProxyServerThread> server;
};

Setup& TheSetup() {
  // Initialisation of a local static is thread-safe, so the fifty threads can all call this and
  // still share one proxy.
  static Setup s;
  return s;
}

bool Complete(const std::string& reply) {
  // Both ends are checked, so an error status or a page cut short counts as failed. Page must
  // therefore end with the same closing tag.
  return reply.starts_with("HTTP/1.0 200 OK") && reply.ends_with("</HTML>");
}

void Latencies(benchmark::State& state, bool throughProxy) {
  Setup& s = TheSetup();
  if (!s.ok) {
    state.SkipWithError("the proxy did not start");
    return;
  }
  const uint16_t port = throughProxy ? s.proxyPort : s.origin->Port();
  // A proxy is asked for the absolute URL, the origin for the path alone.
  const std::string request =
      (throughProxy ? "GET " + s.url : std::string("GET /page.html")) + " HTTP/1.0\r\n\r\n";
  std::vector<double> micros;
  int failed = 0;
  for (auto _ : state) {
    auto begun = Clock::now();
    std::string reply = Exchange(port, request);
    // Failed exchanges are timed too, so they are part of the percentiles as well as of the error
    // count.
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begun).count());
    if (!Complete(reply)) ++failed;
  }
  std::sort(micros.begin(), micros.end());
  // Indexes into the sorted times: with 2000 samples, p50 is element 1000 and p99 element 1980. At
  // least one sample is needed, which the fixed iteration count ensures.
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["errors"] = failed;
}

void BM_PageFromTheOrigin(benchmark::State& state) { Latencies(state, false); }
void BM_PageThroughTheProxy(benchmark::State& state) { Latencies(state, true); }
BENCHMARK(BM_PageFromTheOrigin)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_PageThroughTheProxy)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Shared by all the benchmark's threads, hence atomic.
std::atomic<int> concurrentErrors{0};

// Each of the threads is one browser making requests one after another.
void BM_FiftyBrowsersAtOnce(benchmark::State& state) {
  Setup& s = TheSetup();
  if (!s.ok) {
    state.SkipWithError("the proxy did not start");
    return;
  }
  // The threads wait for one another on entering the loop, so this reset comes before any of them
  // counts an error.
  if (state.thread_index() == 0) concurrentErrors = 0;
  const std::string request = "GET " + s.url + " HTTP/1.0\r\n\r\n";
  for (auto _ : state)
    if (!Complete(Exchange(s.proxyPort, request))) ++concurrentErrors;
  state.SetItemsProcessed(state.iterations());
  // Counters are summed over the threads. The total is already shared, so one thread reports it,
  // or it would appear fifty times too large.
  if (state.thread_index() == 0) state.counters["errors"] = benchmark::Counter(concurrentErrors.load());
}
BENCHMARK(BM_FiftyBrowsersAtOnce)->Threads(50)->UseRealTime()->MinTime(5.0)->Unit(benchmark::kMicrosecond);

}  // namespace
