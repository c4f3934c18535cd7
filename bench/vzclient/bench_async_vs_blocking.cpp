// Sentences per second through vzcore in its own process, as an E-to-J front end translates:
// blocking (vzTranslate, the thread waits for the whole text) against asynchronous (the frame's
// background job, each sentence written into the frame's sink with its word links on the GUI
// thread while it pumps, and the texts rebuilt at the end). Each iteration translates one text
// of N different sentences; the same N sentences also go one call (one job) each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "clients/vzclient/frame_logic.h"
#include "clients/vzclient/testing/real_servers.h"
#include "clients/vzclient/velza.h"
#include "platform/com/apartment.h"
#include "platform/registry/testing/test_home.h"

namespace {

using namespace vzclient;
using namespace vzclient::testing;

const char* const kSentences[] = {
    "The cat sat on the mat.",
    "The dog ran to the park with the children.",
    "I like green tea in the morning.",
    "Please send the report to me by tomorrow.",
    "The printer switches to sleep mode when no job arrives.",
    "We visited an old temple in Kyoto last summer.",
    "Back up your files regularly.",
    "The meeting was moved to Friday afternoon.",
    "She is good at playing the piano.",
    "How long does it take to the station?",
};
constexpr int kCount = sizeof kSentences / sizeof kSentences[0];

std::string Text(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (i ? " " : "") + std::string(kSentences[i % kCount]);
  return text;
}

// A private home with the servers registered, and the thread's apartment, for the whole run.
struct Home {
  std::string dir = platform::registry::testing::makeTestHome();
  bool ready = RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY, VZLEXICON_LIBRARY);
  // Without a QApplication a failure's box goes to the standard error stream, and the
  // iteration stops with an error.
  Home() { platform::com::CoInitialize(nullptr); }
  ~Home() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

Home& home() {
  static Home h;
  return h;
}

class Frame {
 public:
  Frame() : logic_(velza_, window_) {
    window_.Attach(&logic_);
    logic_.vzInitialize();
  }
  ~Frame() { window_.Attach(nullptr); }
  bool Translate(const std::string& text) {
    const int before = window_.ends;
    logic_.vzTranslateEx(text.c_str());
    return PumpUntil([&] { return window_.ends > before; }) && logic_.Table().Sentences().size() > 0;
  }

 private:
  CVelza velza_;
  RealFrameWindow window_;
  VelzaFrameLogic logic_;
};

void BM_Blocking(benchmark::State& state) {
  if (!home().ready) return state.SkipWithError("the servers could not be registered");
  const int n = static_cast<int>(state.range(0));
  const bool oneText = state.range(1) != 0;
  CVelza velza;
  velza.vzInitialize();
  const std::string text = Text(n);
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

void BM_Asynchronous(benchmark::State& state) {
  if (!home().ready) return state.SkipWithError("the servers could not be registered");
  const int n = static_cast<int>(state.range(0));
  const bool oneText = state.range(1) != 0;
  Frame frame;
  const std::string text = Text(n);
  for (auto _ : state) {
    if (oneText) {
      if (!frame.Translate(text)) return state.SkipWithError("translation failed");
    } else {
      for (int i = 0; i < n; ++i)
        if (!frame.Translate(kSentences[i % kCount])) return state.SkipWithError("translation failed");
    }
  }
  state.counters["sentences/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

// Arguments: sentences, and 1 for one text of them all or 0 for one call each.
BENCHMARK(BM_Blocking)
    ->Args({10, 1})
    ->Args({50, 1})
    ->Args({10, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Asynchronous)
    ->Args({10, 1})
    ->Args({50, 1})
    ->Args({10, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
