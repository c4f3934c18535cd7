/*
 * Rewrites EUC form as Shift-JIS or as ISO-2022-JP. Both writers append in the same way: they grow
 * the caller's string to an upper bound, store through a raw pointer, then cut the string back to
 * what was written, so a branch that writes more needs a larger bound. No state outlives a call:
 * the JIS writer starts each one in ASCII and closes its own kanji-in.
 */
#include "codeconv/euc_writers.h"

#include "codeconv/halfwidth_kana.h"
#include "codeconv/jis_mapping.h"
#include "codeconv/kanji_code.h"

namespace codeconv {
namespace {

const char kKanjiIn[] = "\x1B$B";
const char kKanjiOut[] = "\x1B(B";

}  // namespace

void WriteSjisFromEuc(std::string_view euc, std::string& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(euc.data());
  const size_t n = euc.size();
  const size_t start = out.size();
  out.resize(start + n);  // never longer than the EUC form
  auto* w = reinterpret_cast<unsigned char*>(out.data()) + start;
  for (size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    if (!(b & 0x80)) {
      *w++ = b;
      ++i;
      continue;
    }
    const unsigned char next = i + 1 < n ? s[i + 1] : 0;
    // Tested before the general pair, because a kana byte has its high bit set too and 0x8E 0xB1
    // would otherwise go through JisToSjis.
    if (b == kEucSingleShift2 && IsHalfwidthKana(next)) {
      *w++ = next;
      i += 2;
      continue;
    }
    // Only the high bit is checked, not the lead and trail ranges: 0xB4 0xC1 is stripped to 0x34
    // 0x41 and becomes 0x8A 0xBF.
    if (next & 0x80) {
      const auto [s1, s2] = JisToSjis(b & 0x7F, next & 0x7F);
      *w++ = s1;
      *w++ = s2;
      i += 2;
    } else {
      ++i;  // a high byte without a high partner has no Shift-JIS form
    }
  }
  out.resize(static_cast<size_t>(w - reinterpret_cast<unsigned char*>(out.data())));
}

void WriteJisFromEuc(std::string_view euc, std::string& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(euc.data());
  const size_t n = euc.size();
  const size_t start = out.size();
  // At worst a half-width katakana before an ASCII byte: kanji-in, a pair, kanji-out and the
  // byte for two bytes in; plus the closing kanji-out.
  out.resize(start + (n * 9 + 1) / 2 + 8);
  auto* w = reinterpret_cast<unsigned char*>(out.data()) + start;
  auto put = [&w](const char* text) {
    for (; *text; ++text) *w++ = static_cast<unsigned char>(*text);
  };
  bool twoByte = false;
  bool loneHighCopied = false;
  for (size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    if (b < 0x80 && !twoByte) {
      *w++ = b;
      ++i;
      continue;
    }
    const unsigned char next = i + 1 < n ? s[i + 1] : 0;
    const bool odd = (b >= 0x80 && b <= 0xA0) || b == 0xFF;
    if (b == kEucSingleShift2 && IsHalfwidthKana(next)) {
      // ISO-2022-JP has no half-width katakana: the full-width letter stands in.
      if (!twoByte) {
        put(kKanjiIn);
        twoByte = true;
      }
      // For 0xB1 the index is 16 and the entry 0x8341, which SjisToJis turns into 0x25 0x22.
      const uint16_t wide = kWideKana[next - 0xA1];
      const auto [j1, j2] = SjisToJis(static_cast<uint8_t>(wide >> 8), static_cast<uint8_t>(wide & 0xFF));
      *w++ = j1;
      *w++ = j2;
      i += 2;
      continue;
    }
    // An odd byte comes here too unless a byte in 0x21-0x7E follows it. As the last byte it sees 0
    // for next, so it opens kanji-in and is then dropped.
    if ((b >= 0xA1 && b <= 0xFE) || (odd && !IsJisByte(next))) {
      if (!twoByte) {
        put(kKanjiIn);
        twoByte = true;
      }
      if (next & 0x80) {
        *w++ = static_cast<unsigned char>(b & 0x7F);
        *w++ = static_cast<unsigned char>(next & 0x7F);
        i += 2;
      } else {
        ++i;
      }
      continue;
    }
    if (odd) {
      // 0xA0 is copied only when no odd byte has reached this branch earlier in the call.
      if (!(b == 0xA0 && loneHighCopied)) *w++ = b;
      loneHighCopied = true;
      ++i;
      continue;
    }
    if (twoByte) {
      put(kKanjiOut);
      twoByte = false;
    }
    *w++ = b;
    ++i;
  }
  if (twoByte) put(kKanjiOut);
  out.resize(static_cast<size_t>(w - reinterpret_cast<unsigned char*>(out.data())));
}

}  // namespace codeconv
