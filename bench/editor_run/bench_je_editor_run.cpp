// The J-to-E editor's translation run against the engine's own time for the same sentences:
// the run (one asynchronous job a sentence, each result put in the text as a pair, the next
// sentence asked for at the loop's idle turn) over N sentences, one a line; the engine alone,
// one blocking call a sentence. Run it offscreen: QT_QPA_PLATFORM=offscreen bench_je_editor_run
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/editor_run/editor_run_loop.h"
#include "clients/tzclient/tirun_translation.h"
#include "editor/je/je_editor_view.h"
#include "editor/je/je_frame.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"
#include "tzcore/testing/tzcore_test_server.h"

namespace {

const char* const kSentences[] = {
    "私は毎晩日記を書きます。", "弟はサッカーが好きだ。", "この湖はとても深い。",
    "彼は高校の先生です。",     "庭に猫がいます。",
};
constexpr int kCount = sizeof kSentences / sizeof kSentences[0];

std::string Sentence(int i) { return platform::text::Utf8ToCp932(kSentences[i % kCount]); }

std::string Lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += Sentence(i) + "\r\n";
  return text;
}

struct Home {
  const std::string& dir = platform::registry::testing::programTestHome();
  bool ready = tzcore::testing::engineDataBuilt() &&
               tzcore::testing::usePrivateDictionaries(dir + "/dictionaries") &&
               tzcore::testing::registerTzcore() &&
               platform::com::testing::runRegsvr(REGSVR_PROGRAM, TZSETTINGS_LIBRARY, false);
};

Home& home() {
  static Home h;
  return h;
}

void BM_JEEditorRun(benchmark::State& state) {
  if (!home().ready) return state.SkipWithError("the servers could not be registered");
  // A box would wait for a user who is not there: any is counted as a failure instead.
  platform::ui::ScriptedMessageBoxes boxes;
  const int n = static_cast<int>(state.range(0));
  editor::CJEFrame frame;
  auto* view = new editor::CJEEditorView;
  frame.setCentralWidget(view);
  frame.show();
  if (!frame.Create()) return state.SkipWithError("no engine");
  const std::string text = Lines(n);
  TimeEditorRuns(state, frame, view, text);
  if (!boxes.Boxes().empty()) return state.SkipWithError("the run showed a message box");
  state.counters["sentences/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_JEEngineBlocking(benchmark::State& state) {
  if (!home().ready) return state.SkipWithError("the servers could not be registered");
  const int n = static_cast<int>(state.range(0));
  tzclient::CTirunTranslation tirun;
  if (tirun.tzInitialize() == 0) return state.SkipWithError("no engine");
  std::vector<std::string> sentences;
  for (int i = 0; i < n; ++i) sentences.push_back(Sentence(i));
  for (auto _ : state) {
    for (std::string& s : sentences)
      if (!tirun.tzTranslate(s)) return state.SkipWithError("translation failed");
  }
  tirun.tzTerminate();
  state.counters["sentences/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_JEEditorRun)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JEEngineBlocking)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  (void)home();
  platform::ui::Application app(argc, argv, "bench_je_editor_run");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
