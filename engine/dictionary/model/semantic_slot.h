// The 42-byte semantic slot record, the same layout in memory and in compiled files.
//
//   offset 0   flags: bits 0-2 are three marks; bits 3-7 are not part of the value
//   offset 1   reserved
//   offset 2   eight 16-bit little-endian codes; the first 0 ends the list
//   offset 18  two 12-byte literal texts; an empty one ends the list; a 12-byte text has no NUL
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ej {

struct SemanticSlot {
  static constexpr int kCodeCount = 8;
  static constexpr int kLiteralCount = 2;
  static constexpr std::size_t kLiteralSize = 12;
  static constexpr std::uint8_t kFlagMask = 0x07;
  // Flag bit 0: the word is a noun of the listed classes.
  static constexpr std::uint8_t kNounFlag = 0x01;
  // Flag bit 1: the slot was named by a role keyword.
  static constexpr std::uint8_t kRoleFlag = 0x02;
  // Flag bit 2: carried along by copies only.
  static constexpr std::uint8_t kCarriedFlag = 0x04;

  std::uint8_t flags = 0;
  std::uint8_t reserved = 0;
  std::uint8_t codeBytes[2 * kCodeCount] = {};
  char literals[kLiteralCount][kLiteralSize] = {};

  std::int16_t Code(int i) const {
    return static_cast<std::int16_t>(codeBytes[2 * i] | (codeBytes[2 * i + 1] << 8));
  }
  void SetCode(int i, std::int16_t code) {
    const auto u = static_cast<std::uint16_t>(code);
    codeBytes[2 * i] = static_cast<std::uint8_t>(u & 0xFF);
    codeBytes[2 * i + 1] = static_cast<std::uint8_t>(u >> 8);
  }
  // The literal's text (up to its NUL or all 12 bytes).
  std::string_view Literal(int i) const;
  // Number of codes before the first 0 (at most eight).
  int CodeCount() const;
  // Number of literals before the first empty one (at most two).
  int LiteralCount() const;
  std::uint8_t Marks() const { return flags & kFlagMask; }

  // Copies the three flag bits (this slot keeps its other flag bits), the codes up to and
  // including the first 0 (at most eight) and the literals up to the first empty one (at most
  // two); whatever follows the end marks here is left as it was.
  void Assign(const SemanticSlot& source);
  // Clears the three flag bits, the first code and the first literal byte.
  void Clear();
  // True when the three flag bits are 0, the first code is 0 and the first literal is empty.
  bool IsEmpty() const;
};
static_assert(sizeof(SemanticSlot) == 42 && alignof(SemanticSlot) == 1);

// Three cleared slots that stand in for records that keep none. Process-wide, never changed.
const SemanticSlot* ClearedSemanticSlots();

}  // namespace ej
