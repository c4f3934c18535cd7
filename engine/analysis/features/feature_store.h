// The feature vectors of one chart cell's edges, in one growing byte buffer addressed by 16-bit
// offsets. Offset 0 means "no features", so the first vector goes at offset 2.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace ej {

struct FeatureStore {
  /// A store whose used count reaches this refuses further vectors.
  static constexpr std::uint16_t kUsedLimit = 65000;
  /// Slack added to every growth.
  static constexpr std::uint16_t kGrowthSlack = 256;

  std::unique_ptr<std::uint8_t[]> buffer;
  std::uint16_t capacity = 0;  // bytes
  std::uint16_t used = 0;      // bytes

  /// The 16-bit words at `offset`; offset 0 (no vector) gives null.
  const std::uint16_t* At(std::uint16_t offset) const {
    return offset == 0 ? nullptr : reinterpret_cast<const std::uint16_t*>(buffer.get() + offset);
  }
  void Release() {
    buffer.reset();
    capacity = 0;
    used = 0;
  }
};

/// Copies a vector (its words, header first) into the store and gives its offset. Throws
/// HitLimitException when the store already holds kUsedLimit bytes.
std::uint16_t AppendFeatureVector(std::span<const std::uint16_t> vector, FeatureStore& store);

}  // namespace ej
