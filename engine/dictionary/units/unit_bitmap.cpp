/*
 * Keeps track of free units as an array of bits, where unit n is bit n % 8 of byte n / 8 and a set
 * bit means free. Allocate clears the lowest set bit and Free sets one again, both growing the
 * array when needed. Block and Load carry the same bits to and from the checksummed stored form,
 * and the bit of unit 0 is kept clear on both ways.
 */
#include "engine/dictionary/units/unit_bitmap.h"

#include <algorithm>
#include <cstring>

#include "engine/dictionary/base/big_endian.h"

namespace ej {

namespace {

std::uint32_t ByteSum(const std::uint8_t* data, std::size_t n) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += data[i];
  return sum;
}

// Rounds up to whole chunks but never below one, so 33 bytes become 64 and 0 bytes become 32. The
// minimum lets the callers touch bits_[0] even for a count of zero.
std::size_t ChunkedSize(std::size_t bytes) {
  return std::max<std::size_t>((bytes + UnitBitmap::kChunk - 1) / UnitBitmap::kChunk * UnitBitmap::kChunk,
                               UnitBitmap::kChunk);
}

}  // namespace

void UnitBitmap::MarkAllUsed(std::uint32_t unitCount) {
  bits_.assign(ChunkedSize(BitBytes(unitCount)), 0xFF);
  for (std::uint32_t unit = 0; unit < unitCount; ++unit)
    bits_[unit / 8] &= static_cast<std::uint8_t>(~(1u << (unit % 8)));
  // For a count of zero the loop clears nothing, so unit 0 has to be taken here.
  bits_[0] &= 0xFE;
}

bool UnitBitmap::Load(const std::uint8_t* block, std::size_t size, std::uint32_t unitCount) {
  const std::size_t bytes = BitBytes(unitCount);
  // The size test comes first so that a block too short for its header and bits is not read.
  if (size < 8 + bytes || ReadU32BE(block + 4) != unitCount) return false;
  // The sum starts at byte 4, so it covers the unit count as well as the bits but not itself.
  if (ByteSum(block + 4, 4 + bytes) != ReadU32BE(block)) return false;
  // A bitmap that offers unit 0 would let a record overwrite the unit count.
  if (bytes > 0 && (block[8] & 1) != 0) return false;
  bits_.assign(ChunkedSize(bytes), 0xFF);
  std::memcpy(bits_.data(), block + 8, bytes);
  // Spare bits of the last stored byte are forced to free, whatever the block held: for 12 units
  // these are bits 12 to 15.
  for (std::uint32_t unit = unitCount; unit < bytes * 8; ++unit)
    bits_[unit / 8] |= static_cast<std::uint8_t>(1u << (unit % 8));
  bits_[0] &= 0xFE;
  return true;
}

std::vector<std::uint8_t> UnitBitmap::Block(std::uint32_t unitCount) const {
  const std::size_t bytes = BitBytes(unitCount);
  std::vector<std::uint8_t> block(8 + bytes);
  WriteU32BE(block.data() + 4, unitCount);
  // Bytes the memory does not reach are written as free, matching what IsFree answers for them.
  for (std::size_t i = 0; i < bytes; ++i) block[8 + i] = i < bits_.size() ? bits_[i] : 0xFF;
  if (bytes > 0) block[8] &= 0xFE;
  WriteU32BE(block.data(), ByteSum(block.data() + 4, block.size() - 4));
  return block;
}

std::uint32_t UnitBitmap::Allocate() {
  if (bits_.empty()) MarkAllUsed(1);
  auto byte = std::find_if(bits_.begin(), bits_.end(), [](std::uint8_t b) { return b != 0; });
  if (byte == bits_.end()) {
    const std::size_t old = bits_.size();
    bits_.resize(old + kChunk, 0xFF);
    byte = bits_.begin() + static_cast<std::ptrdiff_t>(old);
  }
  // The byte is not zero, being either one that find_if matched or a new 0xFF, so this search ends
  // within eight bits.
  int bit = 0;
  while ((*byte & (1u << bit)) == 0) ++bit;
  *byte &= static_cast<std::uint8_t>(~(1u << bit));
  return static_cast<std::uint32_t>(byte - bits_.begin()) * 8 + static_cast<std::uint32_t>(bit);
}

void UnitBitmap::Reserve(std::uint32_t unit) {
  if (unit / 8 >= bits_.size()) bits_.resize(ChunkedSize(unit / 8 + 1), 0xFF);
}

void UnitBitmap::Free(std::uint32_t unit) {
  if (unit == 0) return;
  Reserve(unit);
  bits_[unit / 8] |= static_cast<std::uint8_t>(1u << (unit % 8));
}

bool UnitBitmap::IsFree(std::uint32_t unit) const {
  if (unit / 8 >= bits_.size()) return true;
  return (bits_[unit / 8] >> (unit % 8)) & 1;
}

}  // namespace ej
