// Japanese encodings as the conversion service numbers them, and their detection scores.
#pragma once

#include <string_view>

namespace codeconv {

// The code numbers callers pass and receive; the values are part of the COM contract.
enum class KanjiCode : short {
  Detect = 0,  // "not given": detect first (conversions only)
  None = 1,    // nothing recognised: plain single-byte text
  ShiftJis = 2,
  Jis = 3,  // ISO-2022-JP
  Euc = 4,  // EUC-JP
};

// The text as the NUL-terminated string callers hand over: it ends at its first NUL.
constexpr std::string_view BeforeNul(std::string_view text) {
  const auto nul = text.find('\0');
  return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// Each score is one forward pass over the text up to its end or its first NUL byte.
long JisScore(std::string_view text);   // escape sequences plus 7-bit pairs inside kanji-in
long SjisScore(std::string_view text);  // Shift-JIS lead/trail pairs
long EucScore(std::string_view text);   // EUC-JP two-byte pairs

// Picks the code with the highest score; a Shift-JIS/EUC tie (including 0, 0) gives None.
KanjiCode DetectKanjiCode(std::string_view text);

// Pair tests shared by the scores and the decoder.
constexpr bool IsSjisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF); }
constexpr bool IsSjisTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
constexpr bool IsEucLead(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }
constexpr bool IsEucTrail(unsigned char b) { return (b >= 0x21 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); }
constexpr bool IsJisByte(unsigned char b) { return b >= 0x21 && b <= 0x7E; }
// Half-width katakana: a single byte in Shift-JIS, after the single shift 0x8E in EUC-JP.
constexpr bool IsHalfwidthKana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }
constexpr unsigned char kEucSingleShift2 = 0x8E;

}  // namespace codeconv
