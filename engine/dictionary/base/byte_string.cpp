/*
 * Compares, trims, splits and changes the case of Shift-JIS byte strings, and filters romanised
 * texts. Both suffix tests first get a candidate position from SuffixPosition and then compare
 * from there. Where a trail byte could pass for an ASCII letter, the code walks from the start of
 * the text by whole characters; the comparisons go byte by byte. Nothing is kept between calls:
 * SplitWord stores its place in the caller's cursor.
 */
#include "engine/dictionary/base/byte_string.h"

#include <cstring>

#include "engine/dictionary/base/sjis.h"

namespace ej {

// A non-null result only says that the suffix would fit, so callers still compare. An empty suffix
// gives the terminator, and every text ends with it.
const char* SuffixPosition(const char* text, const char* suffix) {
  std::size_t text_length = std::strlen(text);
  std::size_t suffix_length = std::strlen(suffix);
  if (suffix_length > text_length) return nullptr;
  const char* position = text + (text_length - suffix_length);
  // A boundary can only be found by walking from the start. For the bytes 83 41 and the suffix "A"
  // the position is 1, but the walk steps from 0 to 2, so the result is null.
  if (suffix_length == 1) {
    const char* p = text;
    while (p < position) p += SjisCharLength(p);
    if (p != position) return nullptr;
  }
  return position;
}

bool StrEndsWith(const char* text, const char* suffix) {
  const char* position = SuffixPosition(text, suffix);
  return position && std::strcmp(position, suffix) == 0;
}

bool StrEndsWithNoCase(const char* text, const char* suffix) {
  const char* position = SuffixPosition(text, suffix);
  return position && StrEqualNoCase(position, suffix);
}

bool StrEqualNoCase(const char* a, const char* b) {
  std::size_t length = std::strlen(a);
  if (length != std::strlen(b)) return false;
  for (std::size_t i = 0; i < length; ++i)
    if (a[i] != b[i] && AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

bool SameTextNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    if (AsciiUpper(*a) != AsciiUpper(*b)) return false;
    // Both bytes are equal here, so a zero in one means that both texts end.
    if (*a == '\0') return true;
  }
}

// Stops at a common end, so bytes after the terminators are never read, even when n is larger.
bool StrEqualNoCaseN(const char* a, const char* b, std::uint16_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    if (a[i] == '\0') return true;
  }
  return true;
}

std::string TrimLeft(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsAsciiSpace(text[i])) ++i;
  return text.substr(i);
}

std::string TrimRight(const std::string& text) {
  std::size_t n = text.size();
  while (n > 0 && IsAsciiSpace(text[n - 1])) --n;
  return text.substr(0, n);
}

void StringToUpperAscii(char* text) {
  for (char* p = text; *p; ++p) *p = AsciiUpper(*p);
}

void StringToUpperAscii(std::string& text) {
  for (char& c : text) c = AsciiUpper(c);
}

void StringToLowerSjis(char* text) {
  for (char* p = text; *p;) {
    std::size_t length = SjisCharLength(p);
    if (length == 1) *p = AsciiLower(*p);
    p += length;
  }
}

void StringToLowerSjis(std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Same rule as the NUL-terminated form: a lead byte followed by a nonzero byte is one
    // two-byte character; an embedded NUL counts as one byte.
    bool pair =
        IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() && text[i + 1] != '\0';
    if (pair) {
      i += 2;
    } else {
      text[i] = AsciiLower(text[i]);
      ++i;
    }
  }
}

std::string StripMO2(const char* text) {
  std::string result(text);
  // The longer marker goes first: removing "-MO" from "kau-MO2" would leave "kau2".
  if (std::size_t at = result.find("-MO2"); at != std::string::npos) result.erase(at, 4);
  if (std::size_t at = result.find("-MO"); at != std::string::npos) result.erase(at, 3);
  if (result.compare(0, 2, "xx") == 0) return std::string();
  const char* start = result.c_str();
  for (const char* p = start; *p && *p != '{'; p += SjisCharLength(p)) {
    char c = *p;
    if (c < 'A' || c > 'Z') continue;
    // Passes over the Q alone; the scan goes on with the "t".
    if (std::strncmp(p, "Qta", 3) == 0) continue;
    bool at_start = p == start;
    bool after_hyphen = p > start && p[-1] == '-';
    // These six capitals are allowed inside a word: "kaNa" is kept, while "kaKu", "Nana" and
    // "ka-Na" give the empty text.
    bool unusual = std::strchr("AIEONQ", c) == nullptr;
    if (at_start || after_hyphen || unusual) return std::string();
  }
  return result;
}

// Called again and again, it walks through a text: "  ab c" gives "ab", "c" and then the empty
// string, with the cursor resting on the terminator.
std::string SplitWord(const char** cursor) {
  const char* p = *cursor;
  while (*p && IsAsciiSpace(*p)) ++p;
  const char* begin = p;
  while (*p && !IsAsciiSpace(*p)) ++p;
  *cursor = p;
  return std::string(begin, p);
}

}  // namespace ej
