// Parsing speed of the built-in grammar: sentences of the dev corpus (mixed lengths, 4 to 20
// words) per second, and a 40-word sentence with its chart's edge count and memory. The words
// are seeded from the built system dictionary; seeding is timed apart from parsing.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/parser/parser_corpus.h"
#include "engine/analysis/chart/speed_limits.h"
#include "engine/analysis/english/english_grammar.h"
#include "engine/analysis/parser/chart_parser.h"
#include "engine/analysis/parser/testing/sentence_seeding.h"
#include "engine/analysis/sentence/analysis_exceptions.h"

namespace {

// Times ParseChart on sentences that are split, and on words that are looked up, before the clock
// runs. Both benchmarks take the dictionary and corpus from Load, which also installs the grammar,
// set the translation speed from their arguments, and then in each iteration create a
// SentenceContext, seed it and parse. CorpusSentences goes round the corpus and reports rates;
// LongSentenceChart repeats one sentence and measures the chart left behind.
struct Setup {
  ej::Dictionary_EX dictionary;
  std::vector<std::vector<std::string>> sentences;
};

const Setup* Load() {
  // Runs on the first call only; a failed load is remembered too, so later benchmarks skip without
  // trying again.
  static const std::optional<Setup> setup = []() -> std::optional<Setup> {
    auto d = parser_bench::OpenSystemDictionary(QUOREL_SYSTEM_DICTIONARY);
    if (!d) {
      return std::nullopt;
    }
    Setup s{*d, {}};
    // The corpus lies outside the repository; QUOREL_DEV_CORPUS in the environment overrides
    // the configured path.
    const char* corpus = std::getenv("QUOREL_DEV_CORPUS");
    for (const auto& c : parser_bench::ReadCorpus(corpus ? corpus : QUOREL_DEV_CORPUS)) {
      s.sentences.push_back(ej::testing::SplitSentence(c.english));
    }
    if (s.sentences.empty()) {
      return std::nullopt;
    }
    ej::InstallEnglishGrammar();
    return s;
  }();
  return setup ? &*setup : nullptr;
}

// Seeds and parses one sentence; with `timeSeeding` false the seeding runs outside the timer.
std::size_t ParseOne(benchmark::State& state, const Setup& s, const std::vector<std::string>& words,
                     bool pauseSeed) {
  // ParseChart and ParsedEdgeCount take no context argument, so the sentence they work on depends
  // on this order: create the context, seed it, parse, and read the count while it still exists.
  ej::SentenceContext context{ej::DictionaryPreferenceWeights{}};
  if (pauseSeed) {
    state.PauseTiming();
  }
  ej::testing::SeedSentence(context, words, s.dictionary);
  if (pauseSeed) {
    state.ResumeTiming();
  }
  try {
    // Running into a limit is a normal end here: the time spent so far counts and the edge count
    // is still read.
    ej::ParseChart();
  } catch (const ej::HitLimitException&) {
  }
  return ej::ParsedEdgeCount();
}

void CorpusSentences(benchmark::State& state) {
  const Setup* s = Load();
  if (s == nullptr) {
    state.SkipWithError("System.VLZs is not built or the dev corpus is missing");
    return;
  }
  ej::SetTranslationSpeed(static_cast<std::uint16_t>(state.range(0)));
  std::size_t i = 0, words = 0;
  for (auto _ : state) {
    const auto& sentence = s->sentences[i++ % s->sentences.size()];
    words += sentence.size();
    benchmark::DoNotOptimize(ParseOne(state, *s, sentence, true));
  }
  state.counters["sentences/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Counts the words of the sentences really parsed, so the rate holds when the run stops partway
  // through the corpus.
  state.counters["words/s"] = benchmark::Counter(static_cast<double>(words), benchmark::Counter::kIsRate);
}
BENCHMARK(CorpusSentences)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

std::vector<std::string> LongSentence(std::size_t n) {
  const std::vector<std::string> a = ej::testing::SplitSentence(
      "My grandmother understands English and she often reads old poems in the kitchen , but the twins "
      "love chocolate and they play baseball with the students in the park on Sundays because the weather "
      "is very warm every day .");
  // Split at blanks the text gives 40 pieces, comma and period included: n = 40 takes it whole, n
  // = 20 ends at "chocolate and". The min keeps a larger n from running past the end.
  std::vector<std::string> words(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(n, a.size())));
  return words;
}

void LongSentenceChart(benchmark::State& state) {
  const Setup* s = Load();
  if (s == nullptr) {
    state.SkipWithError("System.VLZs is not built or the dev corpus is missing");
    return;
  }
  ej::SetTranslationSpeed(static_cast<std::uint16_t>(state.range(1)));
  const auto words = LongSentence(static_cast<std::size_t>(state.range(0)));
  std::size_t edges = 0, finalEdges = 0, bytes = 0;
  for (auto _ : state) {
    ej::SentenceContext context{ej::DictionaryPreferenceWeights{}};
    state.PauseTiming();
    ej::testing::SeedSentence(context, words, s->dictionary);
    state.ResumeTiming();
    try {
      ej::ParseChart();
    } catch (const ej::HitLimitException&) {
    }
    state.PauseTiming();
    edges = ej::ParsedEdgeCount();
    // Reset each time because the loop below adds to it, while the other two figures are assigned
    // afresh.
    finalEdges = 0;
    // Whole arena blocks are counted, used up or not, beside the cell structs; the loop then adds
    // each cell's feature capacity.
    bytes = context.CellCount() * sizeof(ej::ChartCell) +
            context.cellArena.BlocksInUse() * ej::ScratchArena::kBlockSize;
    for (std::size_t c = 0; c < context.CellCount(); ++c) {
      finalEdges += context.cells[c].edgeCount;
      bytes += context.cells[c].features.capacity;
    }
    state.ResumeTiming();
  }
  state.counters["words"] = static_cast<double>(words.size());
  state.counters["edges made"] = static_cast<double>(edges);
  state.counters["final edges"] = static_cast<double>(finalEdges);
  state.counters["chart KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(LongSentenceChart)
    ->Args({20, 0})
    ->Args({20, 10})
    ->Args({40, 0})
    ->Args({40, 10})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
