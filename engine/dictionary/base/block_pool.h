// Block pools: per-size free lists of small blocks, refilled in chunks of about 64 KB.
//
// The dictionary library makes and drops great numbers of small objects of a few sizes while a
// sentence is looked up (iterator reps, entry reps, temporary records). A class takes its
// memory from the pool of its own size by deriving from PoolAllocated<Self>; classes of equal
// size share one pool.
//
// Each size has one free list for the process (the depot). So that a Take or Give stays a few
// instructions without a lock, each thread keeps a short list of its own in front of it: it
// refills from the depot (or a new chunk) when empty, hands a chunk's worth back when it holds
// too many, and gives everything back when the thread ends. A block may be given back on
// another thread than the one that took it. Chunks are never returned to the heap: they stay
// reachable from the chunk registry until the process ends, which keeps any block valid while
// it is in use; the depot keeps the memory of a process that makes a thread per job flat.
#pragma once

#include <cstddef>
#include <mutex>
#include <new>

namespace ej {

class ChunkAllocator {
 public:
  /// Blocks per chunk: 65,500 / size, at least 10.
  static std::size_t BlocksPerChunk(std::size_t size);
  /// Allocates one chunk of BlocksPerChunk(size) blocks, chains them in address order (each
  /// free block's first word holds the next block's address, null in the last) and returns the
  /// first. Blocks are laid out at a stride of `size` rounded up to a multiple of the pointer
  /// size, so every block can hold the link and pointer-aligned objects. Throws std::bad_alloc.
  static void* NewChunk(std::size_t size);
  /// The distance between two blocks of a chunk made for `size`.
  static constexpr std::size_t Stride(std::size_t size) {
    return size < sizeof(void*) ? sizeof(void*) : (size + sizeof(void*) - 1) / sizeof(void*) * sizeof(void*);
  }
  /// Chunks allocated so far in the process (for tests and diagnostics).
  static std::size_t ChunkCount();
};

namespace pool_detail {

inline void*& Next(void* block) noexcept { return *static_cast<void**>(block); }

// A chain of free blocks and its length.
struct FreeList {
  void* head = nullptr;
  std::size_t count = 0;

  void Push(void* block) noexcept {
    Next(block) = head;
    head = block;
    ++count;
  }
  // Moves up to n blocks from the front of this list to the front of `to`.
  void MoveTo(FreeList& to, std::size_t n) noexcept {
    while (n-- > 0 && head) {
      void* block = head;
      head = Next(block);
      --count;
      to.Push(block);
    }
  }
};

// The process-wide list of one size. Never destroyed: threads may end after static destruction.
struct Depot {
  std::mutex mutex;
  FreeList list;
};

// A thread's list. Trivially destructible, so that it stays usable by objects destroyed late
// in the thread's exit; `flushed` says its blocks went back and later ones go to the depot.
struct ThreadList {
  FreeList list;
  bool registered = false;
  bool flushed = false;
};

}  // namespace pool_detail

template <std::size_t Size>
class SmallBlockPool {
 public:
  static constexpr std::size_t kBlockSize = ChunkAllocator::Stride(Size);

  /// A free block: the thread's first, else a batch from the depot, else a new chunk.
  static void* Take() {
    pool_detail::ThreadList& mine = Mine();
    if (mine.flushed) return TakeFromDepot();
    if (!mine.list.head) Refill(mine);
    void* block = mine.list.head;
    mine.list.head = pool_detail::Next(block);
    --mine.list.count;
    return block;
  }

  /// Puts the block at the head of the thread's list; null is ignored.
  static void Give(void* block) noexcept {
    if (!block) return;
    pool_detail::ThreadList& mine = Mine();
    if (mine.flushed) {
      // The thread is ending and its list is gone already.
      pool_detail::Depot& depot = TheDepot();
      std::lock_guard<std::mutex> lock(depot.mutex);
      depot.list.Push(block);
      return;
    }
    mine.list.Push(block);
    if (mine.list.count >= 2 * Batch()) {
      pool_detail::Depot& depot = TheDepot();
      std::lock_guard<std::mutex> lock(depot.mutex);
      mine.list.MoveTo(depot.list, Batch());
    }
  }

  /// Blocks on the process-wide list (for tests).
  static std::size_t DepotCount() {
    pool_detail::Depot& depot = TheDepot();
    std::lock_guard<std::mutex> lock(depot.mutex);
    return depot.list.count;
  }

 private:
  static std::size_t Batch() noexcept {
    static const std::size_t n = ChunkAllocator::BlocksPerChunk(kBlockSize);
    return n;
  }

  static pool_detail::Depot& TheDepot() noexcept {
    static pool_detail::Depot* depot = new pool_detail::Depot;
    return *depot;
  }

  // Gives the thread's blocks back when it ends.
  struct Flusher {
    ~Flusher() {
      pool_detail::ThreadList& mine = Mine();
      pool_detail::Depot& depot = TheDepot();
      std::lock_guard<std::mutex> lock(depot.mutex);
      mine.list.MoveTo(depot.list, mine.list.count);
      mine.flushed = true;
    }
  };

  static pool_detail::ThreadList& Mine() noexcept {
    thread_local pool_detail::ThreadList mine;
    return mine;
  }

  // For a thread that is ending: one block straight from the depot.
  static void* TakeFromDepot() {
    pool_detail::Depot& depot = TheDepot();
    std::lock_guard<std::mutex> lock(depot.mutex);
    if (!depot.list.head) {
      depot.list.head = ChunkAllocator::NewChunk(kBlockSize);
      depot.list.count = Batch();
    }
    void* block = depot.list.head;
    depot.list.head = pool_detail::Next(block);
    --depot.list.count;
    return block;
  }

  static void Refill(pool_detail::ThreadList& mine) {
    if (!mine.registered) {
      thread_local Flusher flusher;
      (void)flusher;
      mine.registered = true;
    }
    {
      pool_detail::Depot& depot = TheDepot();
      std::lock_guard<std::mutex> lock(depot.mutex);
      depot.list.MoveTo(mine.list, Batch());
    }
    if (mine.list.head) return;
    mine.list.head = ChunkAllocator::NewChunk(kBlockSize);
    mine.list.count = Batch();
  }
};

/// Base giving `Derived` allocation from the pool of its size. Arrays and over-aligned types
/// use the ordinary heap.
template <class Derived>
class PoolAllocated {
 public:
  static void* operator new(std::size_t size) {
    if (size != sizeof(Derived) || alignof(Derived) > alignof(void*)) return ::operator new(size);
    return SmallBlockPool<sizeof(Derived)>::Take();
  }
  static void operator delete(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size != sizeof(Derived) || alignof(Derived) > alignof(void*)) {
      ::operator delete(block);
      return;
    }
    SmallBlockPool<sizeof(Derived)>::Give(block);
  }
};

}  // namespace ej
