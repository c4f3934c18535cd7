// Shift-JIS (code page 932) routines over the library's byte texts.
//
// A byte from 0x81 to 0x9F or from 0xE0 to 0xFC is the lead byte of a two-byte character; a
// valid trail byte lies in 0x40-0x7E or 0x80-0xFC. Unless a routine says otherwise, a
// character's length is 2 when its first byte is a lead byte and the next byte is not NUL, 1
// for any other nonzero byte, and 0 at the terminating NUL, so no walk steps over a terminator.
// Routines taking (start, end) work on counted bytes and never read at or past `end`.
#pragma once

#include <cstddef>
#include <string>

namespace ej {

constexpr bool IsSjisLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsSjisTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

/// Length of the character at `text` as described above (0, 1 or 2).
std::size_t SjisCharLength(const char* text);

/// Bytes taken by the first `n` characters of the NUL-terminated text (fewer at the NUL).
std::size_t SjisCharsToBytes(const char* text, std::size_t n);

/// Counts the characters in the first `byte_count` bytes; a lead byte always counts two bytes
/// here. False when a NUL comes first or the last character is cut; *count holds the
/// characters counted so far either way.
bool SjisCountChars(const char* text, std::size_t byte_count, std::size_t* count);

/// False at a NUL; true for a byte that is no lead byte; for a lead byte, true only when a valid
/// trail byte follows before `end`.
bool IsValidSjisChar(const char* position, const char* end);

/// The first position whose character is not valid, or `end`.
const char* SjisFirstInvalidChar(const char* start, const char* end);

/// Repairs the character at `position` in place and returns the position after it: a NUL
/// becomes "#"; a lead byte with an invalid trail byte becomes, with that byte, the white
/// square (0x81 0xA1); a lead byte that is the last byte before `end` becomes "#" (the square
/// would not fit). Valid characters are left alone. The byte count never changes.
char* RepairSjisChar(char* position, char* end);

/// Repairs every invalid character of [start, end) in place.
void RepairSjisText(char* start, char* end);

/// True when the text starts with a full-width digit (0x82 0x4F .. 0x82 0x58).
bool IsFullWidthDigit(const char* text);

/// The two bytes 0x82, c + 31: the full-width form of a digit or a capital letter.
std::string FullWidthCharString(char c);

/// The inverse of FullWidthCharString: the second byte minus 31.
char FullWidthToAscii(const char* two_byte_char);

/// True when the text holds only ASCII white space and full-width spaces (0x81 0x40); the empty
/// text is blank.
bool IsBlankText(const char* text);

/// The first position, at a character boundary, where the key's first character occurs; null
/// when the key is empty or the character does not occur.
const char* SjisFindFirstChar(const char* text, const char* key);

/// The first position, at a character boundary, where the needle occurs; the text's end for an
/// empty needle; null when absent.
const char* SjisFindText(const char* text, const char* needle);

/// SjisFindText with the one-byte needle `byte` (the NUL byte, an empty needle, gives the end).
const char* SjisFindChar(const char* text, char byte);

}  // namespace ej
