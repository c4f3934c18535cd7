// What a translated page costs a browser: a page of 2,000 English words fetched through the
// running vzwebgate program in the whole-page mode, with the engine in vzcore, timed to the
// first byte of the translated body and to its last, beside the same page passed through
// untranslated and the engine's own time for the page's text (one Translate call of the same
// text in the same engine process).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <memory>

#include "engine/server/contract/ansi_text.h"
#include "platform/com/apartment.h"
#include "platform/registry/testing/program_test_home.h"
#include "webproxy/prefs/pref_file.h"
#include "webproxy/prefs/proxy_limits.h"
#include "webproxy/tests/process_fixture.h"

namespace {

using namespace webgate::testing;
namespace com = platform::com;

constexpr const char* kSentences[] = {
    "The committee decided to open the new library in the spring. ",
    "Many students read books there after school. ",
    "This is a pen and that is a book. ",
    "The weather was fine, so we walked to the station. ",
};

// About 2,000 words in paragraphs of five sentences.
std::string PageText(int* words) {
  std::string text;
  *words = 0;
  for (int i = 0; *words < 2000; ++i) {
    if (i % 5 == 0) text += i ? "</p>\n<p>" : "<p>";
    const std::string s = kSentences[i % 4];
    text += s;
    for (char c : s) *words += c == ' ';
  }
  return "<html><head><title>Two thousand words</title></head><body>\n" + text + "</p>\n</body></html>\n";
}

struct Setup {
  Setup() {
    (void)platform::registry::testing::programTestHome();
    RunProgram(VZWEBGATE_PROGRAM, "-RegServer");
    RunProgram(VZCORE_PROGRAM, "-RegServer");
    com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED);
    ej::registerEngineInterfaces();
    SaveEnginePreferences(nullptr);
    port = FreePort();
    webgate::RARuzad2MainPrefFile prefs;
    prefs.SetDWORD(webgate::pref::kProxyBasedTranslationPort, port);
    prefs.SetDWORD(webgate::pref::kLocalOriginsOnly, 1);
    page = PageText(&words);
    origin = std::make_unique<TestOrigin>(
        [this](const std::string&) { return TestOrigin::Reply("text/html", page); });
    origin->KeepRequests(false);
    proxy = StartProgram(VZWEBGATE_PROGRAM, "-Startup");
    ok = WaitUntil([this] { return Listens(port); }, 10'000);
  }
  ~Setup() {
    kill(proxy, SIGTERM);
    WaitForExit(proxy, 10'000);
  }
  uint16_t port = 0;
  int words = 0;
  std::string page;
  std::unique_ptr<TestOrigin> origin;
  pid_t proxy = -1;
  bool ok = false;
};

// Ends with the program, and with it the proxy it started.
Setup& S() {
  static Setup s;
  return s;
}

struct Timing {
  double firstMs = 0, lastMs = 0;
  size_t bytes = 0;
};

// One request through the proxy: the time to the first byte of the body and to the end.
Timing Request(const std::string& prefix) {
  Timing t;
  const auto start = Clock::now();
  int s = ConnectLoopback(S().port);
  if (s < 0) return t;
  const std::string request = "GET http://" + prefix + "localhost:" + std::to_string(S().origin->Port()) +
                              "/page.html HTTP/1.0\r\n\r\n";
  send(s, request.data(), request.size(), MSG_NOSIGNAL);
  std::string got;
  bool bodyBegun = false;
  char block[16384];
  for (;;) {
    pollfd p{s, POLLIN, 0};
    if (poll(&p, 1, 120'000) <= 0) break;
    const ssize_t n = recv(s, block, sizeof block, 0);
    if (n <= 0) break;
    got.append(block, static_cast<size_t>(n));
    if (!bodyBegun) {
      const size_t end = got.find("\r\n\r\n");
      if (end != std::string::npos && got.size() > end + 4) {
        bodyBegun = true;
        t.firstMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      }
    }
  }
  close(s);
  t.lastMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  t.bytes = got.size();
  return t;
}

void Report(benchmark::State& state, const std::string& prefix) {
  if (!S().ok) {
    state.SkipWithError("the proxy did not start");
    return;
  }
  Request(prefix);  // the connection's engine and the dictionaries warm
  double first = 0, last = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    Timing t = Request(prefix);
    state.SetIterationTime(t.lastMs / 1000.0);
    first += t.firstMs;
    last += t.lastMs;
    bytes = t.bytes;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["first_byte_ms"] = first / n;
  state.counters["last_byte_ms"] = last / n;
  state.counters["reply_bytes"] = static_cast<double>(bytes);
  state.counters["words"] = S().words;
}

void BM_TranslatedPage(benchmark::State& state) { Report(state, "e2j--"); }
void BM_EnglishAndJapanesePage(benchmark::State& state) { Report(state, "ej--"); }
void BM_PassedThroughPage(benchmark::State& state) { Report(state, "e--"); }
BENCHMARK(BM_TranslatedPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EnglishAndJapanesePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PassedThroughPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The engine's own time for the page's text: one Translate of the same HTML in vzcore.
void BM_EngineAlone(benchmark::State& state) {
  if (!S().ok) {
    state.SkipWithError("the proxy did not start");
    return;
  }
  com::CLSID clsid{};
  com::CLSIDFromProgID(u"ZorvVzcore.TranslationEngine", &clsid);
  com::ComPtr<ej::ITranslationEngine> engine;
  if (com::createInstance(clsid, com::CLSCTX_LOCAL_SERVER, engine) != com::S_OK) {
    state.SkipWithError("no engine");
    return;
  }
  std::string text;
  for (int i = 0, words = 0; words < 2000; ++i) {
    const std::string s = kSentences[i % 4];
    text += s;
    for (char c : s) words += c == ' ';
  }
  auto once = [&] {
    com::BSTR in = ej::NewBstrOfAnsi(text);
    com::BSTR out = nullptr;
    engine->Translate(in, &out);
    com::SysFreeString(in);
    com::SysFreeString(out);
  };
  once();
  for (auto _ : state) once();
}
BENCHMARK(BM_EngineAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
