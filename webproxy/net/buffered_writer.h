// Buffered writers: bytes and header lines are collected and handed to the socket in as few
// sends as possible; whatever a writer still holds is sent when it is destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "webproxy/net/socket_channel.h"

namespace webgate {

class AbstractBufferedWriteSocketWrapper {
 public:
  AbstractBufferedWriteSocketWrapper() = default;
  AbstractBufferedWriteSocketWrapper(const AbstractBufferedWriteSocketWrapper&) = delete;
  AbstractBufferedWriteSocketWrapper& operator=(const AbstractBufferedWriteSocketWrapper&) = delete;
  // Virtual, so that a writer deleted through this base still flushes through its own RawWrite:
  // each subclass flushes in its own destructor, while its socket is still there.
  virtual ~AbstractBufferedWriteSocketWrapper() = default;

  // 0: send only on Flush or at destruction; otherwise a write that brings the buffer to the
  // threshold or beyond sends it at once.
  void SetFlushThreshold(uint32_t threshold, size_t reserve = 0);
  void Write(const char* bytes, size_t count);
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  // Sends the whole buffer and empties it; what was not sent stays when the send throws.
  void Flush();
  // One header line: the name with its first letter and every letter after a '-' in capitals,
  // ": ", the value and "\r\n". The line is written whole, however long.
  void WriteHeader(std::string_view name, std::string_view value);
  size_t Buffered() const { return buffer_.size(); }

 protected:
  virtual void RawWrite(const char* bytes, size_t count) = 0;
  // For subclass destructors: Flush, swallowing any failure.
  void FlushQuietly() noexcept;

 private:
  std::string buffer_;
  uint32_t threshold_ = 0;
};

// The browser side: sends on the connection's channel.
class BufferedWriteSocketWrapper final : public AbstractBufferedWriteSocketWrapper {
 public:
  explicit BufferedWriteSocketWrapper(SocketChannel& channel) : channel_(channel) {}
  ~BufferedWriteSocketWrapper() override { FlushQuietly(); }

 protected:
  void RawWrite(const char* bytes, size_t count) override { channel_.Send(bytes, count); }

 private:
  SocketChannel& channel_;
};

// An outgoing connection: sends on the notifier's socket, waiting on its write and close events.
class BufferedWriteAsyncSocketNotifierWrapper final : public AbstractBufferedWriteSocketWrapper {
 public:
  BufferedWriteAsyncSocketNotifierWrapper(AsyncSocketNotifier& notifier, win::DWORD idleMs)
      : notifier_(notifier), idleMs_(idleMs) {}
  ~BufferedWriteAsyncSocketNotifierWrapper() override { FlushQuietly(); }

 protected:
  void RawWrite(const char* bytes, size_t count) override {
    SendAllThrough(notifier_, bytes, count, idleMs_);
  }

 private:
  AsyncSocketNotifier& notifier_;
  win::DWORD idleMs_;
};

// Collects what it is given, for generated replies and tests.
class StringWriter final : public AbstractBufferedWriteSocketWrapper {
 public:
  ~StringWriter() override { FlushQuietly(); }
  const std::string& Sent() const { return sent_; }
  int Sends() const { return sends_; }

 protected:
  void RawWrite(const char* bytes, size_t count) override {
    sent_.append(bytes, count);
    ++sends_;
  }

 private:
  std::string sent_;
  int sends_ = 0;
};

}  // namespace webgate
