/*
 * Shapes, splits, orders and shortens the texts of hit list rows, working on code page 932 bytes.
 * A trail byte can have the value of a letter, so the scans step over both bytes of a double-byte
 * character instead of taking each byte alone. ConvertTranslations writes the "、" separators that
 * SplitTranslationItems and WithoutTrailingComma look for later. The only thing kept between calls
 * is that separator, converted on first use.
 */
#include "lexview/hit_texts.h"

#include "lexview/ej_dictionary.h"
#include "platform/text/cp932.h"

namespace lexview {

namespace {

using platform::text::IsCp932LeadByte;

constexpr size_t kTranslationLimit = 2047;

const std::string& Comma() {
  static const std::string comma = platform::text::Utf8ToCp932("、");
  return comma;
}

// The byte offsets at which characters begin.
std::vector<size_t> CharacterStarts(const std::string& text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); i += IsCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1)
    starts.push_back(i);
  return starts;
}

// The position of the next "、" at or after `from` that begins a character, or npos.
size_t FindComma(const std::string& text, size_t from) {
  const std::string& comma = Comma();
  // `from` must itself be the start of a character, or the steps of one and two bytes run out of
  // line with the text.
  for (size_t i = from; i < text.size();) {
    if (text.compare(i, comma.size(), comma) == 0) return i;
    i += IsCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  return std::string::npos;
}

}  // namespace

std::string ConvertTranslations(const std::string& server) {
  std::string out;
  for (size_t i = 0; i < server.size(); ++i) {
    const char c = server[i];
    // "book", a blank, 0x01 and "volume" become "book、volume"; of two blanks the first would stay.
    if (c == ' ' && i + 1 < server.size() && server[i + 1] == '\x01') continue;
    if (c == '\x01') {
      out += Comma();
    } else {
      out += c;
    }
  }
  return CutAtCharacter(out, kTranslationLimit);
}

std::string JtoEDictionaryLabel(const std::string& dictionary) {
  const std::string title = DictionaryFileTitle(dictionary);
  if (title == platform::text::Utf8ToCp932("基本辞書")) return platform::text::Utf8ToCp932("和英基本辞書");
  if (title == platform::text::Utf8ToCp932("ユーザ辞書"))
    return platform::text::Utf8ToCp932("和英ユーザ辞書");
  return title + platform::text::Utf8ToCp932("辞書");
}

// "book、volume、" gives two items, but "book、volume" gives only "book", and a text without a
// separator gives none.
std::vector<std::string> SplitTranslationItems(const std::string& translations) {
  const std::string text = CutAtCharacter(translations, kTranslationLimit);
  std::vector<std::string> items;
  size_t from = 0;
  for (size_t at = FindComma(text, from); at != std::string::npos; at = FindComma(text, from)) {
    items.push_back(text.substr(from, at - from));
    from = at + Comma().size();
  }
  return items;
}

std::string WithoutTrailingComma(const std::string& translations) {
  const std::string& comma = Comma();
  if (translations.size() >= comma.size() &&
      translations.compare(translations.size() - comma.size(), comma.size(), comma) == 0) {
    // Only when the "、" is a whole character, not the trail byte of another one.
    const std::vector<size_t> starts = CharacterStarts(translations);
    if (!starts.empty() && starts.back() == translations.size() - comma.size())
      return translations.substr(0, translations.size() - comma.size());
  }
  return translations;
}

std::string UpperCaseSingleBytes(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (IsCp932LeadByte(c)) {
      ++i;  // its trail byte may look like a letter
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - ('a' - 'A'));
    }
  }
  return out;
}

int CompareRows(const RowData* a, const RowData* b, int column) {
  if (!a || !b || column < 0 || column > 3) return 0;
  const std::string& x = (*a)[static_cast<size_t>(column)];
  const std::string& y = (*b)[static_cast<size_t>(column)];
  const int upper = UpperCaseSingleBytes(x).compare(UpperCaseSingleBytes(y));
  if (upper != 0) return upper;
  // The swapped operands reverse the byte order: 'a' is 0x61 and 'A' 0x41, so "apple" comes first.
  // The result is 0 only for identical texts.
  return y.compare(x);
}

std::string ShortenToFit(const std::string& text, int width,
                         const std::function<int(const std::string&)>& measure) {
  if (measure(text) <= width) return text;
  const std::vector<size_t> starts = CharacterStarts(text);
  // Tries the cut points from the last character start back to the front, measuring each candidate
  // with its dots. At n == 0 the bare "..." is returned even if it is too wide.
  for (size_t n = starts.size(); n-- > 0;) {
    std::string candidate = text.substr(0, starts[n]) + "...";
    if (measure(candidate) <= width || n == 0) return candidate;
  }
  // Reached only for an empty text, which has no character starts to try.
  return "...";
}

}  // namespace lexview
