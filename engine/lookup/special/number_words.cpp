/*
 * Decides from the characters of a word alone whether it can be read as an ordinal, a year, a
 * decimal number or a sequence of initials. Years and decimals share one scan for permitted
 * characters and differ in what they ask for afterwards. The tests keep no state and do not
 * exclude each other: 1998 is both a year and a decimal number.
 */
#include "engine/lookup/special/number_words.h"

#include <cstdlib>

#include "engine/dictionary/base/byte_string.h"
#include "engine/dictionary/base/sjis.h"

namespace ej {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// The characters a year or decimal number is written with; separators are ',' and '.' for a
// decimal number, and '-' and '/' (never first or last) for both.
bool HasNumberCharacters(const std::string& text, bool decimal) {
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (IsSjisLeadByte(b) && i + 1 < n && text[i + 1] != '\0') {
      // The bytes 81 40 pass only as the last two of the text; any other double-byte character
      // refuses it.
      const bool fullWidthSpace = b == 0x81 && static_cast<unsigned char>(text[i + 1]) == 0x40;
      if (!fullWidthSpace || i + 2 != n) return false;
      i += 2;
      continue;
    }
    const char c = text[i];
    const bool inner = i != 0 && i + 1 != n;
    if (!(IsDigit(c) || IsAsciiSpace(c) || ((c == '-' || c == '/') && inner) ||
          (decimal && (c == ',' || c == '.')))) {
      return false;
    }
    ++i;
  }
  return true;
}

// Needed because the character scan also accepts an empty text and bare separators.
bool HasDigit(const std::string& text) {
  for (char c : text) {
    if (IsDigit(c)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> IsOrdinalNumber(const std::string& text) {
  // Also keeps the access to the third byte from the end within the text.
  if (text.size() < 3) return std::nullopt;
  const char before = text[text.size() - 3];
  const char* t = text.c_str();
  if (StrEndsWithNoCase(t, "th")) {
  } else if (StrEndsWithNoCase(t, "rd")) {
    if (before != '3') return std::nullopt;
  } else if (StrEndsWithNoCase(t, "nd")) {
    if (before != '2') return std::nullopt;
  } else if (StrEndsWithNoCase(t, "st")) {
    if (before != '1') return std::nullopt;
  } else {
    return std::nullopt;
  }
  std::string digits = text.substr(0, text.size() - 2);
  for (char c : digits) {
    if (!IsDigit(c) && c != ',') return std::nullopt;
  }
  if (!HasDigit(digits)) return std::nullopt;
  return digits;
}

bool IsYearNumber(const std::string& text) {
  if (!HasNumberCharacters(text, false)) return false;
  // Reads up to the first character that is no digit, so 1998-99 gives 1998; an empty text gives 0
  // and fails the range.
  const int value = std::atoi(text.c_str());
  return value >= 1001 && value <= 2200;
}

bool IsDecimalNumber(const std::string& text) { return HasNumberCharacters(text, true) && HasDigit(text); }

bool IsInitialSequence(const std::string& text, bool periodFollows) {
  if (text.size() < 3) return false;
  std::size_t i = 0;
  for (; i + 1 < text.size(); i += 2) {
    if (!IsCapital(text[i]) || text[i + 1] != '.') return false;
  }
  // Reached with an even length, when every letter had its period. With U.S the loop stops at the
  // S.
  if (i == text.size()) return true;
  return IsCapital(text[i]) && periodFollows;
}

}  // namespace ej
