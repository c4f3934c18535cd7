// Short-lived memory of one sentence's analysis: records are cut from large blocks and given back
// all at once. Released blocks are kept for the next sentence unless the arena is released for
// good.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace ej {

class ScratchArena {
 public:
  /// Bytes of one block, of which two header words are not handed out.
  static constexpr std::size_t kBlockSize = 262136;
  static constexpr std::size_t kBlockCapacity = 262128;

  ScratchArena() = default;
  ScratchArena(const ScratchArena&) = delete;
  ScratchArena& operator=(const ScratchArena&) = delete;

  /// `size` bytes, aligned for any record of pointers and scalars. Requests above
  /// kBlockCapacity throw HitLimitException; a failed heap allocation throws std::bad_alloc.
  void* Allocate(std::size_t size);

  /// Moves the blocks in use to the free list; with keep false the free list is freed too.
  void Release(bool keep);

  std::size_t BlocksInUse() const { return current_.size(); }
  std::size_t FreeBlocks() const { return free_.size(); }

 private:
  struct Block {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t cursor = 0;
  };
  std::vector<Block> current_;  // the last one is the block being cut
  std::vector<Block> free_;
};

}  // namespace ej
