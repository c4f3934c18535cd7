/*
 * Compares, trims, cuts and case-folds byte strings with no locale: folding goes through one
 * ASCII-only helper. The plain comparisons take each byte alone, so they also fold a Shift-JIS
 * trail byte that falls among the ASCII letters; the Sjis pair steps over lead and trail together
 * to keep such bytes as they are.
 */
#include "webproxy/text/proxy_strings.h"

namespace webgate {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

bool EqualNoCaseN(std::string_view a, int n, std::string_view b, int m) {
  if (m < 0) m = static_cast<int>(b.size());
  // m is no longer negative here, so n = 0 matches only m = 0 and a negative n matches nothing.
  if (n < 1) return m == n;
  if (m != n || a.size() < static_cast<size_t>(n)) return false;
  return EqualNoCase(a.substr(0, n), b.substr(0, m));
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string TrimRight(std::string_view s) {
  size_t end = s.size();
  while (end > 0 && IsWhiteSpace(s[end - 1])) --end;
  return std::string(s.substr(0, end));
}

std::string Left(std::string_view s, size_t n) { return std::string(s.substr(0, n)); }

std::string Mid(std::string_view s, size_t position) {
  if (position >= s.size()) return {};
  std::string_view rest = s.substr(position);
  return std::string(rest.substr(0, rest.find('\0')));
}

bool IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

std::string LowerSjis(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    if (IsSjisLead(static_cast<unsigned char>(out[i]))) {
      ++i;  // the trail byte may look like a capital; it is not one
      continue;
    }
    out[i] = LowerAscii(out[i]);
  }
  return out;
}

bool EqualNoCaseSjis(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (IsSjisLead(static_cast<unsigned char>(a[i]))) {
      if (a[i] != b[i]) return false;
      // The trail byte must match exactly: 0x83 0x41 and 0x83 0x61 differ here, while EqualNoCase
      // finds them equal. A lead byte ending the text has no trail, and the size check stops the
      // read.
      if (++i < a.size() && a[i] != b[i]) return false;
      continue;
    }
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace webgate
