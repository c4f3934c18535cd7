/*
 * Converts Japanese text between Shift-JIS and EUC and between half-width and full-width
 * characters, and lays out the alternatives of technical dictionaries. The Shift-JIS readers step
 * through a text by the byte count that ClassifySjis reports, and the narrowing code steps by the
 * count from NarrowChar. Codes are 16-bit numbers with the first byte on top, and an EUC code is
 * the JIS code plus 0x8080. The functions with a limit build their result aside and replace the
 * caller's text after full success.
 */
#include "classic/common/kanji_code.h"

#include <array>

#include "codeconv/halfwidth_kana.h"
#include "codeconv/jis_mapping.h"

namespace classic {

namespace {

// The gap from 0xA0 to 0xDF is left out because half-width katakana are single bytes there.
constexpr bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF); }
constexpr bool IsTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC; }

// Full-width JIS X 0208 code of each printable ASCII byte 0x20-0x7E.
constexpr std::array<std::uint16_t, 95> MakeAsciiTable() {
  std::array<std::uint16_t, 95> t{};
  const std::uint16_t symbols[] = {
      0x2121, 0x212A, 0x2149, 0x2174, 0x2170, 0x2173, 0x2175, 0x2147,  //  !"#$%&'
      0x214A, 0x214B, 0x2176, 0x215C, 0x2124, 0x215D, 0x2125, 0x213F,  // ()*+,-./
  };
  for (int i = 0; i < 16; ++i) t[i] = symbols[i];
  // The index is the byte minus 0x20: "5" is 0x35, so entry 0x15 holds 0x2335.
  for (int d = 0; d < 10; ++d) t[0x30 - 0x20 + d] = static_cast<std::uint16_t>(0x2330 + d);
  const std::uint16_t middle[] = {0x2127, 0x2128, 0x2163, 0x2161, 0x2164, 0x2129, 0x2177};  // :;<=>?@
  for (int i = 0; i < 7; ++i) t[0x3A - 0x20 + i] = middle[i];
  for (int c = 0; c < 26; ++c) {
    t[0x41 - 0x20 + c] = static_cast<std::uint16_t>(0x2341 + c);
    t[0x61 - 0x20 + c] = static_cast<std::uint16_t>(0x2361 + c);
  }
  const std::uint16_t brackets[] = {0x214E, 0x216F, 0x214F, 0x2130, 0x2132, 0x212E};  // [\]^_`
  for (int i = 0; i < 6; ++i) t[0x5B - 0x20 + i] = brackets[i];
  const std::uint16_t braces[] = {0x2150, 0x2143, 0x2151, 0x2141};  // {|}~
  for (int i = 0; i < 4; ++i) t[0x7B - 0x20 + i] = braces[i];
  return t;
}

constexpr auto kAsciiWide = MakeAsciiTable();

// Row 1 second bytes (EUC) that narrow to one ASCII byte, 0 where the character stays.
constexpr std::array<char, 96> MakeNarrowTable() {
  std::array<char, 96> t{};
  const struct {
    unsigned char second;
    char ascii;
  } pairs[] = {{0xA1, ' '}, {0xA4, ','},  {0xA5, '.'},  {0xA7, ':'}, {0xA8, ';'}, {0xA9, '?'}, {0xAA, '!'},
               {0xAE, '`'}, {0xB0, '^'},  {0xB1, '~'},  {0xB2, '_'}, {0xBD, '-'}, {0xBE, '-'}, {0xBF, '/'},
               {0xC3, '|'}, {0xC7, '\''}, {0xC8, '"'},  {0xC9, '"'}, {0xCA, '('}, {0xCB, ')'}, {0xCE, '['},
               {0xCF, ']'}, {0xD0, '{'},  {0xD1, '}'},  {0xDC, '+'}, {0xDD, '-'}, {0xE1, '='}, {0xE3, '<'},
               {0xE4, '>'}, {0xEC, '\''}, {0xEF, '\\'}, {0xF0, '$'}, {0xF3, '%'}, {0xF4, '#'}, {0xF5, '&'},
               {0xF6, '*'}, {0xF7, '@'}};
  // Several characters share one ASCII byte, so narrowing cannot always be undone: 0xA1BD becomes
  // "-", which widens to 0xA1DD.
  for (const auto& p : pairs) t[p.second - 0xA0] = p.ascii;
  return t;
}

constexpr auto kNarrow = MakeNarrowTable();

void PutCode(std::string& out, std::uint16_t code) {
  out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
}

// The EUC code of a half-width katakana combined with the voiced (or semi-voiced) mark after it,
// or 0 when the letter takes no such mark.
std::uint16_t CombinedKana(unsigned char kana, unsigned char mark) {
  // Keeps the index inside the kana tables. ASCII characters arrive here as well, since they are
  // also kWidened, and leave with 0.
  if (kana < 0xA1 || kana > 0xDF) return 0;
  const std::uint16_t sjis =
      mark == 0xDE ? codeconv::kWideKanaVoiced[kana - 0xA1] : codeconv::kWideKanaSemiVoiced[kana - 0xA1];
  return sjis ? SjisToEuc(sjis) : 0;
}

}  // namespace

std::uint16_t JisToSjis(std::uint16_t code) {
  // The masks drop the high bits, so JIS and EUC codes are both accepted: 0x2422 and 0xA4A2 give
  // 0x82A0. EucToSjis relies on this.
  const auto [s1, s2] = codeconv::JisToSjis(static_cast<std::uint8_t>((code >> 8) & 0x7F),
                                            static_cast<std::uint8_t>(code & 0x7F));
  return static_cast<std::uint16_t>(s1 << 8 | s2);
}

std::uint16_t SjisToEuc(std::uint16_t code) {
  const auto [j1, j2] =
      codeconv::SjisToJis(static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code));
  // Shift-JIS 0x82A0 is JIS 0x2422, which gives 0xA4A2.
  return static_cast<std::uint16_t>((j1 << 8 | j2) + 0x8080);
}

// Gives a JIS code, not EUC, and 0 for a byte without a full-width form, such as a control
// character. "A" gives 0x2341.
std::uint16_t HalfToFull(unsigned char byte) {
  if (byte >= 0x20 && byte <= 0x7E) return kAsciiWide[byte - 0x20];
  if (byte == 0xA0) return 0x2121;
  // Ends before the marks 0xDE and 0xDF, which ClassifySjis reports as kinds of their own. The
  // subtraction takes back the 0x8080 that SjisToEuc added, so callers can add it alike for every
  // result.
  if (byte >= 0xA1 && byte <= 0xDD)
    return static_cast<std::uint16_t>(SjisToEuc(codeconv::kWideKana[byte - 0xA1]) - 0x8080);
  return 0;
}

// The position must lie inside the text, as the first byte is read without a check.
SjisClass ClassifySjis(std::string_view text, std::size_t at) {
  const auto b = static_cast<unsigned char>(text[at]);
  if (IsLead(b)) {
    // A lead byte at the end of the text or before an unfit second byte is not taken as a pair.
    if (at + 1 < text.size() && IsTrail(static_cast<unsigned char>(text[at + 1]))) {
      const auto code = static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(text[at + 1]));
      return {SjisKind::kDoubleByte, SjisToEuc(code), 2};
    }
    return {};
  }
  if (b == 0xDE) return {SjisKind::kVoicedMark, 0, 1};
  if (b == 0xDF) return {SjisKind::kSemiVoicedMark, 0, 1};
  if (const std::uint16_t wide = HalfToFull(b))
    return {SjisKind::kWidened, static_cast<std::uint16_t>(wide + 0x8080), 1};
  return {};
}

bool SjisToEucFullwidth(std::string& text, std::size_t limit) {
  std::string out;
  out.reserve(std::min(limit, text.size() * 2));
  for (std::size_t i = 0; i < text.size();) {
    const SjisClass c = ClassifySjis(text, i);
    std::uint16_t code = 0;
    // A mark standing alone keeps code 0 and so leaves nothing in the output.
    if (c.kind == SjisKind::kDoubleByte || c.kind == SjisKind::kWidened) code = c.euc;
    std::size_t used = c.used;
    if (c.kind == SjisKind::kWidened && i + 1 < text.size()) {
      const auto mark = static_cast<unsigned char>(text[i + 1]);
      if (mark == 0xDE || mark == 0xDF) {
        if (const std::uint16_t combined = CombinedKana(static_cast<unsigned char>(text[i]), mark)) {
          code = combined;
          // Letter and mark become one character: 0xB6 0xDE gives 0xA5AC. If they do not combine,
          // the mark is met in the next round as a lone one.
          used = 2;
        }
      }
    }
    if (code) {
      // The limit counts bytes, and a result of exactly that size is accepted. On false the
      // caller's text is unchanged.
      if (out.size() + 2 > limit) return false;
      PutCode(out, code);
    }
    i += used;
  }
  text = std::move(out);
  return true;
}

std::string SjisToEucKeepSingle(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const SjisClass c = ClassifySjis(text, i);
    if (c.kind == SjisKind::kDoubleByte) {
      PutCode(out, c.euc);
    } else if (c.kind != SjisKind::kOther) {
      // ASCII, half-width katakana and their marks keep their single byte.
      out.push_back(text[i]);
    }
    i += c.used;
  }
  return out;
}

bool WidenAsciiToEuc(std::string& text, std::size_t limit) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x80) {
      // EUC pairs are copied unchanged; a high byte at the very end is copied alone.
      const std::size_t n = i + 1 < text.size() ? 2 : 1;
      if (out.size() + n > limit) return false;
      out.append(text, i, n);
      i += n;
      continue;
    }
    // Control characters and 0x7F have no full-width form and are dropped.
    if (const std::uint16_t wide = HalfToFull(b)) {
      if (out.size() + 2 > limit) return false;
      PutCode(out, static_cast<std::uint16_t>(wide + 0x8080));
    }
    ++i;
  }
  text = std::move(out);
  return true;
}

std::string EucToSjis(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(text[i++]);
      continue;
    }
    // A first byte without its second ends the conversion and is left out.
    if (i + 1 >= text.size()) break;
    PutCode(out, JisToSjis(static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(text[i + 1]))));
    i += 2;
  }
  return out;
}

// Appends one character, narrowed where possible, and returns the bytes it took from the text.
// That is at least 1, so the callers' loops advance.
std::size_t NarrowChar(std::string_view text, std::size_t at, std::string& out) {
  const auto b1 = static_cast<unsigned char>(text[at]);
  if (b1 < 0x80 || at + 1 >= text.size()) {
    out.push_back(text[at]);
    return 1;
  }
  const auto b2 = static_cast<unsigned char>(text[at + 1]);
  // Row 1 goes through the table: 0xA1DC gives "+". The lower bound on the second byte keeps the
  // index from going below zero.
  if (b1 == 0xA1 && b2 >= 0xA0 && kNarrow[b2 - 0xA0]) {
    out.push_back(kNarrow[b2 - 0xA0]);
  } else if (b1 == 0xA3 &&
             ((b2 >= 0xB0 && b2 <= 0xB9) || (b2 >= 0xC1 && b2 <= 0xDA) || (b2 >= 0xE1 && b2 <= 0xFA))) {
    // Row 3 holds digits and letters at their ASCII places: 0xA3C1 less its row byte and 0x80 is
    // 0x41, "A".
    out.push_back(static_cast<char>(b2 - 0x80));
  } else {
    out.append(text, at, 2);
  }
  return 2;
}

std::string NarrowEuc(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) i += NarrowChar(text, i, out);
  return out;
}

std::string DictionaryMark(std::string_view label) {
  std::string mark;
  for (std::size_t i = 0; i < label.size() && mark.size() < 4;) {
    const auto b = static_cast<unsigned char>(label[i]);
    const std::size_t n = (b >= 0x80 && i + 1 < label.size()) ? 2 : 1;
    // A double-byte character that would cross the fourth byte is left out whole and spaces fill
    // its place, so the mark is exactly four bytes.
    if (mark.size() + n > 4) break;
    mark.append(label, i, n);
    i += n;
  }
  mark.resize(4, ' ');
  return mark;
}

// Turns items of a digit, five "@" and a translation, separated by "@", into marked text with \x01
// between them. With marks "X" and "Y", "1@@@@@AB@2@@@@@C" becomes "<X   >AB\x01<Y   >C".
std::string ExpandTechnicalAlternatives(std::string_view value, std::string_view mark1,
                                        std::string_view mark2,
                                        const std::function<void(const std::string&)>& report) {
  constexpr std::size_t kGrowthLimit = 150;
  std::string out;
  std::size_t i = 0;
  while (i < value.size()) {
    // Where this item begins in the output, so that it can be taken back whole.
    const std::size_t itemStart = out.size();
    const char digit = value[i];
    if (digit == '1' || digit == '2') {
      out += '<';
      out += DictionaryMark(digit == '1' ? mark1 : mark2);
    } else if (report) {
      report("OPT_OL Kind Error.");
    }
    out += '>';
    // The translation follows the digit and its five "@".
    std::size_t at = i + 6;
    // A value that ends within the digit and its "@" gives an empty translation.
    if (at > value.size()) at = value.size();
    bool more = false;
    while (at < value.size()) {
      // Tested on the source, so a full-width "@" is narrowed into the translation and does not
      // end the item.
      if (value[at] == '@') {
        out += '\x01';
        ++at;
        more = true;
        break;
      }
      at += NarrowChar(value, at, out);
    }
    // Measured over the whole output after each item. The item that passes 150 bytes is removed
    // and the rest of the value is not read.
    if (out.size() > kGrowthLimit) {
      out.resize(itemStart);
      break;
    }
    i = at;
    if (!more) break;
  }
  return out;
}

}  // namespace classic
