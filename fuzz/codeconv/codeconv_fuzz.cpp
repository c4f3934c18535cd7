// Fuzz target for the code conversion service: any bytes, read as any code, fed in pieces.
// Checks that nothing crashes and that no output outgrows the buffer size callers are told.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "codeconv/halfwidth_kana.h"
#include "codeconv/kanji_converter.h"

using codeconv::KanjiCode;
using codeconv::KanjiConverter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // First byte: source code (0-4) and target (ShiftJis, Jis, Euc); second: piece length.
  const auto from = static_cast<KanjiCode>(data[0] % 5);
  const KanjiCode targets[] = {KanjiCode::ShiftJis, KanjiCode::Jis, KanjiCode::Euc};
  const KanjiCode to = targets[(data[0] / 5) % 3];
  const size_t piece = 1 + data[1] % 64;
  const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);

  codeconv::DetectKanjiCode(input);
  KanjiConverter c;
  std::string out;
  for (size_t pos = 0; pos < input.size(); pos += piece) {
    const std::string_view chunk = input.substr(pos, piece);
    if (to == KanjiCode::ShiftJis) c.ToSjis(from, chunk, out);
    if (to == KanjiCode::Jis) c.ToJis(from, chunk, out);
    if (to == KanjiCode::Euc) c.ToEuc(from, chunk, out);
    const long inLen = static_cast<long>(codeconv::BeforeNul(chunk).size());
    if (static_cast<long>(out.size()) + 1 >
        KanjiConverter::RequiredBufferSize(static_cast<short>(to), inLen)) {
      std::abort();
    }
  }
  c.Finish(from == KanjiCode::Detect ? KanjiCode::ShiftJis : from, to, out);
  const std::string wide = codeconv::WidenHalfwidthKana(input);
  const long inLen = static_cast<long>(codeconv::BeforeNul(input).size());
  if (static_cast<long>(wide.size()) + 1 >
      KanjiConverter::RequiredBufferSize(static_cast<short>(KanjiCode::ShiftJis), inLen)) {
    std::abort();
  }
  return 0;
}
