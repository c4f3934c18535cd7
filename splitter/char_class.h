// Character tests of the splitter, over code page 932 bytes.
#pragma once

#include <string_view>

#include "platform/text/cp932.h"

namespace splitter {

// Only A-Z, a-z and 0-9: bytes of 0x80 and above are never letters or digits here.
constexpr bool isAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The byte at i, or 0 past the end (the texts are NUL-terminated strings).
inline unsigned char byteAt(std::string_view s, size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

// A lead byte followed by a byte that can be its trail starts a double-byte character; a lead
// byte before anything else (an ASCII period, the end) stands alone.
inline bool isDoubleByteAt(std::string_view s, size_t i) {
  return platform::text::IsCp932LeadByte(byteAt(s, i)) && platform::text::IsCp932TrailByte(byteAt(s, i + 1));
}

}  // namespace splitter
