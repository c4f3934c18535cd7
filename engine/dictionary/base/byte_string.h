// Byte-string routines of the dictionary library: suffix tests, comparison without case,
// trimming, case changes, splitting, and the romaji marker stripping of paraphrase texts.
//
// Texts are NUL-terminated byte strings (Shift-JIS). White space means the ASCII white-space
// bytes (space, \t, \n, \v, \f, \r), never a byte from 0x80; case means ASCII letters only,
// whatever the process locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ej {

constexpr bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

/// Where `suffix` would start if `text` ended with it, or null when the suffix is longer. For a
/// one-byte suffix the position must also be a character boundary of the text (null inside a
/// two-byte character), so a trail byte never passes for an ASCII ending.
const char* SuffixPosition(const char* text, const char* suffix);

bool StrEndsWith(const char* text, const char* suffix);
bool StrEndsWithNoCase(const char* text, const char* suffix);

/// Same length and, byte by byte, the same byte or the same ASCII letter in either case.
bool StrEqualNoCase(const char* a, const char* b);
/// Equal after upper-casing every byte (ASCII letters only).
bool SameTextNoCase(const char* a, const char* b);
/// The first `n` bytes equal without case, or both texts end, equal, before `n` bytes; true for
/// n = 0.
bool StrEqualNoCaseN(const char* a, const char* b, std::uint16_t n);

std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);

/// Upper-cases every byte below 0x80 in place, one byte at a time: trail bytes of two-byte
/// characters that are lower-case letters change too.
void StringToUpperAscii(std::string& text);
void StringToUpperAscii(char* text);
/// Lower-cases the ASCII letters in place, stepping over two-byte characters.
void StringToLowerSjis(std::string& text);
void StringToLowerSjis(char* text);

/// The romanised paraphrase text without its first "-MO2" and then its first "-MO", or the
/// empty text when what remains is not romaji that could be shown as kana: it begins with "xx",
/// or before any "{" it holds a capital letter (not the start of "Qta") at the start of the
/// text, after a "-", or other than A, I, E, O, N, Q. Two-byte characters are stepped over.
std::string StripMO2(const char* text);

/// Skips white space at *cursor, takes the run of bytes up to the next white space or the end
/// (bytes from 0x80 belong to the word), and leaves *cursor after it. Empty at the end.
std::string SplitWord(const char** cursor);

}  // namespace ej
