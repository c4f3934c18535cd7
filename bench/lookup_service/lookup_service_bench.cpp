// Headword searches of the lookup service over the built system dictionary, as the dictionary
// browser runs them: a prefix ("trans*", and the same as a plain prefix), a pattern with a
// leading wildcard ("*tion", a walk of the whole index), an exact match; each with the browser's
// maximum of 100 hits, and the detail text of every hit of a search.
#include <benchmark/benchmark.h>

#include <string>

#include "lexicon/dictionary_set.h"

namespace {

using vzlexicon::DictionarySet;

bool Open() {
  static const bool opened = DictionarySet::Instance().OpenDictionaryFile(QUOREL_SYSTEM_DICTIONARY);
  return opened;
}

void Search(benchmark::State& state, const char* word, bool whole) {
  if (!Open()) {
    state.SkipWithError("System.VLZs is not built");
    return;
  }
  int hits = 0;
  for (auto _ : state) {
    hits = DictionarySet::Instance().SearchHeadwords(word, 100, whole);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["hits"] = hits;
}

void SearchWithDetails(benchmark::State& state, const char* word) {
  if (!Open()) {
    state.SkipWithError("System.VLZs is not built");
    return;
  }
  DictionarySet& set = DictionarySet::Instance();
  std::string text;
  int hits = 0;
  for (auto _ : state) {
    hits = set.SearchHeadwords(word, 100, false);
    for (int i = 0; i < hits; ++i) set.DetailOfHit(i, &text);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["hits"] = hits;
}

void BM_PrefixTransStar(benchmark::State& s) { Search(s, "trans*", false); }
void BM_PrefixTrans(benchmark::State& s) { Search(s, "trans", false); }
void BM_LeadingWildcardTion(benchmark::State& s) { Search(s, "*tion", false); }
void BM_ExactRun(benchmark::State& s) { Search(s, "run", true); }
void BM_TransStarWithDetails(benchmark::State& s) { SearchWithDetails(s, "trans*"); }
BENCHMARK(BM_PrefixTransStar);
BENCHMARK(BM_PrefixTrans);
BENCHMARK(BM_LeadingWildcardTion);
BENCHMARK(BM_ExactRun);
BENCHMARK(BM_TransStarWithDetails);

}  // namespace
