/*
 * Classifies and rewrites code page 932 text one character at a time, so that the second byte of a
 * double-byte character is not mistaken for a brace or other ASCII character. The functions keep
 * no state between calls. The two group tests follow the same brace and null marker rules as the
 * romaji converter, through FindCloseBrace and IsNullMarker.
 */
#include "engine/transfer/kana/sjis_text_tests.h"

#include "engine/transfer/kana/output_buffer.h"
#include "sjis_bytes.h"

namespace ej {

namespace {

constexpr std::size_t kFullWidthLimit = 100;

}  // namespace

std::string ToFullWidthNumber(std::string_view text) {
  if (text.size() >= kFullWidthLimit) {
    // Cut on a character boundary so that "..." never joins the lead byte of a cut character.
    std::size_t cut = 0;
    while (cut < kFullWidthLimit) {
      const std::size_t n = detail::CharLengthAt(text, cut);
      // With 99 single bytes before a double-byte character, the cut stays at 99.
      if (cut + n > kFullWidthLimit) break;
      cut += n;
    }
    return std::string(text.substr(0, cut)) + "...";
  }
  std::string out;
  // The largest growth is one hyphen to the three bytes of "{-}".
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = detail::CharLengthAt(text, i);
    const char c = text[i];
    if (n == 1 && detail::IsAsciiDigit(c)) {
      out += '\x82';
      // '0' (0x30) becomes 0x82 0x4F, the full-width zero, and '9' becomes 0x82 0x58.
      out += static_cast<char>(c + 0x1F);
    } else if (n == 1 && c == '-') {
      // The braces keep the hyphen in the output, since AppendRomaji drops a bare one.
      out += "{-}";
    } else {
      out.append(text.substr(i, n));
    }
    i += n;
  }
  return out;
}

bool IsLiteralGroupStart(std::string_view text) {
  if (text.size() < 2 || text[0] != '{') return false;
  if (IsNullMarker(text.substr(1))) return false;
  if (detail::FindCloseBrace(text, 1) == std::string_view::npos) return false;
  return detail::IsAsciiGraphic(text[1]) && text[1] != '}';
}

bool EndsWithLiteralGroup(std::string_view text) {
  if (text.size() < 3 || text.back() != '}' || !detail::IsAsciiGraphic(text[text.size() - 2])) return false;
  bool result = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t close = text[i] == '{' ? detail::FindCloseBrace(text, i + 1) : std::string_view::npos;
    if (close == std::string_view::npos) {
      result = false;
      i += detail::CharLengthAt(text, i);
      continue;
    }
    const std::string_view group = text.substr(i + 1, close - i - 1);
    if (IsNullMarker(group)) {
      result = false;
    } else {
      // The last character of the group, or the "{" itself when the group is empty.
      std::string_view lastChar = text.substr(i, 1);
      for (std::size_t j = 0; j < group.size(); j += lastChar.size()) {
        lastChar = group.substr(j, detail::CharLengthAt(group, j));
      }
      // "{ア}" passes the quick check above because the trail byte 0x41 looks like "A"; here its
      // size of two rejects it.
      result = lastChar.size() == 1 && detail::IsAsciiGraphic(lastChar[0]);
    }
    i = close + 1;
  }
  return result;
}

const char* StartOfLastCharacter(const char* data, std::size_t count) {
  // A single byte is its own character, even a lead byte (stepping back would leave the data).
  if (count <= 1) return data;
  if (detail::IsLead(data[count - 1])) return data + count - 2;
  std::size_t j = count - 2;
  while (j > 0 && detail::IsLead(data[j])) --j;
  // A byte that is no lead byte always ends a character, so the one after it starts a new one. In
  // "xア" (0x78 0x83 0x41) the walk back stops at x, p becomes 1, and the forward scan returns
  // offset 1.
  std::size_t p = detail::IsLead(data[j]) ? j : j + 1;
  std::size_t last = p;
  while (p < count) {
    last = p;
    p += (detail::IsLead(data[p]) && p + 1 < count) ? 2 : 1;
  }
  return data + last;
}

}  // namespace ej
