/*
 * Tests a lookup text's length, brings the text into one script and tells which dictionary
 * direction a word belongs to. NormalizeLookupText takes the script from the first character after
 * the blanks, then converts the rest through FullWidthOf or SingleByteOf. Those two go through
 * UTF-16 for the ASCII range and share one table for half-width katakana. NormalizeLookupText does
 * not apply the length test itself, so a caller that wants the limit has to call TestLookupLength
 * as well.
 */
#include "lexview/lookup_text.h"

#include <array>

#include "platform/text/cp932.h"

namespace lexview {

namespace {

using platform::text::IsCp932LeadByte;
using platform::text::IsCp932TrailByte;

// The half-width katakana bytes 0xA1..0xDF and their full-width characters, in order.
constexpr char kKatakana[] =
    "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤ"
    "ユヨラリルレロワン゛゜";

// Byte 0xA1 + i widens to entry i.
const std::array<std::string, 63>& KatakanaTable() {
  static const std::array<std::string, 63> table = [] {
    std::array<std::string, 63> t;
    const std::u16string wide = platform::text::Utf8ToUtf16(kKatakana);
    for (size_t i = 0; i < t.size() && i < wide.size(); ++i)
      t[i] = platform::text::Utf16ToCp932(std::u16string_view(&wide[i], 1));
    return t;
  }();
  return table;
}

bool IsHalfWidthKatakana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

bool IsTrimmedSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

LengthTest TestLookupLength(std::string_view text) {
  if (text.empty()) return LengthTest::kEmpty;
  // 63 bytes pass, 64 do not.
  return text.size() >= kLookupLimit ? LengthTest::kTooLong : LengthTest::kPasses;
}

bool IsJapaneseWord(std::string_view cp932) {
  // The unsigned type matters: as a signed char no byte would ever reach 0x80.
  for (unsigned char c : cp932)
    if (c >= 0x80) return true;
  return false;
}

std::string FullWidthOf(unsigned char byte) {
  if (byte == ' ') return "\x81\x40";
  if (byte > ' ' && byte < 0x7F) {
    // The full-width forms U+FF01..U+FF5E stand in the same order as ASCII 0x21..0x7E.
    const char16_t wide = static_cast<char16_t>(0xFF01 + (byte - 0x21));
    std::size_t replaced = 0;
    // For 'A' (0x41) `wide` is U+FF21. A character that had to be replaced has no form in the code
    // page and gives "".
    std::string out = platform::text::Utf16ToCp932(std::u16string_view(&wide, 1), &replaced);
    return replaced ? std::string() : out;
  }
  // The range check keeps the index between 0 and 62, inside the table's 63 entries.
  if (IsHalfWidthKatakana(byte)) return KatakanaTable()[byte - 0xA1];
  return {};
}

std::string SingleByteOf(unsigned char lead, unsigned char trail) {
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  std::size_t replaced = 0;
  const std::u16string wide = platform::text::Cp932ToUtf16(std::string_view(pair, 2), &replaced);
  if (replaced || wide.size() != 1) return {};
  const char16_t c = wide[0];
  if (c == 0x3000) return " ";
  // The reverse of the step in FullWidthOf: U+FF21 gives 0x21 + 0x20, which is 'A'.
  if (c >= 0xFF01 && c <= 0xFF5E) return std::string(1, static_cast<char>(0x21 + (c - 0xFF01)));
  const std::string bytes(pair, 2);
  const auto& table = KatakanaTable();
  // `bytes` holds two bytes, so a table entry left empty cannot match.
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == bytes) return std::string(1, static_cast<char>(0xA1 + i));
  return {};
}

std::string NormalizeLookupText(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsTrimmedSpace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && IsTrimmedSpace(static_cast<unsigned char>(text[end - 1]))) --end;
  // Leading blanks, half-width and full-width (a 0x81 as the last byte is no blank).
  for (;;) {
    // Both kinds of blank may alternate, so they are tested in turn until neither matches.
    if (begin < end && text[begin] == ' ') {
      ++begin;
    } else if (begin + 1 < end && static_cast<unsigned char>(text[begin]) == 0x81 &&
               static_cast<unsigned char>(text[begin + 1]) == 0x40) {
      begin += 2;
    } else {
      break;
    }
  }
  std::string out;
  if (begin >= end) return out;
  const unsigned char first = static_cast<unsigned char>(text[begin]);
  // A full-width letter, digit or sign begins an English word ("Ａｐｐｌｅ" is looked up as
  // "Apple"); any other double-byte character or a half-width katakana a Japanese one.
  bool japanese = IsHalfWidthKatakana(first);
  if (IsCp932LeadByte(first) && begin + 1 < end) {
    const std::string single = SingleByteOf(first, static_cast<unsigned char>(text[begin + 1]));
    // Full-width katakana shrink to bytes from 0xA1 up, so a single-byte form at or above 0x80
    // still means Japanese.
    japanese = single.empty() || static_cast<unsigned char>(single[0]) >= 0x80;
  }
  size_t i = begin;
  // The limit is tested before each character, so a two-byte one added at 2,045 bytes brings the
  // result to 2,047.
  while (i < end && out.size() < kNormalizedLimit) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // A lead byte without a valid trail byte takes the single-byte path, where either script drops
    // it and the next byte is read on its own.
    const bool pair =
        IsCp932LeadByte(c) && i + 1 < end && IsCp932TrailByte(static_cast<unsigned char>(text[i + 1]));
    if (pair) {
      if (japanese) {
        out.append(text.substr(i, 2));
      } else {
        out += SingleByteOf(c, static_cast<unsigned char>(text[i + 1]));
      }
      i += 2;
      continue;
    }
    if (japanese) {
      out += FullWidthOf(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out;
}

}  // namespace lexview
