// Translation speed of the whole engine in this process: English prose of manual-page style
// through the plain-text chain, the lookup over the built system dictionary, the parse, the
// ranking and the transfer, single-threaded. The counter is English words per second of CPU.
//
//   translation_bench [--benchmark_filter=...]     (a file in QUOREL_BENCH_TEXT replaces the text)
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/ej-translate/in_process_translation.h"

namespace {

const char kProse[] =
    "This manual page documents the command. The program reads the configuration file and writes the "
    "results to the log. If the input file is empty, the command prints an error message and stops. "
    "Use the option to change the default directory. The server listens on the port that you give in "
    "the settings. Before you start the server, check that no other process uses the port. Each line of "
    "the file holds one name and one value. A line that begins with a hash sign is a comment. The "
    "function returns zero when it succeeds and a negative number when it fails. You can stop the "
    "program at any time with the interrupt key. Copyright holders give permission to copy and "
    "distribute the software under the terms of the license. This software is provided without "
    "warranty of any kind.\n";

std::string Text() {
  if (const char* path = std::getenv("QUOREL_BENCH_TEXT")) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    if (!s.str().empty()) return s.str();
  }
  return kProse;
}

std::size_t Words(const std::string& text) {
  std::size_t n = 0;
  bool in = false;
  for (const unsigned char c : text) {
    const bool letter = std::isalnum(c) != 0;
    n += letter && !in ? 1 : 0;
    in = letter;
  }
  return n;
}

void BM_TranslateProse(benchmark::State& state) {
  static ej::InProcessTranslation engine(QUOREL_SYSTEM_DICTIONARY);
  const std::string text = Text();
  const std::size_t words = Words(text);
  for (auto _ : state) benchmark::DoNotOptimize(engine.Translate(text));
  state.counters["words_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(words), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TranslateProse)->Unit(benchmark::kMillisecond);

void BM_TranslateShortSentence(benchmark::State& state) {
  static ej::InProcessTranslation engine(QUOREL_SYSTEM_DICTIONARY);
  for (auto _ : state) benchmark::DoNotOptimize(engine.Translate("I drink green tea."));
}
BENCHMARK(BM_TranslateShortSentence)->Unit(benchmark::kMicrosecond);

}  // namespace
