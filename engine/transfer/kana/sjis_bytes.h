// Byte classes shared by the converters of this library (private).
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text/cp932.h"

namespace ej::detail {

inline bool IsLead(char c) { return platform::text::IsCp932LeadByte(static_cast<unsigned char>(c)); }

/// Length of the character at text[i]: two bytes for a lead byte followed by a nonzero byte.
inline std::size_t CharLengthAt(std::string_view text, std::size_t i) {
  return (IsLead(text[i]) && i + 1 < text.size() && text[i + 1] != '\0') ? 2 : 1;
}

/// The first "}" at or after `from` that is a character of its own: the second byte of a
/// double-byte character (挿 is 0x91 0x7D) closes nothing. npos when there is none.
inline std::size_t FindCloseBrace(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); i += CharLengthAt(text, i)) {
    if (text[i] == '}') return i;
  }
  return std::string_view::npos;
}

/// The C locale's white space (bytes from 0x80 never are).
inline bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
/// An ASCII letter, digit or punctuation character (the printable bytes other than the blank).
inline bool IsAsciiGraphic(char c) { return c > ' ' && c < 0x7F; }

/// The text up to its first NUL byte.
inline std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace ej::detail
