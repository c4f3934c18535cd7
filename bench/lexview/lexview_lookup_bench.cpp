// The browser's E-to-J lookup of a typed prefix over the whole system dictionary (and the user
// dictionary beside it), through vzclient and the lookup service vzlexicon as the browser runs
// them: the hit list's lookup (the prefix search, each hit's dictionary and the rows) and then
// the detail text of the first row, which the browser shows at once. MaxCount is the browser's
// default of 40; the "all" cases ask for every headword with the prefix.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "clients/vzclient/testing/real_servers.h"
#include "lexview/ej_dictionary.h"
#include "lexview/hit_list.h"
#include "platform/com/apartment.h"
#include "platform/registry/testing/program_test_home.h"

namespace {

using namespace lexview;

struct Home {
  const std::string& dir = platform::registry::testing::programTestHome();
  bool ready = vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                      VZLEXICON_LIBRARY);
  Home() { platform::com::CoInitialize(nullptr); }
};

Home& home() {
  static Home h;
  return h;
}

class Host final : public HitListHost {
 public:
  void PostDetail(DetailKind kind, int row) override {
    postedKind = kind;
    postedRow = row;
  }
  bool HasDetailPane() const override { return true; }
  void SetDetailText(const std::string& text) override { detail = text; }
  int MaxCount() const override { return maxCount; }
  DetailKind postedKind = DetailKind::kEtoJ;
  int postedRow = -1;
  std::string detail;
  int maxCount = 40;
};

CEJDictionary& Dictionary() {
  static CEJDictionary* d = [] {
    auto* dictionary = new CEJDictionary;
    dictionary->Initialize();
    return dictionary;
  }();
  return *d;
}

const char* const kPrefixes[] = {"a", "s", "con", "tr", "transl", "translation", "run", "qu", "zz"};

void BM_PrefixLookup(benchmark::State& state, int maxCount) {
  if (!home().ready) {
    state.SkipWithError("the servers could not be registered");
    return;
  }
  CEJDictionary& dictionary = Dictionary();
  if (!dictionary.HasDictionary()) {
    state.SkipWithError("no E-to-J dictionaries");
    return;
  }
  Host host;
  host.maxCount = maxCount;
  HitList list(host);
  list.SetDictionaries(&dictionary, nullptr);
  const char* prefix = kPrefixes[state.range(0)];
  size_t rows = 0;
  for (auto _ : state) {
    list.Lookup(prefix);
    if (host.postedRow >= 0) list.ShowDetail(host.postedKind, host.postedRow);
    rows = list.Rows().size();
    benchmark::DoNotOptimize(host.detail.data());
  }
  state.SetLabel(std::string(prefix) + ": " + std::to_string(rows) + " rows");
}

void BM_PrefixLookup40(benchmark::State& state) { BM_PrefixLookup(state, 40); }
void BM_PrefixLookupAll(benchmark::State& state) { BM_PrefixLookup(state, 1'000'000); }

BENCHMARK(BM_PrefixLookup40)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixLookupAll)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

}  // namespace
