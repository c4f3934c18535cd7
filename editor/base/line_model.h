// What a line of the editor's text is: a source sentence, a translation, a labelled line of
// bilingual example text, or blank. The two builds differ only in the languages: the E-to-J
// editor translates English paragraphs and takes those ending in "。", "？" or "！" for
// translations; the J-to-E editor translates Japanese paragraphs and takes those ending in ".",
// "?" or "!" for translations. Labelled lines carry "英文：" or "和文：" in front.
//
// A line is code page 932 text as the view hands it around (it may carry its line end).
#pragma once

#include <string>
#include <string_view>

namespace editor {

enum class Direction { kEToJ, kJToE };

class LineModel {
 public:
  explicit LineModel(Direction direction) : direction_(direction) {}

  Direction GetDirection() const { return direction_; }

  // A non-blank line that does not end in a sentence mark of the target language. The E-to-J
  // marks are double-byte: the line's last character must be the mark, so a character whose
  // trail byte happens to be the mark's lead byte (as in "堰B") never passes for one.
  bool LacksSentenceEnd(std::string_view line) const;
  bool IsSentenceLine(std::string_view line) const { return !IsBlankLine(line) && !LacksSentenceEnd(line); }
  static bool IsBlankLine(std::string_view line);

  // The source label is the source language's ("英文：" in E-to-J), the target label the other.
  bool IsSourceLine(std::string_view line) const;
  bool IsTargetLine(std::string_view line) const;
  bool IsPairLine(std::string_view line) const { return IsSourceLine(line) || IsTargetLine(line); }
  void StripSourcePrefix(std::string& line) const;
  void StripTargetPrefix(std::string& line) const;

  const std::string& SourcePrefix() const;
  const std::string& TargetPrefix() const;

 private:
  Direction direction_;
};

// Trailing blanks (space, tab, line ends, vertical tab, form feed) removed, and leading ones.
std::string_view TrimRight(std::string_view text);
std::string_view TrimLeft(std::string_view text);
inline std::string_view Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

// The position of the last character of code page 932 `text` (walked from its start, so that a
// trail byte is never taken for the start of a character); -1 for an empty text.
int LastCharStart(std::string_view text);

}  // namespace editor
