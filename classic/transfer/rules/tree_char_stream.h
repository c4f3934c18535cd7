// The character stream through which the transfer engine reads its text files (the analysis tree
// and the grammar settings file): lines of at most 99 characters, a ";" ends the useful part of
// its line, line ends are passed over without a character, and the end of the text reads as 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "classic/transfer/rules/rule_diagnostics.h"

namespace classic {

inline constexpr char kEndOfText = 1;

class TreeCharStream {
 public:
  // The stream counts its lines in the diagnostics' line counter.
  TreeCharStream(std::string text, RuleDiagnostics& diagnostics);
  // The whole file, or nothing when it cannot be read.
  static std::optional<std::string> ReadFile(const std::string& path);

  // Read for every character of every tree, so it stands here to be inlined: the line's
  // characters up to its end, a ";" or a NUL, then those of the next line.
  char ReadTreeChar() {
    if (position_ < lineEnd_) [[likely]] {
      const char c = text_[position_];
      if (c != '\0' && c != ';') [[likely]] {
        ++position_;
        return c;
      }
    }
    return NextLineChar();
  }
  // What ReadTreeChar would give up to a "]": the characters but blanks into out, the "]"
  // read. The count, or kTextEnded when the text ends first, kNoRoom when more than room
  // characters come.
  static constexpr std::ptrdiff_t kTextEnded = -1;
  static constexpr std::ptrdiff_t kNoRoom = -2;
  std::ptrdiff_t ReadUpToClose(char* out, std::size_t room);
  // Back to the start of the current line.
  void RewindLine() { position_ = lineStart_; }
  // Drops what is left of the current line.
  void DropLine() { position_ = lineEnd_; }
  // The current line from its start (for the section headers).
  std::string_view Line() const { return std::string_view(text_).substr(lineStart_, lineEnd_ - lineStart_); }

 private:
  bool NextLine();
  char NextLineChar();

  std::string text_;
  std::size_t offset_ = 0;  // where the next line starts
  // The current line: its characters are text_[lineStart_, lineEnd_), without its line end.
  std::size_t lineStart_ = 0;
  std::size_t lineEnd_ = 0;
  std::size_t position_ = 0;
  RuleDiagnostics& diagnostics_;
};

}  // namespace classic
