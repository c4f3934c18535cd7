#include "codeconv/kanji_converter.h"

#include "codeconv/halfwidth_kana.h"
#include "codeconv/jis_mapping.h"

namespace codeconv {
KanjiCode KanjiConverter::Resolve(KanjiCode from, std::string_view input) {
  if (from == KanjiCode::Detect) {
    from = DetectKanjiCode(input);
    // A piece that goes on with a kanji run or completes a held-back pair may show nothing to
    // detect; copying it raw would corrupt the text, so it keeps the code of the piece before.
    if (from == KanjiCode::None && (decoder_.HoldsBytes() || decoder_.InTwoByteMode())) from = lastDecoded_;
  }
  if (from != KanjiCode::None && from != KanjiCode::Detect) lastDecoded_ = from;
  return from;
}

bool KanjiConverter::TooLong(std::string_view input) const {
  return presetSize_ > 0 && static_cast<size_t>(presetSize_) < BeforeNul(input).size();
}

ConvertStatus KanjiConverter::Convert(KanjiCode target, KanjiCode from, std::string_view input,
                                      std::string& out) {
  if (TooLong(input)) return ConvertStatus::TooLong;
  input = BeforeNul(input);
  from = Resolve(from, input);
  out.clear();
  if (from == KanjiCode::None || from == target) {
    out.assign(input);
    return ConvertStatus::Ok;
  }
  if (target == KanjiCode::Euc) {
    decoder_.Decode(from, input, out);
    return ConvertStatus::Ok;
  }
  if (target == KanjiCode::ShiftJis && (from == KanjiCode::Euc || from == KanjiCode::Jis)) {
    decoder_.DecodeToSjis(from, input, work_, out);
    return ConvertStatus::Ok;
  }
  work_.clear();
  decoder_.Decode(from, input, work_);
  if (target == KanjiCode::ShiftJis) {
    WriteSjisFromEuc(work_, out);
  } else {
    WriteJisFromEuc(work_, out);
  }
  return ConvertStatus::Ok;
}

ConvertStatus KanjiConverter::ToSjis(KanjiCode from, std::string_view input, std::string& out) {
  return Convert(KanjiCode::ShiftJis, from, input, out);
}

ConvertStatus KanjiConverter::ToEuc(KanjiCode from, std::string_view input, std::string& out) {
  return Convert(KanjiCode::Euc, from, input, out);
}

ConvertStatus KanjiConverter::ToJis(KanjiCode from, std::string_view input, std::string& out) {
  return Convert(KanjiCode::Jis, from, input, out);
}

void KanjiConverter::Finish(KanjiCode from, KanjiCode target, std::string& out) {
  out.clear();
  work_.clear();
  decoder_.Finish(from, work_);
  switch (target) {
    case KanjiCode::ShiftJis:
      WriteSjisFromEuc(work_, out);
      break;
    case KanjiCode::Jis:
      WriteJisFromEuc(work_, out);
      break;
    case KanjiCode::Euc:
      out = work_;
      break;
    default:
      break;
  }
}

void KanjiConverter::SetInputSize(long size) {
  presetSize_ = size;
  std::string fresh;
  if (size > 0) fresh.reserve(static_cast<size_t>(size) + 2);
  work_.swap(fresh);
}

long KanjiConverter::RequiredBufferSize(short code, long size) {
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
