#include "engine/dictionary/base/block_pool.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace ej {
namespace {

constexpr std::size_t kChunkBytes = 65500;
constexpr std::size_t kMinBlocks = 10;

struct ChunkRegistry {
  std::mutex mutex;
  std::vector<void*> chunks;
};

// Deliberately never destroyed: blocks may be in use by objects that outlive static
// destruction order, and the registry keeps the chunks reachable to the leak checker.
ChunkRegistry& Registry() {
  static ChunkRegistry* registry = new ChunkRegistry;
  return *registry;
}

}  // namespace

std::size_t ChunkAllocator::BlocksPerChunk(std::size_t size) {
  std::size_t n = size == 0 ? kChunkBytes : kChunkBytes / size;
  return n < kMinBlocks ? kMinBlocks : n;
}

void* ChunkAllocator::NewChunk(std::size_t size) {
  std::size_t n = BlocksPerChunk(size);
  std::size_t stride = Stride(size);
  char* chunk = static_cast<char*>(std::malloc(n * stride));
  if (!chunk) throw std::bad_alloc();
  {
    ChunkRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    try {
      registry.chunks.push_back(chunk);
    } catch (...) {
      std::free(chunk);
      throw;
    }
  }
  for (std::size_t i = 0; i + 1 < n; ++i)
    *reinterpret_cast<void**>(chunk + i * stride) = chunk + (i + 1) * stride;
  *reinterpret_cast<void**>(chunk + (n - 1) * stride) = nullptr;
  return chunk;
}

std::size_t ChunkAllocator::ChunkCount() {
  ChunkRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  return registry.chunks.size();
}

}  // namespace ej
