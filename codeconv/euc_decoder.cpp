#include "codeconv/euc_decoder.h"

#include "codeconv/jis_mapping.h"

namespace codeconv {
namespace {

constexpr unsigned char kEsc = 0x1B;

// The held-back bytes followed by the new input, read as one sequence ending at a NUL.
class Stream {
 public:
  Stream(const unsigned char* held, int heldCount, std::string_view input)
      : held_(held), heldCount_(static_cast<size_t>(heldCount)), input_(beforeNul(input)) {}
  size_t size() const { return heldCount_ + input_.size(); }
  unsigned char at(size_t i) const {
    if (i < heldCount_) return held_[i];
    i -= heldCount_;
    return i < input_.size() ? static_cast<unsigned char>(input_[i]) : 0;
  }

 private:
  const unsigned char* held_;
  size_t heldCount_;
  std::string_view input_;
};

}  // namespace

bool EucDecoder::mayBeginPair(KanjiCode from, unsigned char b) const {
  if (twoByte_ && isJisByte(b)) return true;
  if (from == KanjiCode::ShiftJis) return isSjisLead(b);
  if (from == KanjiCode::Euc) return isEucLead(b) || b == kEucSingleShift2;
  return false;
}

void EucDecoder::decode(KanjiCode from, std::string_view input, std::string& out) {
  run(from, input, false, out);
}

void EucDecoder::finish(KanjiCode from, std::string& out) { run(from, {}, true, out); }

void EucDecoder::run(KanjiCode from, std::string_view input, bool atEnd, std::string& out) {
  unsigned char held[2] = {held_[0], held_[1]};
  const Stream s(held, heldCount_, input);
  heldCount_ = 0;
  const size_t n = s.size();
  bool highSeen = false;  // SO and SI are dropped only until the first high byte of this call
  size_t i = 0;
  auto hold = [&](size_t from_i) {
    for (size_t k = from_i; k < n; ++k) held_[heldCount_++] = s.at(k);
  };
  while (i < n) {
    const unsigned char b = s.at(i);
    const bool last = i + 1 >= n;
    const unsigned char next = s.at(i + 1);
    if (b & 0x80) highSeen = true;
    if (b == 0x80 || (b == 0xA0 && kanjiInSeen_)) {
      ++i;
      continue;
    }
    if (b == kEsc) {
      if (last && !atEnd) {
        hold(i);
        return;
      }
      const unsigned char b2 = s.at(i + 2);
      if ((next == '$' || next == '(') && i + 2 >= n && !atEnd) {
        // An escape sequence cut by the end of this piece: wait for its last byte.
        hold(i);
        return;
      }
      if (next == '$' && (b2 == 'B' || b2 == '@')) {
        twoByte_ = true;
        kanjiInSeen_ = true;
        i += 3;
        continue;
      }
      if (next == '(' && (b2 == 'B' || b2 == 'J' || b2 == 'H')) {
        twoByte_ = false;
        i += 3;
        continue;
      }
      if (next == '$' || next == '(' || next == ',') twoByte_ = false;
      // Otherwise the escape byte is an ordinary byte below.
    }
    // Only a byte that may begin a pair waits for the next piece: a single-byte character
    // held back at the end of a text would never come out.
    if (last && !atEnd && mayBeginPair(from, b)) {
      hold(i);
      return;
    }
    if (from == KanjiCode::ShiftJis && (b & 0x80) && isSjisLead(b) && isSjisTrail(next)) {
      const auto [j1, j2] = sjisToJis(b, next);
      out.push_back(static_cast<char>(j1 | 0x80));
      out.push_back(static_cast<char>(j2 | 0x80));
      i += 2;
      continue;
    }
    if (from == KanjiCode::ShiftJis && isHalfwidthKana(b)) {
      // EUC form writes half-width katakana after its single shift, as EUC-JP does.
      out.push_back(static_cast<char>(kEucSingleShift2));
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    if (from == KanjiCode::Euc && b == kEucSingleShift2 && isHalfwidthKana(next)) {
      out.push_back(static_cast<char>(b));
      out.push_back(static_cast<char>(next));
      i += 2;
      continue;
    }
    if (from == KanjiCode::Euc && isEucLead(b) && isEucTrail(next)) {
      out.push_back(static_cast<char>(b));
      out.push_back(static_cast<char>(next));
      i += 2;
      continue;
    }
    if (twoByte_ && isJisByte(b) && isJisByte(next)) {
      out.push_back(static_cast<char>(b | 0x80));
      out.push_back(static_cast<char>(next | 0x80));
      i += 2;
      continue;
    }
    if (!twoByte_ && (b == 0x0E || b == 0x0F) && !highSeen) {
      ++i;
      continue;
    }
    out.push_back(static_cast<char>(b));
    ++i;
  }
}

}  // namespace codeconv
