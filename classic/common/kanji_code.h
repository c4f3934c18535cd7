// Kanji code conversion of the classic translator. The user and the messages between the two
// programs see Shift-JIS; the analyzer's dictionaries, its sentence buffer, the analysis tree
// file and the translator's alternatives hold EUC-JP. Shift-JIS <-> JIS X 0208 is the published
// arithmetic mapping; what is particular is the treatment of single bytes, half-width katakana,
// control bytes and full-width ASCII.
//
// The widening table puts every printable ASCII byte on its full-width JIS X 0208 form. Where
// the narrowing table has several forms for one ASCII byte, widening takes one of them:
//   '"' -> A1C9 (”), '\'' -> A1C7 (’), '-' -> A1DD (－, the full-width minus), '\\' -> A1EF (￥);
// each narrows back to its byte. '~' widens to 〜 (A1C1), which stays two-byte when narrowed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace classic {

/// Longest widened text the analyzer and the translator accept.
inline constexpr std::size_t kWidenedTextLimit = 500;

/// A JIS X 0208 code (the high bit of each byte ignored, so an EUC-JP code will do) to its
/// Shift-JIS code.
std::uint16_t JisToSjis(std::uint16_t code);
/// A Shift-JIS code to its EUC-JP code (JIS X 0208 + 0x8080).
std::uint16_t SjisToEuc(std::uint16_t code);

enum class SjisKind {
  kOther = 0,           // control bytes, 0x7F, 0x80, 0xF0-0xFF, a lead byte without a trail byte
  kDoubleByte = 1,      // a two-byte character: two bytes used
  kWidened = 2,         // a single byte of the widening table: one byte used
  kVoicedMark = 3,      // ﾞ
  kSemiVoicedMark = 4,  // ﾟ
};

struct SjisClass {
  SjisKind kind = SjisKind::kOther;
  std::uint16_t euc = 0;  // for kinds 1 and 2
  std::size_t used = 1;   // bytes of the input taken
};

/// Classifies the character at `at` of `text` (at < text.size()).
SjisClass ClassifySjis(std::string_view text, std::size_t at);

/// The JIS X 0208 code of the full-width form of a single byte (0x20-0x7E, 0xA0-0xDD); 0 for any
/// other byte.
std::uint16_t HalfToFull(unsigned char byte);

/// Shift-JIS to EUC-JP with every single byte widened; half-width katakana followed by a voiced
/// or semi-voiced mark they take become one character (ｶﾞ -> ガ); other marks, control bytes and
/// bad bytes are dropped. False, with `text` unchanged, when the result would exceed `limit`
/// bytes: the output is bounded while it is written.
bool SjisToEucFullwidth(std::string& text, std::size_t limit = kWidenedTextLimit);
/// Two-byte characters to EUC-JP, kind-0 bytes dropped, every other byte kept.
std::string SjisToEucKeepSingle(std::string_view text);
/// Bytes 0x80 and above are copied with their next byte; single bytes are widened, control
/// bytes dropped. False (text unchanged) when the result would exceed `limit` bytes.
bool WidenAsciiToEuc(std::string& text, std::size_t limit = kWidenedTextLimit);
/// EUC-JP to Shift-JIS: every byte 0x80 and above starts a two-byte character; a lone last
/// high byte is dropped.
std::string EucToSjis(std::string_view text);
/// Full-width digits, letters and the symbols of the narrowing table to ASCII; everything else
/// copied.
std::string NarrowEuc(std::string_view text);
/// Narrows the one character at `at`, appending it to `out`; returns the bytes read.
std::size_t NarrowChar(std::string_view text, std::size_t at, std::string& out);

/// The four-byte dictionary mark of a label: its first four bytes, a two-byte character that
/// would not fit whole replaced by blanks, padded with blanks.
std::string DictionaryMark(std::string_view label);

/// Expands an OPT_OL value (items of a dictionary digit, five "@", the translation; items
/// separated by "@") into items "<" mark ">" translation, separated by byte 1, with the
/// translations narrowed. An unknown digit is told to `report` and gets no mark. The result is
/// cut at the start of the item during which it grew beyond 150 bytes.
std::string ExpandTechnicalAlternatives(std::string_view value, std::string_view mark1,
                                        std::string_view mark2,
                                        const std::function<void(const std::string&)>& report = {});

}  // namespace classic
