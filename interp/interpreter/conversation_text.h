// The interpreter's text rules, on code page 932 bytes: which language a sentence is in, the
// notes in 【】 that phrases carry, the entries of the conversation log, and what a log line
// hands back to the input.
#pragma once

#include <string>
#include <string_view>

namespace interp {

inline constexpr int kEnglishToJapanese = 1;
inline constexpr int kJapaneseToEnglish = 0;

/// 1 when the text, trimmed of white space, holds no double-byte character (a byte of 0x80 or
/// more counts as the lead byte of one; an empty text is English), else 0.
int IsEnglishText(std::string_view text);

/// Removes notes in 【】 (nested ones too) and the brackets. A closing bracket without an
/// opening one drops what follows until an opening bracket brings the count back to 0. Only
/// the first 1023 bytes are looked at.
void StripBracketNotes(std::string& text);

/// One entry of the log: the result line, the source in 【】 and a blank line. `head` is the
/// length of the result line with its line end, the part coloured by direction.
struct LogEntry {
  std::string text;
  int head = 0;
};
LogEntry BuildLogEntry(std::string_view source, std::string_view result);

/// The colour of an entry's head line (a COLORREF): red for E-to-J, blue for J-to-E.
unsigned HeadColor(int direction);

/// 1 when the text holds no printable single-byte character above the space.
int IsBlankText(std::string_view text);

/// What the log's "選択文を入力エリアへ" hands to the input for the line that holds the
/// caret: the line up to its end, without the 【】 around a source.
std::string LineToInput(std::string_view line);

/// Whether a line holds anything but white space.
bool LineHasText(std::string_view line);

/// White space at both ends removed (space, tab, CR, LF, vertical tab, form feed).
std::string_view TrimSpace(std::string_view text);

}  // namespace interp
