// A fetched page on its way to the engine: its bytes, in whatever code the origin wrote them,
// become Shift-JIS text, piece by piece as they arrive. The code is decided once, from the
// reply's charset, else from a META tag at the start of the page, else by looking at the first
// piece that holds more than ASCII (UTF-8 when it reads as such, else the Japanese code the
// conversion service detects), and then every piece is converted with that code, the converter
// carrying a character cut by a piece's end over to the next piece.
//
// Characters that Shift-JIS lacks (from UTF-8 and Latin pages) become HTML character references,
// which the browser shows as they were. A text/plain page becomes an HTML page (its markup
// characters escaped, a blank line a paragraph), since the engine translates HTML and the
// proxy's chain writes HTML; NUL bytes, which are no text, are dropped.
#pragma once

#include <string>
#include <string_view>

namespace webgate {

// The code conversion service as the decoder uses it.
class KanjiService {
 public:
  virtual ~KanjiService() = default;
  // 1 nothing recognised, 2 Shift-JIS, 3 ISO-2022-JP, 4 EUC-JP.
  virtual short Detect(std::string_view bytes) = 0;
  // The next piece of a text in `code` as Shift-JIS; bytes that may begin a character cut by
  // the piece's end are held back for the next call.
  virtual std::string ToSjis(short code, std::string_view bytes) = 0;
};

enum class PageCode { Undecided, ShiftJis, Jis, Euc, Utf8, Latin };

// The code a charset name stands for; Undecided for a name the proxy does not know.
PageCode PageCodeOfCharset(std::string_view charset);
// The charset a META tag in `head` names ("<meta charset=x>" or a Content-Type in
// "http-equiv"); empty when none does.
std::string MetaCharsetOf(std::string_view head);

class PageDecoder {
 public:
  // `charset` from the reply's Content-Type (may be empty); `kanji` outlives the decoder.
  PageDecoder(std::string_view charset, bool plainText, KanjiService* kanji);

  // The Shift-JIS text of the next piece of the page.
  std::string Convert(std::string_view piece);
  // The end of the page: what is still held back, and for a plain text page the end of its
  // HTML.
  std::string Finish();
  PageCode Code() const { return code_; }

 private:
  void Decide(std::string_view piece);
  std::string FromUtf8(std::string_view bytes);
  std::string FromLatin(std::string_view bytes);
  std::string FromShiftJis(std::string_view bytes);
  std::string AsHTML(std::string_view text);

  KanjiService* kanji_;
  PageCode code_ = PageCode::Undecided;
  bool plainText_;
  bool first_ = true;
  std::string held_;  // bytes of a character the last piece cut (Shift-JIS, UTF-8)
  int newlines_ = 0;  // line feeds in a row at the end of the plain text so far
};

}  // namespace webgate
