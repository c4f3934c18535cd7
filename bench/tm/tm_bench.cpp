// Match lookups per second against an archive of 10,000 sentence pairs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/dictionary/memory/qmv_archive_list.h"
#include "engine/dictionary/memory/qmv_dictionary.h"

namespace {

constexpr int kPairs = 10000;

// The number i makes each sentence unique, while subject and verb repeat every 25. For i = 7 the
// indexes are 2 and 1, giving "This machine needs item 7 of batch 7."
std::string Sentence(int i) {
  static const char* const subjects[] = {"The report", "Our team", "This machine", "The meeting", "A letter"};
  static const char* const verbs[] = {"costs", "needs", "starts at", "arrives on", "takes"};
  return std::string(subjects[i % 5]) + " " + verbs[(i / 5) % 5] + " item " + std::to_string(i) +
         " of batch " + std::to_string(i % 97) + ".";
}

// One archive for the whole run, opened as a translation job opens it.
struct Archive {
  Archive() {
    char tmpl[] = "/tmp/tm-bench-XXXXXX";
    dir = ::mkdtemp(tmpl);
    path = dir + "/bench.tma";
    std::fclose(std::fopen(path.c_str(), "wb"));
    {
      // The writing object lives only in this block and is closed before the same path is opened
      // again as a QMV_Archive.
      ej::QMV_File f(nullptr, nullptr);
      f.Open(ej::FilePath(path.c_str()), true, 0);
      for (int i = 0; i < kPairs; ++i) {
        ej::QMVMatchRecord p;
        p.source = Sentence(i);
        p.translation[0] = "\x96\xF3 " + std::to_string(i);  // 訳
        f.AddPair(p);
      }
      f.Close();
    }
    archive = std::make_unique<ej::QMV_Archive>(path.c_str(), 1000);
    archive->OpenArchive();
    // The list is a single shared instance, so it is reset before this archive is registered in
    // it.
    ej::QMVArchiveList::Instance().Reset();
    archive->Register();
  }
  ~Archive() {
    // The shared list is reset while the archive still exists, so the archive is not destroyed
    // while registered. The file goes before the directory because rmdir removes only empty
    // directories.
    ej::QMVArchiveList::Instance().Reset();
    archive.reset();
    std::remove(path.c_str());
    ::rmdir(dir.c_str());
  }
  std::string dir, path;
  std::unique_ptr<ej::QMV_Archive> archive;
};

Archive& TheArchive() {
  static Archive a;
  return a;
}

void BM_ExactMatch(benchmark::State& state) {
  // Called for its effect: the first call builds and registers the archive, outside the timed
  // loop.
  TheArchive();
  ej::QMVArchiveList& list = ej::QMVArchiveList::Instance();
  int i = 0;
  for (auto _ : state) {
    list.Collector().Clear();
    ej::QMVMatchRecord r;
    benchmark::DoNotOptimize(list.HasMatch(Sentence(i), r, ej::kKindDearu, false));
    // 7919 shares no factor with 10,000, so the steps 0, 7919, 5838, 3757 and so on reach every
    // pair once before any repeats.
    i = (i + 7919) % kPairs;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExactMatch);

void BM_MissWithVariants(benchmark::State& state) {
  TheArchive();
  ej::QMVArchiveList& list = ej::QMVArchiveList::Instance();
  int i = 0;
  for (auto _ : state) {
    list.Collector().Clear();
    ej::QMVMatchRecord r;
    // No stored sentence begins with "No such", so there is no exact match to find. The last
    // argument is true here and false in BM_ExactMatch.
    benchmark::DoNotOptimize(
        list.HasMatch("No such sentence number " + std::to_string(i), r, ej::kKindDearu, true));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MissWithVariants);

void BM_SimilarityCollection(benchmark::State& state) {
  TheArchive();
  ej::QMVArchiveList& list = ej::QMVArchiveList::Instance();
  int i = 0;
  for (auto _ : state) {
    list.Collector().Clear();
    ej::QMVMatchRecordList found;
    std::string q = Sentence(i);
    // Swapping one word turns a stored sentence into a near match. Every Sentence() result
    // contains "item", so find cannot fail here.
    q.replace(q.find("item"), 4, "piece");
    benchmark::DoNotOptimize(list.CollectMatches(q, found, ej::kKindDearu, 60));
    i = (i + 7919) % kPairs;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimilarityCollection);

}  // namespace
