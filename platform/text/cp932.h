// Code page 932 (Shift-JIS with the Windows mapping) <-> UTF-16.
//
// The programs keep their text in code page 932; it becomes UTF-16 only where it crosses a
// component interface. The conversions use glibc iconv's "CP932" table, which is the Windows
// mapping: 0x8160 is U+FF5E (not U+301C), 0x5C and 0x7E are the ASCII backslash and tilde.
// A few units encode one way only (U+301C also becomes 0x8160, which decodes to U+FF5E).
//
// Damaged input has one behaviour, the same in every program:
// - decoding: every byte sequence that is not a character (a lone lead byte at the end, a lead
//   byte whose next byte is no trail byte, a byte pair with no mapping, a stray byte 0x80, 0xA0,
//   0xFD..0xFF) becomes one U+FFFD. A lead byte with a bad trail byte yields U+FFFD for the lead
//   byte alone, and the following byte is decoded on its own, so ASCII after a damaged character
//   is never swallowed. An unmapped pair (valid lead and trail bytes) yields one U+FFFD for both.
// - encoding: every UTF-16 unit with no code page 932 form (and every unpaired surrogate) becomes
//   "?" (0x3F); a surrogate pair with no form gives one "?".
// Each function can report how many replacements it made; zero means a faithful conversion.
// Embedded NULs are ordinary characters. The functions are thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

/// The byte that replaces a UTF-16 unit with no code page 932 form.
inline constexpr char kCp932Replacement = '?';
/// The unit that replaces a code page 932 sequence that is not a character.
inline constexpr char16_t kUtf16Replacement = u'\uFFFD';

/// True for 0x81-0x9F and 0xE0-0xFC: the first byte of a two-byte character.
constexpr bool IsCp932LeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

/// True for 0x40-0x7E and 0x80-0xFC: a byte that may follow a lead byte.
constexpr bool IsCp932TrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

/// Decodes code page 932 bytes. `replaced`, when given, receives the number of U+FFFD inserted.
std::u16string Cp932ToUtf16(std::string_view bytes, std::size_t* replaced = nullptr);

/// Encodes UTF-16. `replaced`, when given, receives the number of "?" inserted.
std::string Utf16ToCp932(std::u16string_view units, std::size_t* replaced = nullptr);

/// UTF-8 <-> code page 932, for text that comes from or goes to the operating system (file
/// names, environment, terminals). Same replacement rules as above; invalid UTF-8 bytes count
/// as unmappable units.
std::string Cp932ToUtf8(std::string_view bytes, std::size_t* replaced = nullptr);
std::string Utf8ToCp932(std::string_view utf8, std::size_t* replaced = nullptr);

/// UTF-16 <-> UTF-8 (unpaired surrogates and invalid UTF-8 become U+FFFD).
std::string Utf16ToUtf8(std::u16string_view units, std::size_t* replaced = nullptr);
std::u16string Utf8ToUtf16(std::string_view utf8, std::size_t* replaced = nullptr);

}  // namespace platform::text
