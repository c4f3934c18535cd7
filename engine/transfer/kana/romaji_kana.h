// Conversion between the engine's romanised Japanese and code page 932 kana.
//
// The romanised form: Nihon-shiki syllables (si, tu, hu, sya), "N" for the syllabic nasal, "Q"
// for the small tsu, upper-case vowels for small vowels, "-" between a stem and its ending, brace
// groups "{...}" for text that passes unconverted, and the null marker "zxj" for text that
// produces nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ej {

/// Romaji and positions made from kana by RomanizeKana.
struct RomanizedKana {
  std::string romaji;
  /// One entry per romaji byte position plus room to spare: at the position where the romaji of a
  /// source character starts, that character's byte offset in the source; 0 elsewhere.
  std::vector<std::uint16_t> offsets;
};

/// Romanises hiragana, katakana and the long-vowel mark; other characters (kanji, half-width
/// katakana, ASCII, kana in no table row) are copied unchanged. Stops at a NUL byte. Clears the
/// output buffer's skip-leading-blanks option, as the output stage expects.
RomanizedKana RomanizeKana(std::string_view text);

/// The kana of a romanised text, collected in the output buffer of the calling thread (which is
/// reset first, discarding what it held). Letters still pending at the end are not in the
/// result; PendingSyllable() gives them afterwards.
std::string KanaOfRomaji(std::string_view text);

/// The same as KanaOfRomaji; kept under its own name for the callers that pass strings.
std::string KanaOfString(std::string_view text);

/// Romaji-to-kana syllable lookup (exact, case sensitive): the kana, or null when no row has it.
const char* KanaOfSyllable(std::string_view syllable);

}  // namespace ej
