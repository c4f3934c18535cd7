// Widening of half-width katakana (JIS X 0201) in Shift-JIS text to full-width JIS X 0208.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace codeconv {

// The full-width Shift-JIS code of each half-width byte 0xA1-0xDF (index byte - 0xA1); 0 in the
// voiced and semi-voiced tables where the letter takes no such mark. The two marks themselves
// widen to the spacing marks 0x814A and 0x814B.
extern const uint16_t kWideKana[63];
extern const uint16_t kWideKanaVoiced[63];
extern const uint16_t kWideKanaSemiVoiced[63];

// Returns `sjis` (up to its first NUL) with every half-width katakana widened; a letter followed
// by a voiced or semi-voiced mark it takes becomes one character. Shift-JIS pairs and every
// other byte are copied. The result is at most twice as long as the input.
std::string WidenHalfwidthKana(std::string_view sjis);

}  // namespace codeconv
