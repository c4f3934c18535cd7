/*
 * Holds the text rules of a run: how a sentence's outcome becomes a piece, how pieces are joined,
 * and how characters are counted for progress. Text is code page 932, where a character takes one
 * or two bytes, so trimming and counting must step by lead bytes. The functions keep no state
 * between calls beyond cached conversions of fixed strings.
 */
#include "popup/core/pieces.h"

#include "platform/text/cp932.h"

namespace popup {

namespace {

// "### %s << %s"
std::string Marked(std::string_view what, std::string_view sentence) {
  std::string line = "### ";
  line += what;
  line += " << ";
  line += sentence;
  return line;
}

// An empty slot means not converted yet. The callers' slots are thread_local, so filling them
// needs no lock.
const std::string& Cp932(const char* utf8, std::string& slot) {
  if (slot.empty()) slot = platform::text::Utf8ToCp932(utf8);
  return slot;
}

}  // namespace

std::string FormatE2J(int status, std::string_view translation, std::string_view sentence) {
  static thread_local std::string failed, stopped;
  switch (status) {
    case kE2JTranslated:
      return std::string(translation);
    case kE2JFailed:
      return Marked(Cp932("翻訳に失敗しました。", failed), sentence);
    case kE2JStopped:
      return Marked(Cp932("中止されました。", stopped), sentence);
    default:
      return std::string(sentence);
  }
}

// Statuses 1 to 3 give the translation, 0 a stop line without the source, and -1 to -5 the message
// followed by the source. Any other status falls back to the bare source.
std::string FormatJ2E(int status, std::string_view message, std::string_view translation,
                      std::string_view source) {
  static thread_local std::string stop;
  if (status >= 1 && status <= 3) return std::string(translation);
  if (status == 0) {
    std::string line = "### ";
    line += message;
    line += Cp932(" - 翻訳を中止します。", stop);
    return line;
  }
  if (status >= -5 && status <= -1) return Marked(message, source);
  return std::string(source);
}

// Rounds down and stays within 0 to 100: 1 of 300 gives 0, 80 of 200 gives 40, and 250 of 200
// gives 100. An empty total gives 0 instead of dividing by zero.
int Percent(int64_t done, int64_t total) {
  if (total <= 0 || done <= 0) return 0;
  const int64_t percent = done * 100 / total;
  return percent > 100 ? 100 : static_cast<int>(percent);
}

std::string TrimBlanks(std::string_view text) {
  static const std::string wideSpace = platform::text::Utf8ToCp932("　");
  // Narrow and wide blanks can alternate, so passes repeat until one removes nothing.
  for (;;) {
    const size_t before = text.size();
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
      text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
      text.remove_suffix(1);
    if (text.substr(0, wideSpace.size()) == wideSpace) text.remove_prefix(wideSpace.size());
    // A trailing full-width space only when it is a whole character, not the trail of another.
    if (text.size() >= wideSpace.size() && text.substr(text.size() - wideSpace.size()) == wideSpace) {
      // Walks from the start to find character boundaries. The bytes 83 81 40 are a katakana
      // letter and an at sign, yet they end in 81 40, the wide space; the walk lands on 2, not 1,
      // so nothing is cut.
      size_t i = 0;
      while (i + wideSpace.size() < text.size())
        i += platform::text::IsCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
      if (i == text.size() - wideSpace.size()) text.remove_suffix(wideSpace.size());
    }
    if (text.size() == before) return std::string(text);
  }
}

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Bit 1 puts the source sentence before the piece, and bit 2 ends each part with a line break.
// Mode 3 gives sentence, break, piece, break; mode 0 puts a space between pieces but none before
// the first.
void JoinPiece(std::string& result, uint32_t mode, std::string_view sentence, std::string_view piece) {
  const bool lines = (mode & 2) != 0;
  if (mode & 1) {
    result += sentence;
    if (lines) result += "\r\n";
  }
  if (mode == 0 && !result.empty()) result += ' ';
  result += piece;
  if (lines) result += "\r\n";
}

// A two-byte character counts once, so one ASCII letter and one kana, 3 bytes, count as 2. A lead
// byte at the very end counts as one character, which keeps the index inside the text.
int64_t CharCount(std::string_view text) {
  int64_t count = 0;
  for (size_t i = 0; i < text.size(); ++count)
    i += platform::text::IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  return count;
}

}  // namespace popup
