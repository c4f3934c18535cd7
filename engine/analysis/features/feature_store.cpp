/*
 * Appends feature vectors to a cell's byte buffer, growing it by copying when a vector does not
 * fit.
 */
#include "engine/analysis/features/feature_store.h"

#include <cstring>

#include "engine/analysis/sentence/analysis_exceptions.h"

namespace ej {

std::uint16_t AppendFeatureVector(std::span<const std::uint16_t> vector, FeatureStore& store) {
  if (store.used >= FeatureStore::kUsedLimit) {
    throw HitLimitException();
  }
  if (store.used == 0) {
    store.used = 2;
  }
  // A vector is at most 13 words, so the sums below stay inside 16 bits.
  const std::size_t size = vector.size_bytes();
  if (store.capacity < store.used + size) {
    // A first vector of 26 bytes gets 282 bytes; the slack also covers the two reserved at the
    // front.
    const std::size_t newCapacity =
        store.buffer ? store.used + size + FeatureStore::kGrowthSlack : size + FeatureStore::kGrowthSlack;
    auto grown = std::make_unique<std::uint8_t[]>(newCapacity);
    if (store.buffer) {
      std::memcpy(grown.get(), store.buffer.get(), store.used);
    }
    // Frees the old buffer before the vector is copied, so the vector must not lie in this store.
    store.buffer = std::move(grown);
    store.capacity = static_cast<std::uint16_t>(newCapacity);
  }
  const std::uint16_t offset = store.used;
  std::memcpy(store.buffer.get() + offset, vector.data(), size);
  store.used = static_cast<std::uint16_t>(store.used + size);
  return offset;
}

}  // namespace ej
