#include "codeconv/kanji_converter.h"

#include "codeconv/halfwidth_kana.h"
#include "codeconv/jis_mapping.h"

namespace codeconv {
namespace {

unsigned char at(std::string_view t, size_t i) { return i < t.size() ? static_cast<unsigned char>(t[i]) : 0; }

const char kKanjiIn[] = "\x1B$B";
const char kKanjiOut[] = "\x1B(B";

}  // namespace

void writeSjisFromEuc(std::string_view euc, std::string& out) {
  for (size_t i = 0; i < euc.size();) {
    const unsigned char b = at(euc, i);
    if (!(b & 0x80)) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    const unsigned char next = at(euc, i + 1);
    if (b == kEucSingleShift2 && isHalfwidthKana(next)) {
      out.push_back(static_cast<char>(next));
      i += 2;
      continue;
    }
    if (next & 0x80) {
      const auto [s1, s2] = jisToSjis(b & 0x7F, next & 0x7F);
      out.push_back(static_cast<char>(s1));
      out.push_back(static_cast<char>(s2));
      i += 2;
    } else {
      ++i;  // a high byte without a high partner has no Shift-JIS form
    }
  }
}

void writeJisFromEuc(std::string_view euc, std::string& out) {
  bool twoByte = false;
  bool loneHighCopied = false;
  for (size_t i = 0; i < euc.size();) {
    const unsigned char b = at(euc, i);
    const unsigned char next = at(euc, i + 1);
    const bool odd = (b >= 0x80 && b <= 0xA0) || b == 0xFF;
    if (b == kEucSingleShift2 && isHalfwidthKana(next)) {
      // ISO-2022-JP has no half-width katakana: the full-width letter stands in.
      if (!twoByte) {
        out += kKanjiIn;
        twoByte = true;
      }
      const uint16_t wide = kWideKana[next - 0xA1];
      const auto [j1, j2] = sjisToJis(static_cast<uint8_t>(wide >> 8), static_cast<uint8_t>(wide & 0xFF));
      out.push_back(static_cast<char>(j1));
      out.push_back(static_cast<char>(j2));
      i += 2;
      continue;
    }
    if ((b >= 0xA1 && b <= 0xFE) || (odd && !isJisByte(next))) {
      if (!twoByte) {
        out += kKanjiIn;
        twoByte = true;
      }
      if (next & 0x80) {
        out.push_back(static_cast<char>(b & 0x7F));
        out.push_back(static_cast<char>(next & 0x7F));
        i += 2;
      } else {
        ++i;
      }
      continue;
    }
    if (odd) {
      if (!(b == 0xA0 && loneHighCopied)) out.push_back(static_cast<char>(b));
      loneHighCopied = true;
      ++i;
      continue;
    }
    if (twoByte) {
      out += kKanjiOut;
      twoByte = false;
    }
    out.push_back(static_cast<char>(b));
    ++i;
  }
  if (twoByte) out += kKanjiOut;
}

KanjiCode KanjiConverter::resolve(KanjiCode from, std::string_view input) {
  if (from == KanjiCode::Detect) {
    from = detectKanjiCode(input);
    // A piece that goes on with a kanji run or completes a held-back pair may show nothing to
    // detect; copying it raw would corrupt the text, so it keeps the code of the piece before.
    if (from == KanjiCode::None && (decoder_.holdsBytes() || decoder_.inTwoByteMode())) from = lastDecoded_;
  }
  if (from != KanjiCode::None && from != KanjiCode::Detect) lastDecoded_ = from;
  return from;
}

bool KanjiConverter::tooLong(std::string_view input) const {
  return presetSize_ > 0 && static_cast<size_t>(presetSize_) < beforeNul(input).size();
}

ConvertStatus KanjiConverter::convert(KanjiCode target, KanjiCode from, std::string_view input,
                                      std::string& out) {
  if (tooLong(input)) return ConvertStatus::TooLong;
  input = beforeNul(input);
  from = resolve(from, input);
  out.clear();
  if (from == KanjiCode::None || from == target) {
    out.assign(input);
    return ConvertStatus::Ok;
  }
  if (target == KanjiCode::Euc) {
    decoder_.decode(from, input, out);
    return ConvertStatus::Ok;
  }
  work_.clear();
  decoder_.decode(from, input, work_);
  if (target == KanjiCode::ShiftJis) {
    writeSjisFromEuc(work_, out);
  } else {
    writeJisFromEuc(work_, out);
  }
  return ConvertStatus::Ok;
}

ConvertStatus KanjiConverter::toSjis(KanjiCode from, std::string_view input, std::string& out) {
  return convert(KanjiCode::ShiftJis, from, input, out);
}

ConvertStatus KanjiConverter::toEuc(KanjiCode from, std::string_view input, std::string& out) {
  return convert(KanjiCode::Euc, from, input, out);
}

ConvertStatus KanjiConverter::toJis(KanjiCode from, std::string_view input, std::string& out) {
  return convert(KanjiCode::Jis, from, input, out);
}

void KanjiConverter::finish(KanjiCode from, KanjiCode target, std::string& out) {
  out.clear();
  work_.clear();
  decoder_.finish(from, work_);
  switch (target) {
    case KanjiCode::ShiftJis:
      writeSjisFromEuc(work_, out);
      break;
    case KanjiCode::Jis:
      writeJisFromEuc(work_, out);
      break;
    case KanjiCode::Euc:
      out = work_;
      break;
    default:
      break;
  }
}

void KanjiConverter::setInputSize(long size) {
  presetSize_ = size;
  std::string fresh;
  if (size > 0) fresh.reserve(static_cast<size_t>(size) + 2);
  work_.swap(fresh);
}

long KanjiConverter::requiredBufferSize(short code, long size) {
  if (size < 0) return 0;
  // Up to two bytes held back from the previous call come out before the new input.
  const long decoded = size + 2;
  switch (static_cast<KanjiCode>(code)) {
    case KanjiCode::ShiftJis:
      return 2 * decoded + 1;  // widened katakana double in length
    case KanjiCode::Euc:
      return 2 * decoded + 1;  // half-width katakana gain their shift
    // A half-width katakana before an ASCII byte becomes kanji-in, a pair, kanji-out and the
    // byte: 9 bytes for 2; then the closing kanji-out and the NUL.
    case KanjiCode::Jis:
      return (decoded * 9 + 1) / 2 + 3 + 1;
    default:
      return 0;
  }
}

}  // namespace codeconv
