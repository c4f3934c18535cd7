// The per-cell feature store: offsets, growth and its size limit.
#include "engine/analysis/features/feature_store.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/sentence/analysis_exceptions.h"

namespace ej {
namespace {

// Offsets count bytes. The array v has 5 words, so it fills bytes 2 to 11 and w starts at 12.
// Offset 0 stands for no vector and reads as null.
TEST(FeatureStore, FirstVectorGoesAtOffsetTwoWithSlack) {
  FeatureStore store;
  const std::uint16_t v[] = {0x6780, 0x8000, 1, 2, 3};
  EXPECT_EQ(AppendFeatureVector(v, store), 2);
  EXPECT_EQ(store.capacity, sizeof v + 256);
  EXPECT_EQ(store.used, 2 + sizeof v);
  const std::uint16_t w[] = {0x1000, 0x9000, 0, 0};
  EXPECT_EQ(AppendFeatureVector(w, store), 2 + sizeof v);
  EXPECT_EQ(store.At(2)[1], 0x8000);
  EXPECT_EQ(store.At(12)[1], 0x9000);
  EXPECT_EQ(store.At(0), nullptr);
}

TEST(FeatureStore, GrowthKeepsEarlierVectors) {
  FeatureStore store;
  std::vector<std::uint16_t> offsets;
  for (std::uint16_t i = 0; i < 200; ++i) {
    // Each vector takes 4 bytes, so the store ends at 2 + 200 * 4 = 802 bytes, well past the 4 +
    // 256 reserved by the first append.
    const std::uint16_t v[] = {0x3000, i};
    offsets.push_back(AppendFeatureVector(v, store));
  }
  for (std::uint16_t i = 0; i < 200; ++i) {
    EXPECT_EQ(store.At(offsets[i])[1], i);
  }
  EXPECT_GE(store.capacity, store.used);
}

TEST(FeatureStore, RefusesFurtherVectorsAtTheLimit) {
  // Offsets are even, so the last store below the limit holds 64,998 bytes.
  FeatureStore store;
  const std::uint16_t big[13] = {0x6780};
  // Steps of 26 bytes from offset 2 stop at 64,976; eleven 2-byte vectors then reach 64,998
  // exactly.
  while (store.used + sizeof big < 64998) {
    AppendFeatureVector(big, store);
  }
  const std::uint16_t one[1] = {0};
  while (store.used < 64998) {
    AppendFeatureVector(one, store);
  }
  ASSERT_EQ(store.used, 64998);
  // The limit concerns the bytes already in use, not the size of the newcomer, so this one still
  // goes in and the next is refused.
  EXPECT_EQ(AppendFeatureVector(big, store), 64998);
  EXPECT_EQ(store.used, 64998 + sizeof big);
  EXPECT_THROW(AppendFeatureVector(one, store), HitLimitException);
}

}  // namespace
}  // namespace ej
