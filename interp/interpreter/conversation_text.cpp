/*
 * Works on code page 932 bytes, taking a byte of 0x80 or more as the first of a two-byte
 * character. The second byte can look like plain ASCII, so the scans for brackets and printable
 * characters step over whole characters. BuildLogEntry writes an entry with its source in note
 * brackets, and LineToInput takes such a line apart again. No state is kept between calls.
 */
#include "interp/interpreter/conversation_text.h"

#include <cctype>

namespace interp {

namespace {

constexpr std::string_view kOpenNote = "\x81\x79";   // 【
constexpr std::string_view kCloseNote = "\x81\x7a";  // 】
constexpr std::string_view kSpaceChars = " \t\r\n\v\f";

bool IsLead(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Searching by bytes works here because trail bytes start at 0x40, above each of the white-space
// bytes.
std::string_view TrimRight(std::string_view text) {
  const size_t end = text.find_last_not_of(kSpaceChars);
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view TrimLeft(std::string_view text) {
  const size_t start = text.find_first_not_of(kSpaceChars);
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The first place of `mark` (a double-byte character) that starts a character of `text`.
size_t FindChar(std::string_view text, std::string_view mark) {
  // A plain byte search could match across two characters: メ is 83 81, so メ followed by "y" (79)
  // would look like 【.
  for (size_t i = 0; i < text.size(); i += IsLead(text[i]) ? 2 : 1)
    if (text.substr(i, mark.size()) == mark) return i;
  return std::string_view::npos;
}

}  // namespace

std::string_view TrimSpace(std::string_view text) { return TrimLeft(TrimRight(text)); }

int IsEnglishText(std::string_view text) {
  const std::string_view trimmed = TrimSpace(text);
  for (size_t i = 0; i < trimmed.size(); ++i)
    if (IsLead(trimmed[i])) return 0;
  return 1;
}

void StripBracketNotes(std::string& text) {
  // The work areas of the original hold 1023 bytes and a terminator.
  const std::string_view work = std::string_view(text).substr(0, 1023);
  std::string result;
  result.reserve(work.size());
  // An unmatched 】 takes this below 0: in "a】b【c" it goes 0, -1, 0, so b is dropped and "ac"
  // remains.
  int depth = 0;
  for (size_t i = 0; i < work.size();) {
    const size_t length = IsLead(work[i]) && i + 1 < work.size() ? 2 : 1;
    const std::string_view c = work.substr(i, length);
    if (c == kOpenNote)
      ++depth;
    else if (c == kCloseNote)
      --depth;
    else if (depth == 0)
      result.append(c);
    i += length;
  }
  // `work` points into `text`, so the result is built apart and moved in last.
  text = std::move(result);
}

LogEntry BuildLogEntry(std::string_view source, std::string_view result) {
  LogEntry entry;
  entry.text.append(result).append("\r\n");
  // Taken before the source is added: for "Me too." it is 7 + 2 = 9 bytes.
  entry.head = static_cast<int>(entry.text.size());
  entry.text.append(kOpenNote).append(source).append(kCloseNote).append("\r\n\r\n");
  return entry;
}

unsigned HeadColor(int direction) { return direction == kEnglishToJapanese ? 0x0000FFu : 0xFF0000u; }

int IsBlankText(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // A trail byte may be printable ASCII, such as the 0x79 of 【; without the skip, purely
      // Japanese text could count as not blank.
      ++i;  // the trail byte
      continue;
    }
    if (c > ' ' && std::isprint(c)) return 0;
  }
  return 1;
}

std::string LineToInput(std::string_view line) {
  // npos is the largest size_t, so min picks the earlier line end or, when there is none, keeps
  // the whole line.
  std::string_view text = line.substr(0, std::min(line.find('\r'), line.find('\n')));
  text = TrimRight(text);
  // Cutting at 】 first also drops what follows it: "Hi【note】x" becomes "Hi【note" here and "note"
  // below.
  if (const size_t close = FindChar(text, kCloseNote); close != std::string_view::npos)
    text = text.substr(0, close);
  text = TrimLeft(text);
  if (const size_t open = FindChar(text, kOpenNote); open != std::string_view::npos)
    text = text.substr(open + kOpenNote.size());
  return std::string(text);
}

bool LineHasText(std::string_view line) { return !TrimSpace(line).empty(); }

}  // namespace interp
