#include "classic/transfer/rules/tree_char_stream.h"

#include <fstream>
#include <sstream>

namespace classic {

namespace {
constexpr std::size_t kLineLimit = 99;
}

TreeCharStream::TreeCharStream(std::string text, RuleDiagnostics& diagnostics)
    : text_(std::move(text)), diagnostics_(diagnostics) {}

std::optional<std::string> TreeCharStream::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

bool TreeCharStream::NextLine() {
  if (offset_ >= text_.size()) return false;
  // Up to and including the line feed, at most 99 characters, as a line buffer of 100 reads.
  std::size_t end = offset_;
  while (end < text_.size() && end - offset_ < kLineLimit) {
    if (text_[end++] == '\n') break;
  }
  line_.assign(text_, offset_, end - offset_);
  offset_ = end;
  // A file written on the other system ends its lines with CR LF: the CR is no character.
  if (line_.size() >= 2 && line_[line_.size() - 2] == '\r' && line_.back() == '\n')
    line_.erase(line_.size() - 2, 1);
  position_ = 0;
  return true;
}

char TreeCharStream::ReadTreeChar() {
  for (;;) {
    if (position_ < line_.size()) {
      const char c = line_[position_];
      if (c != '\n' && c != '\0' && c != ';') {
        ++position_;
        return c;
      }
    }
    ++diagnostics_.lineCounter;
    if (!NextLine()) {
      line_.clear();
      position_ = 0;
      return kEndOfText;
    }
  }
}

}  // namespace classic
