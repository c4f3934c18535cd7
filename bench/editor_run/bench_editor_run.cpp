// The E-to-J editor's translation run against the engine's own time for the same sentences:
// the run (one asynchronous job a sentence, each result put in the text as a pair, the next
// sentence asked for at the loop's idle turn) over N sentences, one a line; the engine alone,
// blocking, over the same N sentences as one text and one call each. Run it offscreen:
// QT_QPA_PLATFORM=offscreen bench_editor_run
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "bench/editor_run/editor_run_loop.h"
#include "clients/vzclient/testing/real_servers.h"
#include "clients/vzclient/velza.h"
#include "editor/ej/ej_editor_view.h"
#include "editor/ej/ej_frame.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/ui/application.h"

namespace {

const char* const kSentences[] = {
    "The cat sat on the mat.",
    "The dog ran to the park with the children.",
    "I like green tea in the morning.",
    "Please send the report to me by tomorrow.",
    "We visited an old temple in Kyoto last summer.",
};
constexpr int kCount = sizeof kSentences / sizeof kSentences[0];

std::string Lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::string(kSentences[i % kCount]) + "\r\n";
  return text;
}

struct Home {
  const std::string& dir = platform::registry::testing::programTestHome();
  bool ready = vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                      VZLEXICON_LIBRARY);
};

Home& home() {
  static Home h;
  return h;
}

void BM_EditorRun(benchmark::State& state) {
  if (!home().ready) return state.SkipWithError("the servers could not be registered");
  const int n = static_cast<int>(state.range(0));
  editor::CEJFrame frame;
  auto* view = new editor::CEJEditorView;
  frame.setCentralWidget(view);
  frame.show();
  if (!frame.Create()) return state.SkipWithError("no engine");
  const std::string text = Lines(n);
  TimeEditorRuns(state, frame, view, text);
  state.counters["sentences/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EngineBlocking(benchmark::State& state) {
  if (!home().ready) return state.SkipWithError("the servers could not be registered");
  const int n = static_cast<int>(state.range(0));
  const bool oneText = state.range(1) != 0;
  vzclient::CVelza velza;
  velza.vzInitialize();
  const std::string text = Lines(n);
  for (auto _ : state) {
    if (oneText) {
      if (!velza.vzTranslate(text.c_str())) return state.SkipWithError("translation failed");
    } else {
      for (int i = 0; i < n; ++i)
        if (!velza.vzTranslate(kSentences[i % kCount])) return state.SkipWithError("translation failed");
    }
  }
  state.counters["sentences/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_EditorRun)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Arguments: sentences, and 1 for one text of them all or 0 for one call each.
BENCHMARK(BM_EngineBlocking)
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  (void)home();
  platform::ui::Application app(argc, argv, "bench_editor_run");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
