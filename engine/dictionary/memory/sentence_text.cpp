/*
 * Measures, normalises and trims Shift-JIS text by walking it one character at a time from the
 * front. CharLength and SpaceLength are the steps the rest is built on: the normalising and
 * trimming loops ask first for a space, then for a character, and advance by the length returned.
 * Positions passed in must be character starts, since a trail byte alone can look like a letter.
 * No state is kept between calls.
 */
#include "engine/dictionary/memory/sentence_text.h"

namespace ej::tm {

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool IsAsciiSpace(unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); }

std::size_t CharLength(std::string_view text, std::size_t i) {
  if (i >= text.size()) return 0;
  if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) return 2;
  return 1;
}

std::size_t SpaceLength(std::string_view text, std::size_t i) {
  if (i >= text.size()) return 0;
  const auto b = static_cast<unsigned char>(text[i]);
  if (IsAsciiSpace(b)) return 1;
  if (b == 0x81 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x40) return 2;
  return 0;
}

void Normalise(std::string& text, bool upperCase) {
  std::string out;
  out.reserve(text.size());
  bool pendingSpace = false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (std::size_t s = SpaceLength(text, i)) {
      // A space is written only before the next character, and not while the output is empty, so
      // both ends lose their spaces: "  a  b " becomes "a b".
      pendingSpace = !out.empty();
      i += s;
      continue;
    }
    if (pendingSpace) out.push_back(' ');
    pendingSpace = false;
    const std::size_t n = CharLength(text, i);
    if (n == 2) {
      out.append(text, i, 2);
    } else {
      char c = text[i];
      if (upperCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      out.push_back(c);
    }
    i += n;
  }
  text.swap(out);
}

std::string Normalised(std::string_view text, bool upperCase) {
  std::string s(text);
  Normalise(s, upperCase);
  return s;
}

void TrimSpaces(std::string& text) {
  std::size_t begin = 0;
  while (std::size_t s = SpaceLength(text, begin)) begin += s;
  // The end of the last character that is not a space, walking character by character so that
  // a trail byte 0x40 after 0x81 is never mistaken for part of something else.
  std::size_t end = begin;
  std::size_t i = begin;
  while (i < text.size()) {
    if (std::size_t s = SpaceLength(text, i)) {
      i += s;
      continue;
    }
    i += CharLength(text, i);
    end = i;
  }
  text = text.substr(begin, end - begin);
}

bool IsBlank(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t s = SpaceLength(text, i);
    if (s == 0) return false;
    i += s;
  }
  return true;
}

std::size_t PreviousCharStart(std::string_view text, std::size_t i) {
  // Shift-JIS cannot be read backwards: in 0x83 0x41 the second byte is also "A". Walking from the
  // front settles it, and position 2 gives 0.
  std::size_t pos = 0, prev = 0;
  while (pos < i && pos < text.size()) {
    prev = pos;
    pos += CharLength(text, pos);
  }
  return prev;
}

}  // namespace ej::tm
