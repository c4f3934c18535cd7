// The character stream through which the transfer engine reads its text files (the analysis tree
// and the grammar settings file): lines of at most 99 characters, a ";" ends the useful part of
// its line, line ends are passed over without a character, and the end of the text reads as 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "classic/transfer/rules/rule_diagnostics.h"

namespace classic {

inline constexpr char kEndOfText = 1;

class TreeCharStream {
 public:
  // The stream counts its lines in the diagnostics' line counter.
  TreeCharStream(std::string text, RuleDiagnostics& diagnostics);
  // The whole file, or nothing when it cannot be read.
  static std::optional<std::string> ReadFile(const std::string& path);

  char ReadTreeChar();
  // Back to the start of the current line.
  void RewindLine() { position_ = 0; }
  // Drops what is left of the current line.
  void DropLine() { position_ = line_.size(); }
  // The current line from its start (for the section headers).
  const std::string& Line() const { return line_; }

 private:
  bool NextLine();

  std::string text_;
  std::size_t offset_ = 0;
  std::string line_;
  std::size_t position_ = 0;
  RuleDiagnostics& diagnostics_;
};

}  // namespace classic
