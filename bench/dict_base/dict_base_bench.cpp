// Block pools against the heap, and the cost of taking and dropping a dictionary file lock.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/dictionary/base/block_pool.h"
#include "engine/dictionary/base/file_lock.h"
#include "engine/dictionary/base/file_routines.h"
#include "engine/dictionary/base/sjis.h"

namespace {

// The same fields as HeapRep, 24 bytes with padding on a 64-bit platform, so the two MakeAndDrop
// runs differ in where the memory comes from. Keep the two structs alike.
struct Rep : ej::PoolAllocated<Rep> {
  void* a;
  void* b;
  int c;
};

struct HeapRep {
  void* a;
  void* b;
  int c;
};

void PoolTakeGive(benchmark::State& state) {
  for (auto _ : state) {
    // One block is out at a time here, while MakeAndDrop holds a thousand before giving any back.
    void* p = ej::SmallBlockPool<24>::Take();
    benchmark::DoNotOptimize(p);
    ej::SmallBlockPool<24>::Give(p);
  }
}
BENCHMARK(PoolTakeGive);

// A lookup's pattern: many small objects made, then all dropped.
template <class T>
void MakeAndDrop(benchmark::State& state) {
  std::vector<T*> live(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (auto& p : live) p = new T();
    // Makes the compiler treat the new objects as seen by others, so it cannot drop the paired new
    // and delete as having no effect.
    benchmark::ClobberMemory();
    for (auto* p : live) delete p;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(MakeAndDrop, Rep)->Arg(1000);
BENCHMARK_TEMPLATE(MakeAndDrop, HeapRep)->Arg(1000);

// The hooks are empty so that the cycle measures the locking alone, without any work a dictionary
// would do on gaining or losing a lock.
class BenchLock : public ej::SimpleFileLock_ {
 public:
  explicit BenchLock(int fd) { AttachLockFile(fd); }
  void AfterReadLock() override {}
  void AfterWriteLock() override {}
  void BeforeReadUnlock() override {}
  void BeforeWriteUnlock() override {}
};

void ReadLockCycle(benchmark::State& state) {
  std::string path = (std::filesystem::temp_directory_path() / "quorel-bench-lock").string();
  // The inner block ends the lock's life before its descriptor is closed and the file removed.
  int fd = ej::CreateFileTruncated(path.c_str());
  {
    BenchLock lock(fd);
    for (auto _ : state) {
      lock.AddReadLock();
      // With argument 1 the write lock is taken while the read lock is held, and dropped before
      // it.
      if (state.range(0)) {
        lock.AddWriteLock();
        lock.DropWriteLock();
      }
      lock.DropReadLock();
    }
  }
  close(fd);
  std::filesystem::remove(path);
}
BENCHMARK(ReadLockCycle)->Arg(0)->Arg(1)->ArgName("write");

void RepairText(benchmark::State& state) {
  std::string text;
  // Each 8-byte piece holds a whole two-byte character and then a lead byte followed by a space,
  // which cannot be a trail byte, so there is a broken character in every piece.
  for (int i = 0; i < 1000; ++i) text += "abc\x82\xA0\x82 x";
  for (auto _ : state) {
    // The repair works in place, so each pass needs a fresh damaged copy; a second pass over the
    // same text would find it already mended. The copying is timed too.
    std::string copy = text;
    ej::RepairSjisText(copy.data(), copy.data() + copy.size());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(RepairText);

}  // namespace
