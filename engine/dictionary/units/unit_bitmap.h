// The free-unit bitmap of a unit file: one bit for each 64-byte unit, set when the unit is free.
// Unit 0 holds the unit count and is never free. In memory the bitmap grows in chunks of 32
// bytes, and every bit past the unit count is free; in the file it is a block of a checksum (the
// byte sum of what follows it), the unit count and the bits of the units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ej {

class UnitBitmap {
 public:
  static constexpr std::size_t kChunk = 32;

  // The stored block's size for a file of unitCount units.
  static std::size_t BlockSize(std::uint32_t unitCount) { return 8 + BitBytes(unitCount); }
  static std::size_t BitBytes(std::uint32_t unitCount) { return (unitCount + 7) / 8; }

  // Every unit below unitCount in use, every unit past it free.
  void MarkAllUsed(std::uint32_t unitCount);
  // Reads a stored block; false (and the bitmap unchanged) when it is not the bitmap of a file of
  // unitCount units: a count that differs, a bad checksum, a short block, or unit 0 offered.
  bool Load(const std::uint8_t* block, std::size_t size, std::uint32_t unitCount);
  // The block to store for a file of unitCount units.
  std::vector<std::uint8_t> Block(std::uint32_t unitCount) const;

  // Takes the lowest free unit; it may be the unit count itself or past it (the file grows).
  std::uint32_t Allocate();
  void Free(std::uint32_t unit);
  bool IsFree(std::uint32_t unit) const;
  void Clear() { bits_.clear(); }
  bool Empty() const { return bits_.empty(); }

 private:
  void Reserve(std::uint32_t unit);

  std::vector<std::uint8_t> bits_;
};

}  // namespace ej
