// The scratch arena: the largest request, the limit, and reuse of released blocks.
#include "engine/analysis/sentence/scratch_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/analysis/sentence/analysis_exceptions.h"

namespace ej {
namespace {

TEST(ScratchArena, ABlockHoldsExactlyItsCapacity) {
  ScratchArena arena;
  void* whole = arena.Allocate(ScratchArena::kBlockCapacity);
  ASSERT_NE(whole, nullptr);
  std::memset(whole, 0xAB, ScratchArena::kBlockCapacity);
  EXPECT_EQ(arena.BlocksInUse(), 1u);
  EXPECT_THROW(arena.Allocate(ScratchArena::kBlockCapacity + 1), HitLimitException);
  // The full block takes nothing more: the next request opens a second one.
  arena.Allocate(1);
  EXPECT_EQ(arena.BlocksInUse(), 2u);
}

TEST(ScratchArena, RequestsAreAlignedAndDoNotOverlap) {
  ScratchArena arena;
  auto* a = static_cast<std::uint8_t*>(arena.Allocate(3));
  auto* b = static_cast<std::uint8_t*>(arena.Allocate(5));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % alignof(void*), 0u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(void*), 0u);
  EXPECT_GE(b - a, 3);
}

TEST(ScratchArena, ReleasedBlocksAreReusedUnlessReleasedForGood) {
  ScratchArena arena;
  arena.Allocate(200000);
  arena.Allocate(200000);
  EXPECT_EQ(arena.BlocksInUse(), 2u);
  arena.Release(true);
  EXPECT_EQ(arena.BlocksInUse(), 0u);
  EXPECT_EQ(arena.FreeBlocks(), 2u);
  arena.Allocate(10);
  EXPECT_EQ(arena.FreeBlocks(), 1u);
  arena.Release(false);
  EXPECT_EQ(arena.BlocksInUse() + arena.FreeBlocks(), 0u);
}

}  // namespace
}  // namespace ej
