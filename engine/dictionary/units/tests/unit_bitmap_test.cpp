// The free-unit bitmap: allocation order, the stored block and the blocks it refuses.
#include "engine/dictionary/units/unit_bitmap.h"

#include <gtest/gtest.h>

namespace ej {
namespace {

TEST(UnitBitmap, AllocatesTheLowestFreeUnitAndGrowsPastTheCount) {
  UnitBitmap bitmap;
  // MarkAllUsed(3) clears the bits of units 0 to 2 and leaves the rest of the 32-byte chunk set,
  // so the next two calls give 3 and 4.
  bitmap.MarkAllUsed(3);
  EXPECT_EQ(bitmap.Allocate(), 3u);
  EXPECT_EQ(bitmap.Allocate(), 4u);
  // With units 0 to 4 taken, the freed unit 1 must come back before 5, because Allocate searches
  // from the start each time.
  bitmap.Free(1);
  EXPECT_EQ(bitmap.Allocate(), 1u);
  // Unit 0 holds the unit count: freeing it is ignored.
  bitmap.Free(0);
  EXPECT_FALSE(bitmap.IsFree(0));
  // Past the first chunk the bitmap grows.
  UnitBitmap full;
  // 256 units fill one chunk exactly (32 bytes of 8 bits), so no set bit is left and Allocate has
  // to append a chunk, whose first bit is unit 256.
  full.MarkAllUsed(256);
  EXPECT_EQ(full.Allocate(), 256u);
}

TEST(UnitBitmap, TheStoredBlockRoundTripsAndBadBlocksAreRefused) {
  UnitBitmap bitmap;
  bitmap.MarkAllUsed(12);
  bitmap.Free(5);
  bitmap.Free(11);
  const std::vector<std::uint8_t> block = bitmap.Block(12);
  ASSERT_EQ(block.size(), UnitBitmap::BlockSize(12));
  UnitBitmap loaded;
  ASSERT_TRUE(loaded.Load(block.data(), block.size(), 12));
  // Twelve units take two stored bytes, so units 12 to 15 come from the block's spare bits and 16
  // to 39 from the memory past it; both must read as free.
  for (std::uint32_t unit = 0; unit < 40; ++unit)
    EXPECT_EQ(loaded.IsFree(unit), unit == 5 || unit == 11 || unit >= 12) << unit;

  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t value;
    std::uint32_t units;
    std::size_t size;
  } cases[] = {
      {"another unit count", 0, block[0], 13, block.size()},
      {"a changed bit", 9, static_cast<std::uint8_t>(block[9] ^ 1), 12, block.size()},
      {"a short block", 0, block[0], 12, block.size() - 1},
      {"unit 0 offered", 8, static_cast<std::uint8_t>(block[8] | 1), 12, block.size()},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bad = block;
    bad[c.at] = c.value;
    UnitBitmap kept;
    // Two units in use make 2 the lowest free unit, a state the refused Load must not disturb.
    kept.MarkAllUsed(2);
    EXPECT_FALSE(kept.Load(bad.data(), c.size, c.units)) << c.what;
    EXPECT_EQ(kept.Allocate(), 2u) << c.what << ": the bitmap stays as it was";
  }
}

}  // namespace
}  // namespace ej
