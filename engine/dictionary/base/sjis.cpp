/*
 * Measures, checks, repairs and searches Shift-JIS text by stepping whole characters from the
 * start. The stepping matters because a trail byte can equal an ASCII byte, so a plain byte search
 * could match in the middle of a character. Repair works in a loop: SjisFirstInvalidChar finds the
 * next bad position and RepairSjisChar rewrites it and moves on.
 */
#include "engine/dictionary/base/sjis.h"

#include <cstring>

namespace ej {
namespace {

// Plain char may be signed, in which case 0x81 would compare as a negative number and miss the
// lead byte ranges.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::size_t SjisCharLength(const char* text) {
  if (text[0] == '\0') return 0;
  if (IsSjisLeadByte(U(text[0])) && text[1] != '\0') return 2;
  return 1;
}

std::size_t SjisCharsToBytes(const char* text, std::size_t n) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t length = SjisCharLength(text + bytes);
    if (length == 0) break;
    bytes += length;
  }
  return bytes;
}

bool SjisCountChars(const char* text, std::size_t byte_count, std::size_t* count) {
  std::size_t chars = 0;
  std::size_t i = 0;
  bool ok = true;
  while (i < byte_count) {
    if (text[i] == '\0') {
      ok = false;
      break;
    }
    std::size_t length = IsSjisLeadByte(U(text[i])) ? 2 : 1;
    // For the bytes 82 A0 82 with byte_count 3, the first pair counts, then a length of 2 exceeds
    // the 1 byte left: count 1, result false.
    if (length > byte_count - i) {
      ok = false;
      break;
    }
    i += length;
    ++chars;
  }
  if (count) *count = chars;
  return ok;
}

bool IsValidSjisChar(const char* position, const char* end) {
  if (position >= end || *position == '\0') return false;
  if (!IsSjisLeadByte(U(*position))) return true;
  return position + 1 < end && IsSjisTrailByte(U(position[1]));
}

const char* SjisFirstInvalidChar(const char* start, const char* end) {
  const char* p = start;
  while (p < end) {
    if (!IsValidSjisChar(p, end)) return p;
    // The character has just passed the check, so a lead byte has its trail byte before end and a
    // step of 2 cannot pass it.
    p += IsSjisLeadByte(U(*p)) ? 2 : 1;
  }
  return end;
}

char* RepairSjisChar(char* position, char* end) {
  if (position >= end) return end;
  if (*position == '\0') {
    *position = '#';
    return position + 1;
  }
  if (!IsSjisLeadByte(U(*position))) return position + 1;
  if (position + 1 >= end) {
    *position = '#';
    return position + 1;
  }
  // A NUL after a lead byte also fails this test and is overwritten as half of the square.
  if (!IsSjisTrailByte(U(position[1]))) {
    position[0] = '\x81';
    position[1] = '\xA1';
  }
  return position + 2;
}

void RepairSjisText(char* start, char* end) {
  char* p = start;
  while (p < end) {
    p = const_cast<char*>(SjisFirstInvalidChar(p, end));
    if (p >= end) break;
    // At least one byte is passed on each call while p is before end, so the loop ends.
    p = RepairSjisChar(p, end);
  }
}

bool IsFullWidthDigit(const char* text) {
  return U(text[0]) == 0x82 && U(text[1]) >= 0x4F && U(text[1]) <= 0x58;
}

// For example '0' (0x30) gives 0x4F and 'A' (0x41) gives 0x60.
std::string FullWidthCharString(char c) { return std::string{'\x82', static_cast<char>(U(c) + 31)}; }

char FullWidthToAscii(const char* two_byte_char) { return static_cast<char>(U(two_byte_char[1]) - 31); }

bool IsBlankText(const char* text) {
  const char* p = text;
  while (*p) {
    if (IsAsciiSpace(*p)) {
      ++p;
    } else if (U(p[0]) == 0x81 && U(p[1]) == 0x40) {
      p += 2;
    } else {
      return false;
    }
  }
  return true;
}

const char* SjisFindFirstChar(const char* text, const char* key) {
  std::size_t key_length = SjisCharLength(key);
  if (key_length == 0) return nullptr;
  for (const char* p = text; *p; p += SjisCharLength(p)) {
    if (std::strncmp(p, key, key_length) == 0) return p;
  }
  return nullptr;
}

const char* SjisFindText(const char* text, const char* needle) {
  std::size_t needle_length = std::strlen(needle);
  if (needle_length == 0) return text + std::strlen(text);
  for (const char* p = text; *p; p += SjisCharLength(p)) {
    // Searching for the byte 5C in the pair 83 5C finds nothing, since p stops only at 83. strncmp
    // ends at a NUL, so a needle longer than the remaining text is not read past it.
    if (std::strncmp(p, needle, needle_length) == 0) return p;
  }
  return nullptr;
}

const char* SjisFindChar(const char* text, char byte) {
  const char needle[2] = {byte, '\0'};
  return SjisFindText(text, needle);
}

}  // namespace ej
