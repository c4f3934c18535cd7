#include "engine/dictionary/base/block_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace ej {
namespace {

TEST(BlockPool, ChunkSizes) {
  struct Case {
    std::size_t size, blocks;
  };
  const Case cases[] = {{4, 16375}, {8, 8187}, {28, 2339}, {158, 414}, {6550, 10}, {10000, 10}, {65500, 10}};
  for (const auto& c : cases) EXPECT_EQ(ChunkAllocator::BlocksPerChunk(c.size), c.blocks) << c.size;
}

TEST(BlockPool, ChunkIsChainedInAddressOrder) {
  const std::size_t size = 10000;
  char* first = static_cast<char*>(ChunkAllocator::NewChunk(size));
  std::size_t stride = ChunkAllocator::Stride(size);
  char* block = first;
  std::size_t count = 1;
  while (void* next = *reinterpret_cast<void**>(block)) {
    EXPECT_EQ(static_cast<char*>(next), block + stride);
    block = static_cast<char*>(next);
    ++count;
  }
  EXPECT_EQ(count, 10u);
  // Blocks smaller than a pointer still hold the link.
  char* small = static_cast<char*>(ChunkAllocator::NewChunk(4));
  EXPECT_EQ(*reinterpret_cast<char**>(small), small + sizeof(void*));
}

TEST(BlockPool, GivenBlockIsTakenNext) {
  void* a = SmallBlockPool<24>::Take();
  void* b = SmallBlockPool<24>::Take();
  EXPECT_NE(a, b);
  SmallBlockPool<24>::Give(a);
  EXPECT_EQ(SmallBlockPool<24>::Take(), a);
  SmallBlockPool<24>::Give(nullptr);  // ignored
  EXPECT_NE(SmallBlockPool<24>::Take(), nullptr);
}

TEST(BlockPool, RefillsWhenEmptyAndBlocksAreDistinct) {
  using Pool = SmallBlockPool<5000>;  // 13 blocks a chunk
  std::size_t chunks_before = ChunkAllocator::ChunkCount();
  std::set<void*> seen;
  std::vector<void*> taken;
  for (int i = 0; i < 40; ++i) {
    void* p = Pool::Take();
    EXPECT_TRUE(seen.insert(p).second);
    std::memset(p, 0xAB, 5000);  // the whole block is usable (ASan checks the bounds)
    taken.push_back(p);
  }
  EXPECT_GE(ChunkAllocator::ChunkCount() - chunks_before, 3u);
  for (void* p : taken) Pool::Give(p);
}

struct Record : PoolAllocated<Record> {
  void* link;
  int value;
  explicit Record(int v) : link(nullptr), value(v) {}
};

TEST(BlockPool, ClassesAllocateFromTheirPool) {
  Record* r = new Record(7);
  void* raw = r;
  delete r;
  EXPECT_EQ(SmallBlockPool<sizeof(Record)>::Take(), raw);  // the freed object's block comes back
  SmallBlockPool<sizeof(Record)>::Give(raw);
  // Blocks can cross threads: taken on one, given back on another.
  Record* cross = nullptr;
  std::thread([&] { cross = new Record(3); }).join();
  EXPECT_EQ(cross->value, 3);
  delete cross;
}

// A server runs each job on a thread of its own: the blocks a finished thread used must serve
// the next thread, or memory grows by a chunk per job.
TEST(BlockPool, BlocksOfEndedThreadsServeLaterThreads) {
  using Pool = SmallBlockPool<176>;
  auto job = [] {
    std::vector<void*> live;
    for (int i = 0; i < 1000; ++i) live.push_back(Pool::Take());
    for (void* p : live) Pool::Give(p);
  };
  std::thread(job).join();
  const std::size_t chunks = ChunkAllocator::ChunkCount();
  for (int round = 0; round < 50; ++round) std::thread(job).join();
  EXPECT_EQ(ChunkAllocator::ChunkCount(), chunks);
  EXPECT_GE(Pool::DepotCount(), 1000u);
}

// Blocks taken on one thread and given back on another (a producer and a consumer) do not pile
// up on the consumer's list while the producer asks for new chunks.
TEST(BlockPool, BlocksGivenOnAnotherThreadFlowBack) {
  using Pool = SmallBlockPool<208>;
  std::vector<void*> batch;
  auto produce = [&] {
    for (int i = 0; i < 2000; ++i) batch.push_back(Pool::Take());
  };
  std::thread(produce).join();
  const std::size_t chunks = ChunkAllocator::ChunkCount();
  for (int round = 0; round < 30; ++round) {
    for (void* p : batch) Pool::Give(p);  // the consumer: this thread, which lives on
    batch.clear();
    std::thread(produce).join();
  }
  // The consumer keeps at most two chunks' worth for itself; the rest went back to the producer.
  EXPECT_LE(ChunkAllocator::ChunkCount(), chunks + 2);
  for (void* p : batch) Pool::Give(p);
}

}  // namespace
}  // namespace ej
