// Shift-JIS sentence text as the translation memory sees it: spaces, normalisation, trimming.
//
// A space is a one-byte white-space character of the "C" locale or the full-width space (0x81
// 0x40); a byte in 0x81-0x9F or 0xE0-0xFC starts a two-byte character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ej::tm {

bool IsLeadByte(unsigned char b);
// Byte length of the character at i (1 or 2; 0 at the end). A lead byte with nothing after it
// counts as one byte.
std::size_t CharLength(std::string_view text, std::size_t i);
// Byte length of the space at i, or 0 when no space starts there.
std::size_t SpaceLength(std::string_view text, std::size_t i);
bool IsAsciiSpace(unsigned char b);

// The sentence normalisation used by every key and comparison: leading and trailing spaces
// dropped, inner runs of spaces made one 0x20, two-byte characters copied as they are, and with
// upperCase the one-byte letters upper-cased.
void Normalise(std::string& text, bool upperCase);
std::string Normalised(std::string_view text, bool upperCase);

// Drops leading and trailing spaces (one-byte or full-width) and keeps inner ones.
void TrimSpaces(std::string& text);

// True when the text is empty or holds only spaces.
bool IsBlank(std::string_view text);

// Start of the character that ends at or spans position i (0 when i is 0).
std::size_t PreviousCharStart(std::string_view text, std::size_t i);

}  // namespace ej::tm
