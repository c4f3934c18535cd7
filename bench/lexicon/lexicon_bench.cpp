// Exact lookups in the built system dictionary: every headword in turn, in index order and in a
// shuffled order (the cached search start helps the first), and words it does not have.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/dictionary/compiled/compiled_dictionary.h"

namespace {

// Reads the headword list out of the dictionary once and lets three benchmarks look those words up
// again, one per iteration. The BM_ functions only pick the flags; Lookups makes its own key list
// from the shared one, changes it before the timer starts and then walks it round and round. A
// dictionary that cannot be opened becomes a null pointer from Load, and the benchmark is skipped.
struct Loaded {
  ej::Dictionary_EX dictionary;
  std::vector<std::string> headwords;
};

const Loaded* Load() {
  static const std::optional<Loaded> loaded = []() -> std::optional<Loaded> {
    int fd = open(QUOREL_SYSTEM_DICTIONARY, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Loaded l{ej::OpenCompiledDictionary(fd), {}};
    for (auto it = l.dictionary.Begin(); !it.AtEnd(); it.Advance())
      l.headwords.push_back(it.Current().Headword());
    return l;
  }();
  return loaded ? &*loaded : nullptr;
}

void Lookups(benchmark::State& state, bool shuffled, bool missing) {
  const Loaded* l = Load();
  if (l == nullptr) {
    state.SkipWithError("System.VLZs is not built");
    return;
  }
  std::vector<std::string> keys = l->headwords;
  // The fixed seed gives the same shuffled order in each run, so timings can be compared.
  if (shuffled) std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
  if (missing)
    for (auto& k : keys) k += "qx";
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    auto e = l->dictionary.Lookup(keys[i]);
    found += e.AtEnd() ? 0 : 1;
    benchmark::DoNotOptimize(found);
    // Wraps to the first key, so there may be more iterations than headwords.
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.counters["headwords"] = static_cast<double>(l->headwords.size());
}

void BM_LookupInIndexOrder(benchmark::State& s) { Lookups(s, false, false); }
void BM_LookupShuffled(benchmark::State& s) { Lookups(s, true, false); }
void BM_LookupMissing(benchmark::State& s) { Lookups(s, true, true); }
BENCHMARK(BM_LookupInIndexOrder);
BENCHMARK(BM_LookupShuffled);
BENCHMARK(BM_LookupMissing);

}  // namespace
