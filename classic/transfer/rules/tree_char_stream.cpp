#include "classic/transfer/rules/tree_char_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// True for the bytes ReadUpToClose must look at: the close, blanks, what ends a line's useful
// part, and the end-of-text mark.
constexpr bool IsStop(char c) {
  return c == ']' || c == ' ' || c == '\t' || c == '\0' || c == ';' || c == kEndOfText;
}

// The length of the run of ordinary bytes at p, at most n long.
std::size_t OrdinaryRun(const char* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time while they lie inside the line.
  const __m128i close = _mm_set1_epi8(']'), blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t');
  const __m128i nul = _mm_setzero_si128(), semicolon = _mm_set1_epi8(';'), end = _mm_set1_epi8(kEndOfText);
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i stops =
        _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, close), _mm_cmpeq_epi8(v, blank)),
                                  _mm_cmpeq_epi8(v, tab)),
                     _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, nul), _mm_cmpeq_epi8(v, semicolon)),
                                  _mm_cmpeq_epi8(v, end)));
    const int mask = _mm_movemask_epi8(stops);
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  while (i < n && !IsStop(p[i])) ++i;
  return i;
}

}  // namespace

std::ptrdiff_t TreeCharStream::ReadUpToClose(char* out, std::size_t room) {
  // The tree's bulk: the runs of ordinary bytes of each line are copied whole.
  std::size_t size = 0;
  for (;;) {
    const char* p = text_.data() + position_;
    const char* const end = text_.data() + lineEnd_;
    while (p < end) {
      const std::size_t run = OrdinaryRun(p, static_cast<std::size_t>(end - p));
      if (run > room - size) {
        position_ = static_cast<std::size_t>(p - text_.data()) + (room - size) + 1;
        return kNoRoom;
      }
      std::memcpy(out + size, p, run);
      size += run;
      p += run;
      if (p == end) break;
      const char c = *p++;
      if (c == ']') {
        position_ = static_cast<std::size_t>(p - text_.data());
        return static_cast<std::ptrdiff_t>(size);
      }
      if (c == ' ' || c == '\t') continue;
      if (c == kEndOfText) {
        position_ = static_cast<std::size_t>(p - text_.data());
        return kTextEnded;
      }
      break;  // a NUL or a ";": the rest of the line is no text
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
