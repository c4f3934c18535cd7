/*
 * Collects bytes in one buffer and passes them to the subclass's RawWrite in a single call, on
 * Flush or at the threshold; header lines are built whole and go through Write as well.
 */
#include "webproxy/net/buffered_writer.h"

namespace webgate {

void AbstractBufferedWriteSocketWrapper::SetFlushThreshold(uint32_t threshold, size_t reserve) {
  threshold_ = threshold;
  buffer_.reserve(reserve);
}

void AbstractBufferedWriteSocketWrapper::Write(const char* bytes, size_t count) {
  buffer_.append(bytes, count);
  if (threshold_ != 0 && buffer_.size() >= threshold_) Flush();
}

void AbstractBufferedWriteSocketWrapper::Flush() {
  // An empty buffer makes no RawWrite call.
  if (!buffer_.empty()) RawWrite(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void AbstractBufferedWriteSocketWrapper::WriteHeader(std::string_view name, std::string_view value) {
  std::string line;
  line.reserve(name.size() + value.size() + 4);
  bool capital = true;
  for (char c : name) {
    // "content-length" becomes "Content-Length"; letters already in capitals stay as they are.
    line.push_back(capital && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    capital = c == '-';
  }
  line.append(": ");
  line.append(value);
  line.append("\r\n");
  Write(line);
}

void AbstractBufferedWriteSocketWrapper::FlushQuietly() noexcept {
  try {
    Flush();
  } catch (...) {
    // The peer is gone or stalled; the connection ends anyway.
  }
}

}  // namespace webgate
