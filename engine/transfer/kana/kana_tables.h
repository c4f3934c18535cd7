// The syllable tables of the romaji and kana conversions (private to this library).
#pragma once

#include <cstddef>

namespace ej::detail {

struct KanaRow {
  const char* romaji;
  const char* kana;  // code page 932
};

inline constexpr std::size_t kRomajiToKanaRows = 115;
inline constexpr std::size_t kHiraganaToRomajiRows = 82;
inline constexpr std::size_t kKatakanaToRomajiRows = 86;

extern const KanaRow kRomajiToKana[kRomajiToKanaRows];
extern const KanaRow kHiraganaToRomaji[kHiraganaToRomajiRows];
extern const KanaRow kKatakanaToRomaji[kKatakanaToRomajiRows];

}  // namespace ej::detail
