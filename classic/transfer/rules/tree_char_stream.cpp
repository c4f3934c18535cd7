#include "classic/transfer/rules/tree_char_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace classic {

namespace {
constexpr std::size_t kLineLimit = 99;
}

TreeCharStream::TreeCharStream(std::string text, RuleDiagnostics& diagnostics)
    : text_(std::move(text)), diagnostics_(diagnostics) {}

std::optional<std::string> TreeCharStream::ReadFile(const std::string& path) {
  // Read for every sentence: one open and as few reads as the file's size asks.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string text;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t have = 0;
  while (ok) {
    if (have == text.size()) text.resize(text.size() + 4096);  // the file grew meanwhile
    const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  text.resize(have);
  return text;
}

bool TreeCharStream::NextLine() {
  if (offset_ >= text_.size()) return false;
  // Up to and including the line feed, at most 99 characters, as a line buffer of 100 reads.
  std::size_t end = offset_;
  bool lineFeed = false;
  while (end < text_.size() && end - offset_ < kLineLimit) {
    if (text_[end++] == '\n') {
      lineFeed = true;
      break;
    }
  }
  lineStart_ = offset_;
  offset_ = end;
  lineEnd_ = lineFeed ? end - 1 : end;
  // A file written on the other system ends its lines with CR LF: the CR is no character.
  if (lineFeed && lineEnd_ > lineStart_ && text_[lineEnd_ - 1] == '\r') --lineEnd_;
  position_ = lineStart_;
  return true;
}

char TreeCharStream::NextLineChar() {
  for (;;) {
    ++diagnostics_.lineCounter;
    if (!NextLine()) {
      lineStart_ = lineEnd_ = position_ = text_.size();
      return kEndOfText;
    }
    if (position_ < lineEnd_) {
      const char c = text_[position_];
      if (c != '\0' && c != ';') {
        ++position_;
        return c;
      }
    }
  }
}

}  // namespace classic
