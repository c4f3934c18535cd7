// Block pools: per-size free lists of small blocks, refilled in chunks of about 64 KB.
//
// The dictionary library makes and drops great numbers of small objects of a few sizes while a
// sentence is looked up (iterator reps, entry reps, temporary records). A class takes its
// memory from the pool of its own size by deriving from PoolAllocated<Self>; classes of equal
// size share one pool.
//
// Each thread has its own free lists, so a Take or Give is a few instructions and needs no
// lock. A block may be given back on another thread than the one that took it; it then joins
// that thread's list. Blocks left on the list of a thread that ends are not reused, so pooled
// objects belong on long-lived threads. Chunks are never returned to the heap: they stay
// reachable from the chunk registry until the process ends, which keeps any block valid while
// it is in use.
#pragma once

#include <cstddef>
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

template <std::size_t Size>
class SmallBlockPool {
 public:
  static constexpr std::size_t kBlockSize = ChunkAllocator::Stride(Size);

  /// The first free block, refilling the list with a new chunk when it is empty.
  static void* Take() {
    void*& head = Head();
    if (!head) head = ChunkAllocator::NewChunk(kBlockSize);
    void* block = head;
    head = *static_cast<void**>(block);
    return block;
  }

  /// Puts the block at the head of the list; null is ignored.
  static void Give(void* block) noexcept {
    if (!block) return;
    void*& head = Head();
    *static_cast<void**>(block) = head;
    head = block;
  }

 private:
  static void*& Head() noexcept {
    thread_local void* head = nullptr;
    return head;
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
