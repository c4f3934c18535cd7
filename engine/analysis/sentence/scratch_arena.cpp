#include "engine/analysis/sentence/scratch_arena.h"

#include <utility>

#include "engine/analysis/sentence/analysis_exceptions.h"

namespace ej {
namespace {

constexpr std::size_t kHeaderSize = ScratchArena::kBlockSize - ScratchArena::kBlockCapacity;
// Records placed here hold pointers, so requests are rounded to the pointer size (a multiple of
// four, as the records' own layouts need).
constexpr std::size_t kAlignment = sizeof(void*);
static_assert(ScratchArena::kBlockCapacity % kAlignment == 0);

}  // namespace

void* ScratchArena::Allocate(std::size_t size) {
  if (size > kBlockCapacity) {
    throw HitLimitException();
  }
  if (current_.empty() || kBlockSize - current_.back().cursor < size) {
    Block block;
    if (!free_.empty()) {
      block = std::move(free_.front());
      free_.erase(free_.begin());
    } else {
      block.bytes = std::make_unique_for_overwrite<std::byte[]>(kBlockSize);
    }
    block.cursor = kHeaderSize;
    current_.push_back(std::move(block));
  }
  Block& block = current_.back();
  void* result = block.bytes.get() + block.cursor;
  block.cursor += (size + kAlignment - 1) / kAlignment * kAlignment;
  if (block.cursor > kBlockSize) {
    block.cursor = kBlockSize;
  }
  return result;
}

void ScratchArena::Release(bool keep) {
  for (Block& block : current_) {
    free_.push_back(std::move(block));
  }
  current_.clear();
  if (!keep) {
    free_.clear();
    free_.shrink_to_fit();
  }
}

}  // namespace ej
