// Lookup speed of a compiled dictionary of 120,000 headwords built by the writer: exact lookups
// (binary search), lookups of keys that lengthen the one before (the search cache's forward
// scan), prefix lookups, and opening (which maps the file and reads only the header).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "dictc/compiled_writer.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/model/headword_compare.h"

namespace {

// The file is written once and reopened by every benchmark; the words stay in the order they were
// generated, so a benchmark can pick keys known to be in the file.
struct Fixture {
  std::string path;
  std::vector<std::string> words;

  Fixture() {
    // The fixed seed and the plain remainders give the same words in every run, so timings of
    // different builds compare the same file.
    std::mt19937 rng(7);
    const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    dictc::LexiconSource src;
    for (int i = 0; i < 120000; ++i) {
      std::string w;
      // Lengths run from 3 to 11 letters, so the three-letter prefix that BM_PrefixLookup cuts is
      // always whole. Short words repeat by chance and nothing drops the duplicates.
      int n = 3 + static_cast<int>(rng() % 9);
      for (int k = 0; k < n; ++k) w += letters[rng() % 26];
      // From i = 10 on, each tenth word becomes an earlier word, a space and the new word. The
      // earlier one may itself be a phrase, so some keys have more than two parts.
      if (i % 10 == 0 && !words.empty()) w = words[rng() % words.size()] + " " + w;  // phrases
      words.push_back(w);
      dictc::EntrySource e{w, {}, 0};
      dictc::FinePosSource r;
      r.pos_code = 22;
      dictc::ParaphraseSource p;
      p.text = "x";
      r.paraphrases.push_back(p);
      e.records.push_back(r);
      src.entries.push_back(std::move(e));
    }
    dictc::WriteResult out = dictc::WriteCompiledDictionary(src, &ej::HeadwordCompare);
    path = "/tmp/quorel-bench-compiled.VLZs";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(out.bytes.data(), 1, out.bytes.size(), f);
    std::fclose(f);
  }
  ~Fixture() { std::remove(path.c_str()); }

  // Each call opens a descriptor of its own and hands it over, so dictionaries opened here have
  // only the path in common.
  ej::Dictionary_EX Open() const { return ej::OpenCompiledDictionary(::open(path.c_str(), O_RDONLY)); }
};

// Built at the first call and removed at exit. The benchmarks call this before their loops, which
// keeps the building of the file out of the measured time.
const Fixture& Data() {
  static Fixture f;
  return f;
}

void BM_ExactLookup(benchmark::State& state) {
  ej::Dictionary_EX d = Data().Open();
  const auto& words = Data().words;
  std::size_t i = 0;
  for (auto _ : state) {
    // 7919 is a prime that does not divide 120,000, so the steps reach every index once before any
    // comes round again. The sixteenth step, for instance, lands on 126,704 - 120,000 = 6,704.
    auto it = d.Lookup(words[(i += 7919) % words.size()]);
    benchmark::DoNotOptimize(it.AtEnd());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExactLookup);

void BM_MissingWordLookup(benchmark::State& state) {
  ej::Dictionary_EX d = Data().Open();
  const auto& words = Data().words;
  std::size_t i = 0;
  for (auto _ : state) {
    // The suffix makes a key that is almost surely absent yet shares all of a real word's letters.
    // Joining the strings is part of the measured time.
    auto it = d.Lookup(words[(i += 7919) % words.size()] + "qq");
    benchmark::DoNotOptimize(it.AtEnd());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MissingWordLookup);

// A word, then the word followed by the next word of the sentence: the second lookup starts
// from the cached place.
void BM_LengtheningLookup(benchmark::State& state) {
  ej::Dictionary_EX d = Data().Open();
  const auto& words = Data().words;
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& w = words[(i += 7919) % words.size()];
    auto a = d.Lookup(w);
    auto b = d.Lookup(w + " of");
    benchmark::DoNotOptimize(a.AtEnd() || b.AtEnd());
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_LengtheningLookup);

void BM_PrefixLookup(benchmark::State& state) {
  ej::Dictionary_EX d = Data().Open();
  const auto& words = Data().words;
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    const std::string& w = words[(i += 7919) % words.size()];
    // The walk over the matches is timed along with the search, so read the time together with
    // entries_per_lookup.
    for (auto it = d.LookupPrefix(w.substr(0, 3)); !it.AtEnd(); it.Advance()) ++found;
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations());
  state.counters["entries_per_lookup"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_PrefixLookup);

void BM_Open(benchmark::State& state) {
  // Makes the file before the loop; otherwise the first pass would include building it.
  Data();
  for (auto _ : state) {
    ej::Dictionary_EX d = Data().Open();
    benchmark::DoNotOptimize(d.KindCode());
  }
}
BENCHMARK(BM_Open);

}  // namespace
