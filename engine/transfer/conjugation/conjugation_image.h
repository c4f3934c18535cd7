// The byte image of a conjugation table: a fixed block of 63,744 bytes, little-endian, whose
// 32-bit text fields are offsets into the table's text pool (0 for none).
//
//   0       45 x u32      form names
//   180     u16           forms in use
//   182     70 x 45 x 10  main block: u32 stem change, u32 ending (0: empty slot), u16 flags
//   31,682  70 x 45 x 10  variant block
//   63,182  280 bytes     zero
//   63,462  70 x u32      class codes by class index
//   63,742  u16           class indexes in use
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/transfer/conjugation/conjugation_rules.h"

namespace ej {

namespace conjugation_layout {
inline constexpr std::size_t kImageSize = 63744;
inline constexpr int kMaxForms = 45;
inline constexpr int kMaxClasses = 70;
inline constexpr std::size_t kEntrySize = 10;
inline constexpr std::size_t kFormCountOffset = 180;
inline constexpr std::size_t kMainBlockOffset = 182;
inline constexpr std::size_t kVariantBlockOffset = 31682;
inline constexpr std::size_t kClassCodesOffset = 63462;
inline constexpr std::size_t kClassCountOffset = 63742;
/// Offset of entry (class, form) within a block.
constexpr std::size_t EntryOffset(std::size_t block, int classIndex, int form) {
  return block +
         (static_cast<std::size_t>(classIndex) * kMaxForms + static_cast<std::size_t>(form)) * kEntrySize;
}
}  // namespace conjugation_layout

/// A table's image and its text pool (NUL-terminated texts; offset 0 is a NUL that no field uses).
struct ConjugationImage {
  std::vector<std::uint8_t> bytes;
  std::string pool;
};

/// Lays out the rules as an image; every text appears once in the pool, in first-use order.
ConjugationImage BuildConjugationImage(const ConjugationTableRules& rules);

}  // namespace ej
