// One conversion object: the three conversions through EUC form, with their carried decoder
// state and the optional preset input size. Not thread-safe; the COM face adds the lock.
#pragma once

#include <string>
#include <string_view>

#include "codeconv/euc_decoder.h"
#include "codeconv/euc_writers.h"
#include "codeconv/kanji_code.h"

namespace codeconv {

enum class ConvertStatus {
  Ok,
  TooLong,  // the input is longer than the preset input size: nothing converted
};

class KanjiConverter {
 public:
  // Each conversion replaces `out` with the converted text (no NUL is appended). `from` may be
  // Detect, which runs detectKanjiCode on the input first (a piece that detects as None while
  // the decoder waits for the rest of a pair or is inside kanji-in keeps the code read before);
  // None and the target's own code copy the input unchanged. Only the text before the input's
  // first NUL counts.
  ConvertStatus ToSjis(KanjiCode from, std::string_view input, std::string& out);
  ConvertStatus ToEuc(KanjiCode from, std::string_view input, std::string& out);
  ConvertStatus ToJis(KanjiCode from, std::string_view input, std::string& out);

  // Converts what the decoder still holds back as the end of a text read as `from`, into the
  // target code, and replaces `out` with it (empty when nothing is held).
  void Finish(KanjiCode from, KanjiCode target, std::string& out);

  // The largest input the conversions accept; 0 (the default) means no limit. Also reserves the
  // work buffer so that conversions of inputs up to that size do not allocate.
  void SetInputSize(long size);
  long InputSize() const { return presetSize_; }

  // Bytes a caller's buffer needs, terminating NUL included, for the converted form of an input
  // of `size` bytes in `code`: Shift-JIS (which also covers the widened katakana of
  // widenHalfwidthKana), JIS or EUC; 0 for any other code. The sizes cover the worst case,
  // bytes held back from the previous call included.
  static long RequiredBufferSize(short code, long size);

  const EucDecoder& Decoder() const { return decoder_; }

 private:
  // The body of the three conversions; `target` is ShiftJis, Euc or Jis.
  ConvertStatus Convert(KanjiCode target, KanjiCode from, std::string_view input, std::string& out);
  bool TooLong(std::string_view input) const;
  KanjiCode Resolve(KanjiCode from, std::string_view input);

  EucDecoder decoder_;
  long presetSize_ = 0;
  KanjiCode lastDecoded_ = KanjiCode::None;  // the code the last conversion read
  std::string work_;                         // EUC form on the way to Shift-JIS or JIS
};

}  // namespace codeconv
