/*
 * Finds the next line of the word list that matches the search text. SearchWords converts the text
 * to EUC-JP, lets its first byte choose between headword and English, and tests the lines with
 * SearchMatches. The view is read but not changed; selecting the line is left to the caller.
 */
#include "classic/analyzer/editor/word_search.h"

#include <algorithm>

#include "classic/common/kanji_code.h"

namespace classic {

namespace {

unsigned char Fold(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// Does no bounds check: callers must ensure that at + text.size() stays within the subject.
bool EqualAt(std::string_view text, std::string_view subject, std::size_t at) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Fold(text[i]) != Fold(subject[at + i])) return false;
  return true;
}

}  // namespace

bool SearchMatches(std::string_view text, std::string_view subject, SearchMethod method, bool wide) {
  switch (method) {
    case SearchMethod::kExact:
      return text.size() == subject.size() && EqualAt(text, subject, 0);
    case SearchMethod::kPrefix:
      return text.size() <= subject.size() && EqualAt(text, subject, 0);
    case SearchMethod::kSuffix:
      return text.size() <= subject.size() && EqualAt(text, subject, subject.size() - text.size());
    case SearchMethod::kPartial:
      if (text.size() > subject.size()) return false;
      // In two-byte text an odd offset would match the second byte of one character with the first
      // of the next.
      for (std::size_t at = 0; at + text.size() <= subject.size(); at += wide ? 2 : 1)
        if (EqualAt(text, subject, at)) return true;
      return false;
  }
  return false;
}

bool HasHalfWidthKatakana(std::string_view sjis) {
  for (std::size_t i = 0; i < sjis.size();) {
    const auto c = static_cast<unsigned char>(sjis[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      // Skips the second byte too, which may itself lie between 0xA0 and 0xDF.
      i += 2;
      continue;
    }
    if (c >= 0xA0 && c <= 0xDF) return true;
    ++i;
  }
  return false;
}

int SearchWords(const WordListView& view, std::string_view sjis, SearchMethod method) {
  if (HasHalfWidthKatakana(sjis)) return -1;
  const std::string text = SjisToEucKeepSingle(sjis);
  const int count = view.Count();
  if (text.empty() || count == 0) return -1;
  const bool japanese = static_cast<unsigned char>(text[0]) > 0x80;
  const int start = std::clamp(view.Selection(), 0, count - 1);
  for (int step = 1; step <= count; ++step) {
    const int line = (start + step) % count;
    const UserWord& word = view.Word(line);
    if (SearchMatches(text, japanese ? word.headword : word.english, method, japanese)) return line;
  }
  return -1;
}

}  // namespace classic
