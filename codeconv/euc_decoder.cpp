#include "codeconv/euc_decoder.h"

#include "codeconv/euc_writers.h"
#include "codeconv/halfwidth_kana.h"
#include "codeconv/jis_mapping.h"

namespace codeconv {
namespace {

constexpr unsigned char kEsc = 0x1B;

}  // namespace

bool EucDecoder::MayBeginPair(KanjiCode from, unsigned char b, bool twoByte) {
  if (twoByte && IsJisByte(b)) return true;
  if (from == KanjiCode::ShiftJis) return IsSjisLead(b);
  if (from == KanjiCode::Euc) return IsEucLead(b) || b == kEucSingleShift2;
  return false;
}

void EucDecoder::Decode(KanjiCode from, std::string_view input, std::string& out) {
  Run(from, input, false, out);
}

void EucDecoder::Finish(KanjiCode from, std::string& out) { Run(from, {}, true, out); }

std::string_view EucDecoder::TakeHeldBefore(std::string_view input, std::string& joined) {
  input = BeforeNul(input);
  // The held-back bytes and the new input are read as one sequence; joining them costs a copy
  // only when something was held, and lets the loops read plain memory.
  if (heldCount_ > 0) {
    joined.assign(reinterpret_cast<const char*>(held_), static_cast<size_t>(heldCount_));
    joined.append(input);
    input = joined;
  }
  heldCount_ = 0;
  return input;
}

void EucDecoder::Run(KanjiCode from, std::string_view input, bool atEnd, std::string& out) {
  std::string joined;
  input = TakeHeldBefore(input, joined);
  const auto* s = reinterpret_cast<const unsigned char*>(input.data());
  const size_t n = input.size();
  // Every byte of input gives at most two bytes of output.
  const size_t start = out.size();
  out.resize(start + 2 * n);
  unsigned char* w =
      RunFrom(from, s, n, 0, false, atEnd, reinterpret_cast<unsigned char*>(out.data()) + start);
  out.resize(static_cast<size_t>(w - reinterpret_cast<unsigned char*>(out.data())));
}

void EucDecoder::DecodeToSjis(KanjiCode from, std::string_view input, std::string& work, std::string& out) {
  std::string joined;
  input = TakeHeldBefore(input, joined);
  const auto* s = reinterpret_cast<const unsigned char*>(input.data());
  const size_t n = input.size();
  const size_t start = out.size();
  out.resize(start + n);  // Shift-JIS is never longer than the EUC or JIS form
  auto* base = reinterpret_cast<unsigned char*>(out.data());
  unsigned char* w = base + start;
  bool highSeen = false;
  // Kept in locals: the output is written through a byte pointer, which may alias the members.
  bool twoByte = twoByte_;
  bool kanjiInSeen = kanjiInSeen_;
  size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (!twoByte && b < 0x80 && b != kEsc && b != 0x0E && b != 0x0F) {
      *w++ = b;
      ++i;
      continue;
    }
    if (i + 1 >= n) break;
    const unsigned char next = s[i + 1];
    if (from == KanjiCode::Euc) {
      if (b >= 0xA1 && b <= 0xFE && next >= 0xA1 && next <= 0xFE) {
        const auto [s1, s2] = JisToSjis(b & 0x7F, next & 0x7F);
        *w++ = s1;
        *w++ = s2;
        highSeen = true;
        i += 2;
        continue;
      }
      if (b == kEucSingleShift2 && IsHalfwidthKana(next)) {
        *w++ = next;
        highSeen = true;
        i += 2;
        continue;
      }
      break;
    }
    if (twoByte && IsJisByte(b) && IsJisByte(next)) {
      const auto [s1, s2] = JisToSjis(b, next);
      *w++ = s1;
      *w++ = s2;
      i += 2;
      continue;
    }
    if (b == kEsc && i + 2 < n) {
      const unsigned char b2 = s[i + 2];
      if (next == '$' && (b2 == 'B' || b2 == '@')) {
        twoByte = true;
        kanjiInSeen = true;
        i += 3;
        continue;
      }
      if (next == '(' && (b2 == 'B' || b2 == 'J' || b2 == 'H')) {
        twoByte = false;
        i += 3;
        continue;
      }
    }
    break;
  }
  twoByte_ = twoByte;
  kanjiInSeen_ = kanjiInSeen;
  out.resize(static_cast<size_t>(w - base));
  if (i == n) return;
  // The rest, from a byte the loop above does not take, the two-step way.
  work.clear();
  work.resize(2 * (n - i));
  auto* workBase = reinterpret_cast<unsigned char*>(work.data());
  work.resize(static_cast<size_t>(RunFrom(from, s, n, i, highSeen, false, workBase) - workBase));
  WriteSjisFromEuc(work, out);
}

unsigned char* EucDecoder::RunFrom(KanjiCode from, const unsigned char* s, size_t n, size_t i, bool highSeen,
                                   bool atEnd, unsigned char* w) {
  auto at = [&](size_t k) -> unsigned char { return k < n ? s[k] : 0; };
  // highSeen: SO and SI are dropped only until the first high byte of this call.
  auto hold = [&](size_t from_i) {
    for (size_t k = from_i; k < n; ++k) held_[heldCount_++] = s[k];
  };
  // Kept in locals: the output is written through a byte pointer, which may alias the members.
  bool twoByte = twoByte_;
  bool kanjiInSeen = kanjiInSeen_;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80 && !twoByte && b != kEsc && b != 0x0E && b != 0x0F) {
      // Plain ASCII outside kanji-in: copied as it stands, and never the start of a pair.
      *w++ = b;
      ++i;
      continue;
    }
    const bool last = i + 1 >= n;
    const unsigned char next = at(i + 1);
    if (b & 0x80) highSeen = true;
    if (b == 0x80 || (b == 0xA0 && kanjiInSeen)) {
      ++i;
      continue;
    }
    if (b == kEsc) {
      if (last && !atEnd) {
        hold(i);
        break;
      }
      const unsigned char b2 = at(i + 2);
      if ((next == '$' || next == '(') && i + 2 >= n && !atEnd) {
        // An escape sequence cut by the end of this piece: wait for its last byte.
        hold(i);
        break;
      }
      if (next == '$' && (b2 == 'B' || b2 == '@')) {
        twoByte = true;
        kanjiInSeen = true;
        i += 3;
        continue;
      }
      if (next == '(' && (b2 == 'B' || b2 == 'J' || b2 == 'H')) {
        twoByte = false;
        i += 3;
        continue;
      }
      if (next == '$' || next == '(' || next == ',') twoByte = false;
      // Otherwise the escape byte is an ordinary byte below.
    }
    // Only a byte that may begin a pair waits for the next piece: a single-byte character
    // held back at the end of a text would never come out.
    if (last && !atEnd && MayBeginPair(from, b, twoByte)) {
      hold(i);
      break;
    }
    if (from == KanjiCode::ShiftJis && (b & 0x80) && IsSjisLead(b) && IsSjisTrail(next)) {
      const auto [j1, j2] = SjisToJis(b, next);
      *w++ = static_cast<unsigned char>(j1 | 0x80);
      *w++ = static_cast<unsigned char>(j2 | 0x80);
      i += 2;
      continue;
    }
    if (from == KanjiCode::ShiftJis && IsHalfwidthKana(b)) {
      // EUC form writes half-width katakana after its single shift, as EUC-JP does.
      *w++ = kEucSingleShift2;
      *w++ = b;
      ++i;
      continue;
    }
    if (from == KanjiCode::Euc &&
        ((b == kEucSingleShift2 && IsHalfwidthKana(next)) || (IsEucLead(b) && IsEucTrail(next)))) {
      *w++ = b;
      *w++ = next;
      i += 2;
      continue;
    }
    if (twoByte && IsJisByte(b) && IsJisByte(next)) {
      *w++ = static_cast<unsigned char>(b | 0x80);
      *w++ = static_cast<unsigned char>(next | 0x80);
      i += 2;
      continue;
    }
    if (!twoByte && (b == 0x0E || b == 0x0F) && !highSeen) {
      ++i;
      continue;
    }
    *w++ = b;
    ++i;
  }
  twoByte_ = twoByte;
  kanjiInSeen_ = kanjiInSeen;
  return w;
}

}  // namespace codeconv
