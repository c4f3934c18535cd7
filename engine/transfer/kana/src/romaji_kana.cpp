/*
 * Turns code page 932 kana into romaji by table lookup, and romaji back into kana through the
 * calling thread's output buffer. The way to romaji walks whole characters and records which input
 * byte each piece came from. Both ways touch that buffer: one clears its blank-skipping option,
 * the other resets it, so text collected there before is lost.
 */
#include "ej/kana/romaji_kana.h"

#include "ej/kana/output_buffer.h"
#include "kana_tables.h"
#include "sjis_bytes.h"

namespace ej {

namespace {

template <std::size_t N>
const char* FindRomaji(const detail::KanaRow (&table)[N], std::string_view kana) {
  // The first matching row wins, so the order of rows matters wherever a key occurs twice.
  for (const detail::KanaRow& row : table) {
    if (kana == row.kana) return row.romaji;
  }
  return nullptr;
}

}  // namespace

const char* KanaOfSyllable(std::string_view syllable) {
  for (const detail::KanaRow& row : detail::kRomajiToKana) {
    if (syllable == row.romaji) return row.kana;
  }
  return nullptr;
}

RomanizedKana RomanizeKana(std::string_view input) {
  OutputBufferOfThread().SetSkipLeadingBlanks(false);
  const std::string_view text = detail::UpToNul(input);
  RomanizedKana out;
  out.romaji.reserve(2 * text.size() + 1);
  // Slots where no character's romaji starts stay 0: for か, "ka", slots 0 and 1 both hold 0.
  out.offsets.assign(2 * text.size() + 2, 0);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = detail::CharLengthAt(text, i);
    const std::string_view ch = text.substr(i, n);
    const char* romaji = nullptr;
    if (n == 2) {
      const auto lead = static_cast<unsigned char>(ch[0]);
      if (lead == 0x82) {
        romaji = FindRomaji(detail::kHiraganaToRomaji, ch);
      } else if (lead == 0x81 || lead == 0x83) {
        romaji = FindRomaji(detail::kKatakanaToRomaji, ch);
      }
    }
    // Positions beyond 65,535 bytes wrap, as the 16-bit map of callers records them.
    out.offsets[out.romaji.size()] = static_cast<std::uint16_t>(i);
    out.romaji.append(romaji ? std::string_view(romaji) : ch);
    i += n;
  }
  return out;
}

std::string KanaOfRomaji(std::string_view text) {
  JapaneseOutputBuffer& buffer = OutputBufferOfThread();
  buffer.Reset(false);
  // Letters that complete no syllable stay pending and are missing from the result.
  buffer.AppendRomaji(text);
  return buffer.Text();
}

std::string KanaOfString(std::string_view text) { return KanaOfRomaji(text); }

}  // namespace ej
