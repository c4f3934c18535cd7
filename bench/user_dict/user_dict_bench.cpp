// Lookups in a user dictionary of 10,000 entries, as the engine makes them (read-only handle,
// a read lock per lookup), and the cost of the first read lock that loads the key index.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/dictionary/user/user_dictionary.h"

namespace {

constexpr int kEntries = 10000;

std::string Word(int i) {
  // Distinct headwords spread over many keys, some of two words.
  std::string w = "w" + std::to_string(i * 7919 % 100003);
  if (i % 5 == 0) {
    w += " off";
  }
  return w;
}

const std::string& DictionaryPath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/ud-bench-XXXXXX";
    const int fd = mkstemp(pattern);
    platform::files::BufferedFile stream(fd, true);
    ej::ud_t ud(stream);
    ud.AddReadLock();
    ud.AddWriteLock();
    for (int i = 0; i < kEntries; ++i) {
      ej::udrec_t r;
      r.text = {Word(i), "N_SING", "inu", "", "N", ""};
      ud.AddRecord(r, false);
    }
    ud.DropWriteLock();
    ud.DropReadLock();
    return std::string(pattern);
  }();
  return path;
}

ej::Dictionary_EX OpenEngineView() {
  return ej::OpenUserDictionary(::open(DictionaryPath().c_str(), O_RDONLY | O_CLOEXEC), false);
}

void BM_LookupKnownWord(benchmark::State& state) {
  ej::Dictionary_EX d = OpenEngineView();
  int i = 0;
  for (auto _ : state) {
    auto entries = d.Lookup(Word(i++ % kEntries));
    benchmark::DoNotOptimize(entries.AtEnd());
  }
}
BENCHMARK(BM_LookupKnownWord);

void BM_LookupUnknownWord(benchmark::State& state) {
  ej::Dictionary_EX d = OpenEngineView();
  int i = 0;
  for (auto _ : state) {
    auto entries = d.Lookup("zz" + std::to_string(i++));
    benchmark::DoNotOptimize(entries.AtEnd());
  }
}
BENCHMARK(BM_LookupUnknownWord);

void BM_LookupAndReadReadings(benchmark::State& state) {
  ej::Dictionary_EX d = OpenEngineView();
  int i = 0;
  for (auto _ : state) {
    auto entries = d.Lookup(Word(i++ % kEntries));
    for (; !entries.AtEnd(); entries.Advance()) {
      for (auto r = entries.Current().FinePOSes(); !r.AtEnd(); r.Advance()) {
        benchmark::DoNotOptimize(r.Current().Position());
      }
    }
  }
}
BENCHMARK(BM_LookupAndReadReadings);

// Opening and the first lookup: the header, the bitmap and the whole key index are read.
void BM_OpenAndFirstLookup(benchmark::State& state) {
  for (auto _ : state) {
    ej::Dictionary_EX d = OpenEngineView();
    benchmark::DoNotOptimize(d.Lookup(Word(1)).AtEnd());
  }
}
BENCHMARK(BM_OpenAndFirstLookup)->Unit(benchmark::kMillisecond);

}  // namespace
