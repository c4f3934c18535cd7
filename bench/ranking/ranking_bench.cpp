// The ranking's time per sentence of the dev corpus, the lookup and parse before it not counted.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ranking/ranked_sentence.h"
#include "engine/analysis/ranking/parse_ranking.h"
#include "engine/core/translation_core_lock.h"
#include "engine/lookup/corpus/development_sentences.h"

namespace {

std::vector<std::string> DevSentences() {
  std::ifstream in(QUOREL_DEV_CORPUS);
  return ej::prose::DevelopmentSentences(in);
}

void BM_RankDevSentence(benchmark::State& state) {
  // Declared first and so released last: the runner is both built and destroyed while the guard is
  // held.
  ej::TranslationCoreGuard guard;
  ej::ranking_bench::SentenceRunner runner(QUOREL_SYSTEM_DICTIONARY);
  const std::vector<std::string> sentences = DevSentences();
  // The check for an empty corpus also protects the modulo below from a division by zero.
  if (!runner.IsOpen() || sentences.empty()) {
    state.SkipWithError("no system dictionary or dev corpus");
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Wraps round the corpus, so with 100 sentences pass 100 takes sentence 0 again.
    const bool parsed = runner.Prepare(sentences[i++ % sentences.size()]);
    state.ResumeTiming();
    // A sentence whose parse hit a limit has no parse to rank; its iteration still counts as an
    // item.
    if (parsed) ej::RankChart();
    state.PauseTiming();
    runner.Finish();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_RankDevSentence)->Unit(benchmark::kMicrosecond);

}  // namespace
