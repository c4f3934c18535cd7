/*
 * Guesses the encoding of a text by counting the sequences typical of each candidate. The three
 * scores are independent passes over the same bytes, and DetectKanjiCode only compares their
 * counts.
 */
#include "codeconv/kanji_code.h"

namespace codeconv {
namespace {

constexpr unsigned char kEsc = 0x1B;

// Gives 0 past the end, which fits no pair or escape test, so callers may look ahead without a
// bounds check.
unsigned char at(std::string_view t, size_t i) { return i < t.size() ? static_cast<unsigned char>(t[i]) : 0; }

}  // namespace

long JisScore(std::string_view text) {
  const auto t = BeforeNul(text);
  long count = 0;
  bool twoByte = false;
  size_t i = 0;
  while (i < t.size()) {
    const unsigned char b = at(t, i);
    if (b & 0x80) {
      ++i;
      continue;
    }
    if (b == kEsc) {
      const unsigned char b1 = at(t, i + 1);
      const unsigned char b2 = at(t, i + 2);
      if (b1 == '$' && (b2 == 'B' || b2 == '@')) {
        twoByte = true;
        ++count;
        i += 3;
        continue;
      }
      // An unknown last byte still ends two-byte mode, but scores nothing, and only the escape
      // byte is skipped.
      if (b1 == '(') {
        twoByte = false;
        if (b2 == 'B' || b2 == 'J' || b2 == 'H') {
          ++count;
          i += 3;
          continue;
        }
      } else if (b1 == '$' || b1 == ',') {
        twoByte = false;
      }
      ++i;
      continue;
    }
    if (twoByte) {
      // A line end closes kanji-in for the score only; EucDecoder stays in two-byte mode across
      // it.
      if (b == '\n') {
        twoByte = false;
      } else if (IsJisByte(b) && IsJisByte(at(t, i + 1))) {
        ++count;
        i += 2;
        continue;
      }
    }
    ++i;
  }
  return count;
}

long SjisScore(std::string_view text) {
  const auto t = BeforeNul(text);
  long count = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const unsigned char b = at(t, i);
    if ((b & 0x80) && IsSjisLead(b) && IsSjisTrail(at(t, i + 1))) {
      ++count;
      ++i;
    }
  }
  return count;
}

long EucScore(std::string_view text) {
  const auto t = BeforeNul(text);
  long count = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (IsEucLead(at(t, i)) && IsEucTrail(at(t, i + 1))) {
      ++count;
      ++i;
    }
  }
  return count;
}

KanjiCode DetectKanjiCode(std::string_view text) {
  const long j = JisScore(text);
  const long s = SjisScore(text);
  const long e = EucScore(text);
  // JIS must beat both others outright: with scores of 2, 2 and 0 the answer is Shift-JIS.
  if (j > s && j > e) return KanjiCode::Jis;
  if (s > e) return KanjiCode::ShiftJis;
  if (e > s) return KanjiCode::Euc;
  return KanjiCode::None;
}

}  // namespace codeconv
