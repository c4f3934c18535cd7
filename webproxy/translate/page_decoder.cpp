/*
 * Turns the bytes of a page into Shift-JIS text in two stages: settling the code, then converting
 * each piece with it. Convert drops NULs, lets Decide choose a code while none is set, and hands
 * the piece to the converter for that code; plain text also goes through AsHTML. The free
 * functions recognise charset names, META tags and UTF-8 for these steps. One decoder serves one
 * page, since the chosen code, the first-piece flag, a cut character and the count of line feeds
 * carry over between calls. Pieces must therefore come in page order, with Finish after the last.
 */
#include "webproxy/translate/page_decoder.h"

#include "platform/text/cp932.h"
#include "webproxy/text/proxy_strings.h"

namespace webgate {

namespace text = platform::text;

namespace {

constexpr short kNone = 1, kShiftJis = 2, kJis = 3, kEuc = 4;
// How far into the page a META tag is looked for.
constexpr size_t kMetaWindow = 4096;

// Folds only A to Z, so the result does not depend on the locale and the bytes of other characters
// stay as they are.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// ESC (0x1B) counts because ISO-2022-JP is written wholly in bytes below 0x80 and shows itself
// only by its escape sequences.
bool HasHighOrEscape(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80 || c == 0x1B) return true;
  return false;
}

// The length of the UTF-8 sequence that `lead` begins; 0 for a byte that begins none.
size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms of ASCII, and 0xF5 and above would pass
  // U+10FFFF, so they begin no sequence.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether the bytes read as UTF-8 with at least one character beyond ASCII; a sequence cut by
// the end counts as whole.
bool LooksLikeUtf8(std::string_view s) {
  bool multi = false;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = Utf8Length(b);
    if (n == 0) return false;
    for (size_t k = 1; k < n; ++k) {
      if (i + k >= s.size()) return multi || k > 1 || n > 1;
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    multi = multi || n > 1;
    i += n;
  }
  return multi;
}

// Windows code page 1252 at 0x80-0x9F (0 where it has nothing); ISO 8859-1 elsewhere.
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decimal form: U+FFFD gives "&#65533;".
std::string Reference(char32_t c) { return "&#" + std::to_string(static_cast<uint32_t>(c)) + ";"; }

// One character as Shift-JIS, or as a character reference when Shift-JIS lacks it.
void AppendCharacter(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
    return;
  }
  std::u16string units;
  // Beyond the BMP the character needs a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
  // upper bits give 0xD83D and lower ten bits 0xDE00.
  if (c >= 0x10000) {
    units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  } else {
    units.push_back(static_cast<char16_t>(c));
  }
  // A nonzero count means the conversion put in a substitute; that text is thrown away and the
  // reference written instead, so the character is not lost.
  size_t replaced = 0;
  std::string sjis = text::Utf16ToCp932(units, &replaced);
  if (replaced == 0)
    out += sjis;
  else
    out += Reference(c);
}

}  // namespace

// Compares whole names without regard to case; an empty name matches none and gives Undecided.
PageCode PageCodeOfCharset(std::string_view charset) {
  const std::string name = Lower(charset);
  for (const char* n : {"shift_jis", "shift-jis", "sjis", "x-sjis", "windows-31j", "cp932", "ms932",
                        "ms_kanji", "csshiftjis", "x-ms-cp932"})
    if (name == n) return PageCode::ShiftJis;
  for (const char* n : {"euc-jp", "x-euc-jp", "eucjp", "cseucpkdfmtjapanese", "x-euc"})
    if (name == n) return PageCode::Euc;
  for (const char* n : {"iso-2022-jp", "csiso2022jp", "jis", "iso2022jp"})
    if (name == n) return PageCode::Jis;
  if (name == "utf-8" || name == "utf8" || name == "unicode-1-1-utf-8") return PageCode::Utf8;
  for (const char* n : {"us-ascii", "ascii", "iso-8859-1", "iso8859-1", "latin1", "l1", "windows-1252",
                        "cp1252", "iso-8859-15", "latin-1"})
    if (name == n) return PageCode::Latin;
  return PageCode::Undecided;
}

// Searches a lower-case copy, so the name comes back in lower case. In <meta content="text/html;
// charset=EUC-JP"> the value starts after the equals sign and stops at the closing quote, giving
// "euc-jp".
std::string MetaCharsetOf(std::string_view head) {
  const std::string lower = Lower(head.substr(0, kMetaWindow));
  for (size_t at = lower.find("<meta"); at != std::string::npos; at = lower.find("<meta", at + 5)) {
    const size_t end = lower.find('>', at);
    const std::string_view tag =
        std::string_view(lower).substr(at, end == std::string::npos ? std::string::npos : end - at);
    size_t c = tag.find("charset");
    // A META tag without a usable charset, such as one for keywords, does not end the search; the
    // next one is tried.
    if (c == std::string_view::npos) continue;
    c += 7;
    while (c < tag.size() && (tag[c] == ' ' || tag[c] == '\t' || tag[c] == '\n' || tag[c] == '\r')) ++c;
    if (c >= tag.size() || tag[c] != '=') continue;
    ++c;
    while (c < tag.size() && (tag[c] == ' ' || tag[c] == '"' || tag[c] == '\'')) ++c;
    size_t stop = c;
    while (stop < tag.size() && tag[stop] != '"' && tag[stop] != '\'' && tag[stop] != ';' &&
           tag[stop] != ' ' && tag[stop] != '/' && tag[stop] != '>')
      ++stop;
    if (stop > c) return std::string(tag.substr(c, stop - c));
  }
  return {};
}

// A known charset settles the code here, and Decide is then never called, so a META tag cannot
// overrule it.
PageDecoder::PageDecoder(std::string_view charset, bool plainText, KanjiService* kanji)
    : kanji_(kanji), code_(PageCodeOfCharset(charset)), plainText_(plainText) {}

// May leave the code Undecided, in which case Convert calls it again for the next piece. The META
// tag is looked for in the first piece only, and not in plain text, where a tag is mere content.
void PageDecoder::Decide(std::string_view piece) {
  if (first_ && !plainText_) {
    PageCode meta = PageCodeOfCharset(MetaCharsetOf(piece));
    if (meta != PageCode::Undecided) {
      code_ = meta;
      return;
    }
  }
  if (!HasHighOrEscape(piece)) return;  // ASCII: nothing to decide by yet
  if (LooksLikeUtf8(piece)) {
    code_ = PageCode::Utf8;
    return;
  }
  // Without a service, or when it recognises nothing, the page is taken as Latin.
  switch (kanji_ ? kanji_->Detect(piece) : kNone) {
    case kShiftJis:
      code_ = PageCode::ShiftJis;
      break;
    case kJis:
      code_ = PageCode::Jis;
      break;
    case kEuc:
      code_ = PageCode::Euc;
      break;
    default:
      code_ = PageCode::Latin;
  }
}

std::string PageDecoder::Convert(std::string_view input) {
  std::string piece;
  piece.reserve(input.size());
  for (char c : input)
    if (c != '\0') piece.push_back(c);
  // Must come before the escaping below, which depends on the code, and before first_ is cleared,
  // which Decide reads.
  if (code_ == PageCode::Undecided) Decide(piece);
  // The markup characters of a text page are escaped before references are made, except in
  // ISO-2022-JP, whose kanji runs are written in the same bytes.
  if (plainText_ && code_ != PageCode::Jis) piece = AsHTML(piece);
  std::string out;
  if (first_ && plainText_) out = "<HTML><BODY>\n";
  first_ = false;
  std::string converted;
  switch (code_) {
    // ASCII bytes pass through unchanged, so pieces sent before the code is known need no second
    // conversion.
    case PageCode::Undecided:
      converted = piece;  // ASCII only
      break;
    case PageCode::ShiftJis:
      converted = FromShiftJis(piece);
      break;
    case PageCode::Jis:
      converted = kanji_ ? kanji_->ToSjis(kJis, piece) : piece;
      break;
    case PageCode::Euc:
      converted = kanji_ ? kanji_->ToSjis(kEuc, piece) : piece;
      break;
    case PageCode::Utf8:
      converted = FromUtf8(piece);
      break;
    case PageCode::Latin:
      converted = FromLatin(piece);
      break;
  }
  // ISO-2022-JP is escaped only now: a kanji byte 0x3C would have looked like "<" before the
  // conversion.
  out += plainText_ && code_ == PageCode::Jis ? AsHTML(converted) : converted;
  return out;
}

// When no piece came before, the opening tags are written here, so that an empty text page still
// becomes a complete HTML page.
std::string PageDecoder::Finish() {
  std::string out;
  if (first_ && plainText_) out = "<HTML><BODY>\n";
  first_ = false;
  // A character cut by the end of the page is no character.
  held_.clear();
  if (plainText_) out += "\n</BODY></HTML>\n";
  return out;
}

// The bytes are already Shift-JIS; the walk only finds out whether the last one is a lead byte
// without its trail. It must go from the start, as a trail byte can have a lead byte's value. Of
// 82 A0 82 the first two are a pair and the last 82 is held; if the next piece begins with A2, its
// text begins with 82 A2.
std::string PageDecoder::FromShiftJis(std::string_view bytes) {
  std::string s = held_ + std::string(bytes);
  held_.clear();
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (IsSjisLead(b)) {
      if (i + 1 >= s.size()) {
        held_ = s.substr(i);
        s.resize(i);
        break;
      }
      i += 2;
    } else {
      ++i;
    }
  }
  return s;
}

// Invalid input never stops the conversion: each byte that cannot be used becomes a reference to
// U+FFFD.
std::string PageDecoder::FromUtf8(std::string_view bytes) {
  std::string s = held_ + std::string(bytes);
  held_.clear();
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    const size_t n = Utf8Length(b);
    if (n == 0) {
      out += Reference(0xFFFD);
      ++i;
      continue;
    }
    if (i + n > s.size()) {
      // Cut by the piece's end, unless what is there is already no sequence.
      bool continues = true;
      for (size_t k = 1; i + k < s.size(); ++k)
        continues = continues && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
      if (continues) {
        held_ = s.substr(i);
        break;
      }
    }
    // The mask keeps the lead's payload bits, four for a three-byte sequence. E3 81 82 gives 3,
    // then 0xC1, then 0x3042.
    char32_t c = b & (0xFF >> (n + 1));
    bool valid = true;
    for (size_t k = 1; k < n; ++k) {
      // Past the end the byte reads as 0, which is no continuation byte, so a broken sequence
      // there is rejected without reading beyond the string.
      const auto t = i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0;
      if ((t & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (t & 0x3F);
    }
    // Refuses surrogates, values above U+10FFFF and overlong forms; two-byte overlong forms are
    // already excluded by Utf8Length.
    if (!valid || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || (n == 3 && c < 0x800) ||
        (n == 4 && c < 0x10000)) {
      out += Reference(0xFFFD);
      // Only the lead is skipped, so a valid character right after a broken sequence is still
      // read. E0 80 80 thus gives three references.
      ++i;
      continue;
    }
    AppendCharacter(out, c);
    i += n;
  }
  return out;
}

// Each byte is a whole character, so nothing is held between pieces. 0x93 is entry 19 of the
// table, U+201C, and becomes "&#8220;"; a gap such as 0x81 becomes U+FFFD.
std::string PageDecoder::FromLatin(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) {
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      continue;
    }
    char32_t c = b < 0xA0 ? kCp1252High[b - 0x80] : b;
    out += Reference(c ? c : 0xFFFD);
  }
  return out;
}

// The count of line feeds lives in the object, so a blank line split between two pieces is still
// seen. CR is dropped without resetting it: "a\r\n\r\nb" becomes "a\n<P>\nb". Further line feeds
// add no second <P>, while a space between them starts the count anew.
std::string PageDecoder::AsHTML(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  // Byte by byte: no byte of a double-byte character in any of the codes is a line end or a
  // markup character.
  for (unsigned char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      // A blank line ends a paragraph.
      if (++newlines_ == 2) out += "<P>";
      out.push_back('\n');
      continue;
    }
    newlines_ = 0;
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out.push_back(static_cast<char>(c));
  }
  return out;
}

}  // namespace webgate
