// The pop-up translator's run against the engine's own time for the same text: a text handed
// to the window (command 102, then the run driven from idle time as the program drives it) until
// its lines are in the view, and the same text translated by the engine alone, blocking. Both
// against the real vzcore in its own process, warm. Run it offscreen:
// QT_QPA_PLATFORM=offscreen bench_popup_run
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>

#include "clients/vzclient/testing/real_servers.h"
#include "clients/vzclient/velza.h"
#include "platform/com/apartment.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/ui/application.h"
#include "platform/ui/profile.h"
#include "popup/common/run_pump.h"
#include "popup/popup/main_frame.h"

namespace {

// Twenty words, one sentence; and three sentences of it.
const std::string kSentence =
    "The old man walked slowly to the small station near the river because his daughter was coming home "
    "today.";
const std::string kThree = kSentence + " " + kSentence + " " + kSentence;

struct Home {
  const std::string& dir = platform::registry::testing::programTestHome();
  bool ready = vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                      VZLEXICON_LIBRARY) &&
               vzclient::testing::RunProgram({REGSVR_PROGRAM, "/s", VTVANTEL_LIBRARY}) == 0;
};

Home& home() {
  static Home h;
  return h;
}

void BM_PopupRun(benchmark::State& state) {
  if (!home().ready) return state.SkipWithError("the servers could not be registered");
  const std::string& text = state.range(0) == 1 ? kSentence : kThree;
  platform::ui::Profile profile("bench_popup_run");
  popup::CMainFrame frame(popup::kVzpopupBuild, profile);
  if (!frame.Create()) return state.SkipWithError("no engine");
  frame.show();
  for (auto _ : state) {
    frame.Run().SetText(text);
    frame.Run().SetDirection(popup::kDirectionE2J);
    frame.OnTranslate();
    while (frame.Run().GetStatus() != popup::RunState::kIdle) {
      if (!frame.Run().Step()) popup::WaitForMessage(1);
      popup::PumpOneMessage();
    }
    if (frame.Text().Text().empty() || frame.Text().Text().rfind("###", 0) == 0)
      return state.SkipWithError("no translation");
  }
}

void BM_EngineBlocking(benchmark::State& state) {
  if (!home().ready) return state.SkipWithError("the servers could not be registered");
  const std::string& text = state.range(0) == 1 ? kSentence : kThree;
  vzclient::CVelza velza;
  velza.vzInitialize();
  for (auto _ : state)
    if (!velza.vzTranslate(text.c_str())) return state.SkipWithError("translation failed");
}

// Argument: 1 sentence, or 3.
BENCHMARK(BM_EngineBlocking)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinWarmUpTime(0.5);
BENCHMARK(BM_PopupRun)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  (void)home();
  platform::ui::Application app(argc, argv, "bench_popup_run");
  platform::com::CoInitialize(nullptr);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
