// Dictionary paraphrases and headwords are outside bytes: every routine that reads them as
// romaji or Shift-JIS must take any byte string without reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/dictionary/forms/form_rules.h"
#include "engine/dictionary/forms/paraphrase_display.h"
#include "engine/transfer/kana/output_buffer.h"
#include "engine/transfer/kana/romaji_kana.h"
#include "engine/transfer/kana/sjis_text_tests.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const ej::RomanizedKana r = ej::RomanizeKana(text);
  if (r.offsets.size() < r.romaji.size()) __builtin_trap();
  ej::KanaOfRomaji(text);
  ej::KanaOfRomaji(r.romaji);

  ej::ResetOutputBuffer(true);
  ej::AppendRomaji(text);
  ej::OutputBufferOfThread().AppendJapanese(text);
  ej::FlushRomajiSyllable(true);

  ej::ToFullWidthNumber(text);
  ej::IsLiteralGroupStart(text);
  ej::EndsWithLiteralGroup(text);
  if (size > 0 && ej::StartOfLastCharacter(text.data(), size) < text.data()) __builtin_trap();

  for (int kind = 0; kind < ej::word_kind::kCount; ++kind) {
    std::string coded;
    int formClass = 0;
    ej::FormStemText(&coded, &formClass, kind, text);
    ej::FirstAlternativeForm(kind, text);
  }
  // The first byte picks a target symbol, the second a part of speech.
  const ej::TargetSymbol target = size > 0 ? data[0] : 0;
  const ej::GrammarCode pos = size > 1 ? data[1] : 0;
  ej::ParaphraseDisplayText(text.substr(size > 2 ? 2 : size), target, pos);
  return 0;
}
