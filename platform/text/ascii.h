// ASCII-only text helpers: the C locale's rules, so bytes of 0x80 and above (code page 932
// lead and trail bytes) are never folded.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::text {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// True when a and b are the same text with ASCII letters compared without case.
constexpr bool SameAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

}  // namespace platform::text
