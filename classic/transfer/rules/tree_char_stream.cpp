#include "classic/transfer/rules/tree_char_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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
  const std::size_t expected = text.size();
  while (ok) {
    // A file as long as its size said is whole: no read more to find its end.
    if (have == expected && expected > 0) break;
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
  const std::size_t limit = std::min(kLineLimit, text_.size() - offset_);
  const void* lf = std::memchr(text_.data() + offset_, '\n', limit);
  const bool lineFeed = lf != nullptr;
  const std::size_t end =
      lineFeed ? static_cast<std::size_t>(static_cast<const char*>(lf) - text_.data()) + 1 : offset_ + limit;
  lineStart_ = offset_;
  offset_ = end;
  lineEnd_ = lineFeed ? end - 1 : end;
  // A file written on the other system ends its lines with CR LF: the CR is no character.
  if (lineFeed && lineEnd_ > lineStart_ && text_[lineEnd_ - 1] == '\r') --lineEnd_;
  position_ = lineStart_;
  return true;
}

std::ptrdiff_t TreeCharStream::ReadUpToClose(char* out, std::size_t room) {
  // The tree's bulk: each line's useful part is scanned in one loop, line by line.
  std::size_t size = 0;
  for (;;) {
    const char* p = text_.data() + position_;
    const char* const end = text_.data() + lineEnd_;
    while (p < end) {
      const char c = *p++;
      if (c == ']') {
        position_ = static_cast<std::size_t>(p - text_.data());
        return static_cast<std::ptrdiff_t>(size);
      }
      if (c == ' ' || c == '\t') continue;
      if (c == '\0' || c == ';') break;
      if (c == kEndOfText || size == room) {
        position_ = static_cast<std::size_t>(p - text_.data());
        return c == kEndOfText ? kTextEnded : kNoRoom;
      }
      out[size++] = c;
    }
    position_ = lineEnd_;
    ++diagnostics_.lineCounter;
    if (!NextLine()) {
      lineStart_ = lineEnd_ = position_ = text_.size();
      return kTextEnded;
    }
  }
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
