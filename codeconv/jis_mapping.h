// The arithmetic correspondence between Shift-JIS pairs and JIS X 0208 row/cell pairs.
#pragma once

#include <cstdint>
#include <utility>

namespace codeconv {

// A JIS X 0208 pair (both bytes 0x21-0x7E) to its Shift-JIS pair. Bytes outside that range are
// mapped by the same formula without a check: the writer applies it to whatever pair it meets.
constexpr std::pair<uint8_t, uint8_t> JisToSjis(uint8_t j1, uint8_t j2) {
  const uint8_t s1 = static_cast<uint8_t>(((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0));
  uint8_t s2;
  if (j1 & 1) {
    s2 = static_cast<uint8_t>(j2 + (j2 >= 0x60 ? 0x20 : 0x1F));
  } else {
    s2 = static_cast<uint8_t>(j2 + 0x7E);
  }
  return {s1, s2};
}

// A Shift-JIS pair (lead 0x81-0x9F or 0xE0-0xEF, trail 0x40-0xFC but 0x7F) to its JIS pair.
constexpr std::pair<uint8_t, uint8_t> SjisToJis(uint8_t s1, uint8_t s2) {
  const int base = (s1 <= 0x9F ? s1 - 0x70 : s1 - 0xB0) * 2;
  if (s2 < 0x9F) {
    return {static_cast<uint8_t>(base - 1), static_cast<uint8_t>(s2 - (s2 >= 0x80 ? 0x20 : 0x1F))};
  }
  return {static_cast<uint8_t>(base), static_cast<uint8_t>(s2 - 0x7E)};
}

}  // namespace codeconv
