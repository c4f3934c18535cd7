// The whole classic translator over the same manual pages, line by line as a user hands them
// over: split into sentences, each analysed into its tree file, the tree read and the grammar
// run, the English built. Characters of the lines per second of processor time, beside the
// analyzer's and MeCab's of the same run, and the share of sentences that came out as English
// rather than as one of the driver's messages.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/classic/manual_corpus.h"
#include "tools/je-classic-translate/classic_je_translator.h"

namespace {

class Clock : public classic::DriverHost {
 public:
  std::uint32_t NowMilliseconds() override {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }
};

void BM_ClassicTranslator(benchmark::State& state) {
  const std::string dir = CLASSIC_DICTIONARY_DIR;
  if (!std::filesystem::exists(dir + "GROM.ROM") || !std::filesystem::exists(dir + "moadict.dat")) {
    state.SkipWithError("the dictionary folder is not built");
    return;
  }
  const classic::bench::ManualCorpus& corpus = classic::bench::TheManualCorpus();
  // A profile of its own, so that the user's settings are neither read nor changed.
  std::string home = (std::filesystem::temp_directory_path() / "classic-bench-XXXXXX").string();
  if (!::mkdtemp(home.data())) {
    state.SkipWithError("no profile folder");
    return;
  }
  ::setenv("QUOREL_HOME", home.c_str(), 1);
  {
    classic::EngineProfile profile;
    profile.Set("DICP", "dir", dir);
    Clock clock;
    classic::ClassicJeTranslator translator(profile, clock);
    std::string error;
    if (!translator.Init(&error)) {
      state.SkipWithError(error.c_str());
    } else {
      std::size_t english = 0, sentences = 0;
      const double before = classic::bench::CpuSeconds(RUSAGE_SELF);
      const double systemBefore = classic::bench::SystemSeconds(RUSAGE_SELF);
      for (auto _ : state) {
        for (const std::string& line : corpus.lines) {
          for (const auto& s : translator.TranslateText(line)) {
            ++sentences;
            english += s.translation.flag == 0;
          }
        }
      }
      const auto characters = static_cast<double>(state.iterations() * corpus.lineCharacters);
      state.SetItemsProcessed(static_cast<std::int64_t>(characters));
      state.counters["cpu_chars_per_second"] =
          characters / (classic::bench::CpuSeconds(RUSAGE_SELF) - before);
      // The share of the processor time spent in the kernel: the tree file's writing and reading.
      state.counters["system_share"] = (classic::bench::SystemSeconds(RUSAGE_SELF) - systemBefore) /
                                       (classic::bench::CpuSeconds(RUSAGE_SELF) - before);
      state.counters["characters"] = static_cast<double>(corpus.lineCharacters);
      state.counters["lines"] = static_cast<double>(corpus.lines.size());
      state.counters["english_share"] =
          sentences ? static_cast<double>(english) / static_cast<double>(sentences) : 0;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
}
BENCHMARK(BM_ClassicTranslator)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
