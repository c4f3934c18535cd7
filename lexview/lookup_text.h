// The text of a lookup request, whatever its source (word box, detail pane, drop, another
// program): held against the length limit, then trimmed and brought into one script, full-width
// Japanese or plain ASCII English. Texts are code page 932.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lexview {

// A text of this many bytes or more is refused with a message.
inline constexpr std::size_t kLookupLimit = 64;
// The normalised text stops growing once it holds this many bytes.
inline constexpr std::size_t kNormalizedLimit = 2046;

enum class LengthTest { kEmpty, kTooLong, kPasses };
LengthTest TestLookupLength(std::string_view text);

// Trims, skips leading blanks (full-width ones too) and converts the rest to the script of its
// first character: every single byte of a Japanese text becomes its full-width form, every
// double-byte character of an English text its single-byte form; characters without such a
// form are dropped, as are the non-printable bytes of an English text.
std::string NormalizeLookupText(std::string_view cp932);

// A word with any byte of 0x80 or above is looked up in the J-to-E dictionaries.
bool IsJapaneseWord(std::string_view cp932);

// The full-width double-byte form of a single byte, or "" when it has none.
std::string FullWidthOf(unsigned char byte);
// The single-byte form of a double-byte character, or "" when it has none.
std::string SingleByteOf(unsigned char lead, unsigned char trail);

}  // namespace lexview
