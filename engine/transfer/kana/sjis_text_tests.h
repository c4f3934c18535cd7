// Small code page 932 text tests and rewrites used by the output stage.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ej {

/// Digits widened to full-width (０ to ９) and each "-" made "{-}" so that the romaji converter
/// passes it unconverted. A text of 100 bytes or more gives its first 100 bytes and "...".
std::string ToFullWidthNumber(std::string_view text);

/// True when the text starts with a literal group: "{", a byte that is an ASCII letter, digit or
/// punctuation other than "}", a later "}", and the group is no null marker.
bool IsLiteralGroupStart(std::string_view text);

/// True when the text ends with a literal group whose last character before "}" is a single-byte
/// ASCII letter, digit or punctuation character (and the group is no null marker).
bool EndsWithLiteralGroup(std::string_view text);

/// The first byte of the last character within data[0, count); data itself for count 0 or 1.
const char* StartOfLastCharacter(const char* data, std::size_t count);

}  // namespace ej
