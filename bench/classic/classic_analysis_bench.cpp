// The classic analyzer's segmentation of real Japanese text (the Japanese manual pages under
// /usr/share/man/ja, markup removed, cut into clauses at Japanese punctuation and at runs of
// ASCII) against MeCab with the same ipadic: word-boundary precision and recall of the
// analyzer's preferred path (the first alternative of every group of the lattice), taking
// MeCab's best path as the reference, and characters per second of both in the same run (the
// analyzer from the pick-up to the tree text), and per second of processor time (MeCab's counted
// from its process's usage). MeCab runs as the program "mecab" (a reference only).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/classic/manual_corpus.h"
#include "classic/analyzer/alternative_groups.h"
#include "classic/analyzer/dictionary_pickup.h"
#include "classic/analyzer/hit_connections.h"
#include "classic/analyzer/morphology_dictionary.h"
#include "classic/analyzer/segment_lattice.h"
#include "classic/analyzer/tree_file_writer.h"

namespace {

using namespace classic;
using classic::bench::CpuSeconds;
using classic::bench::RunCommand;
using classic::bench::TheManualCorpus;

MorphologyDictionary* Dictionary() {
  static std::unique_ptr<MorphologyDictionary> dictionary = [] {
    std::string error;
    auto d = MorphologyDictionary::Open(CLASSIC_DICTIONARY_DIR, &error);
    if (!d) std::fprintf(stderr, "classic dictionary: %s\n", error.c_str());
    return d;
  }();
  return dictionary.get();
}

// The segment ends of the preferred path from node s up to `end`: the first alternative of
// every group. They come in increasing order.
void PreferredEnds(const AnalysisState& state, int s, int end, std::vector<int>& ends, int depth = 0) {
  for (std::size_t steps = 0; s > 0 && static_cast<std::size_t>(s) < state.nodes.size() && depth < 100 &&
                              steps <= state.nodes.size();
       ++steps) {
    const LatticeNode& node = state.nodes[static_cast<std::size_t>(s)];
    if (node.group > 0) {
      const PhraseGroup& group = state.groups[static_cast<std::size_t>(node.group)];
      PreferredEnds(state, group.alternatives[0], group.end, ends, depth + 1);
      if (group.end >= end) return;
    } else {
      ends.push_back(node.end);
      if (node.end >= end) return;
    }
    s = node.next;
  }
}

const SentenceDefaults& Defaults() {
  static const SentenceDefaults defaults{"A", "it", "PRESENT", "PASSIVE", "GENERAL", "", ""};
  return defaults;
}

// Word ends inside the clause (the clause end is not a boundary), after the whole analysis of
// the sentence into its tree text.
std::vector<int> AnalyzerBoundaries(const std::string& clause, bool* limited) {
  // One state for every sentence, as the analyzer keeps its work areas.
  static AnalysisState state;
  state.stop = AnalysisStop::kAnalysed;
  state.limit.clear();
  state.sentence = clause;
  DictionaryPickup pickup(*Dictionary(), {});
  std::vector<int> ends;
  *limited = false;
  if (!pickup.Run(state)) {
    *limited = true;
    return ends;
  }
  HitConnections connections(*Dictionary(), state);
  connections.OrderHits();
  if (!connections.BuildNextLists()) *limited = true;
  connections.ComputeReach();
  SegmentLattice lattice(*Dictionary(), state, connections);
  AlternativeGroups groups(*Dictionary(), state, lattice);
  static TreeText tree;
  static std::string error;
  if (!lattice.Build() || !groups.Build() ||
      !TreeFileWriter(*Dictionary(), state, lattice, Defaults()).Write(&tree, &error)) {
    *limited = true;
    return ends;
  }
  if (!state.limit.empty()) *limited = true;
  benchmark::DoNotOptimize(tree.View().data());
  PreferredEnds(state, state.startNode, state.Length(), ends);
  if (!ends.empty() && ends.back() == state.Length()) ends.pop_back();
  return ends;
}

std::vector<std::set<int>> MecabBoundaries(const std::string& output) {
  std::vector<std::set<int>> all(1);
  int position = 0;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    start = end + 1;
    if (line == "EOS") {
      if (!all.back().empty()) all.back().erase(position);
      all.emplace_back();
      position = 0;
      continue;
    }
    const auto tab = line.find('\t');
    position += static_cast<int>((tab == std::string::npos ? line.size() : tab) / 2);
    all.back().insert(position);
  }
  all.pop_back();
  return all;
}

// MeCab's output for the clauses, given `copies` times over in one process so that its start
// (the dictionary mapped, the tables read) weighs little against the analysis.
std::string MecabOutput(int copies = 1) {
  std::string path = (std::filesystem::temp_directory_path() / "classic-bench-mecab-XXXXXX").string();
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return {};
  ::close(fd);
  {
    std::ofstream input(path, std::ios::binary);
    for (int i = 0; i < copies; ++i) input << TheManualCorpus().mecabInput;
  }
  std::string out = RunCommand("mecab < " + path + " 2>/dev/null");
  std::filesystem::remove(path);
  return out;
}

void BM_ClassicAnalyzer(benchmark::State& state) {
  if (!Dictionary()) {
    state.SkipWithError("the classic morphology dictionary is not built");
    return;
  }
  const bench::ManualCorpus& corpus = TheManualCorpus();
  const double before = CpuSeconds(RUSAGE_SELF);
  for (auto _ : state) {
    bool limited = false;
    for (const auto& clause : corpus.clauses) benchmark::DoNotOptimize(AnalyzerBoundaries(clause, &limited));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * corpus.clauseCharacters));
  state.counters["cpu_chars_per_second"] =
      static_cast<double>(state.iterations() * corpus.clauseCharacters) / (CpuSeconds(RUSAGE_SELF) - before);
  // The boundaries against MeCab's, once.
  const auto reference = MecabBoundaries(MecabOutput());
  if (reference.size() != corpus.clauses.size()) {
    state.counters["mecab_clauses_mismatch"] = static_cast<double>(reference.size());
    return;
  }
  double agreed = 0, ours = 0, theirs = 0, limits = 0;
  for (std::size_t i = 0; i < corpus.clauses.size(); ++i) {
    bool limited = false;
    const auto mine = AnalyzerBoundaries(corpus.clauses[i], &limited);
    limits += limited;
    for (int b : mine) agreed += reference[i].count(b);
    ours += static_cast<double>(mine.size());
    theirs += static_cast<double>(reference[i].size());
  }
  state.counters["precision"] = ours > 0 ? agreed / ours : 0;
  state.counters["recall"] = theirs > 0 ? agreed / theirs : 0;
  state.counters["clauses"] = static_cast<double>(corpus.clauses.size());
  state.counters["characters"] = static_cast<double>(corpus.clauseCharacters);
  state.counters["limited_clauses"] = limits;
}
// Real time on both sides: MeCab works in a child process.
BENCHMARK(BM_ClassicAnalyzer)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_MeCabReference(benchmark::State& state) {
  const bench::ManualCorpus& corpus = TheManualCorpus();
  const double before = CpuSeconds(RUSAGE_CHILDREN);
  constexpr int kCopies = 4;
  for (auto _ : state) benchmark::DoNotOptimize(MecabOutput(kCopies));
  const auto characters = static_cast<double>(state.iterations() * kCopies * corpus.clauseCharacters);
  state.SetItemsProcessed(static_cast<std::int64_t>(characters));
  state.counters["cpu_chars_per_second"] = characters / (CpuSeconds(RUSAGE_CHILDREN) - before);
}
BENCHMARK(BM_MeCabReference)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
