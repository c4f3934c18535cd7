// One connected socket with its notifier: the browser's connection of a proxy connection, or a
// fetch's connection to the origin. Receives and sends never spin: a socket that would block is
// waited for through the notifier, for at most the channel's idle time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "webproxy/net/async_socket_notifier.h"

namespace webgate {

// Sends all bytes through the notifier's socket, waiting (at most `idleMs` each time) for the
// write or close event while the socket would block. Throws SocketError or TimedOut.
void SendAllThrough(AsyncSocketNotifier& notifier, const char* bytes, size_t count, win::DWORD idleMs);

class SocketChannel {
 public:
  // Takes over `socket` and registers it with a new notifier of `maker` for read, write and
  // close events. Throws CannotSetSocketException (the socket is closed then).
  SocketChannel(NotifierMaker& maker, int socket, win::DWORD idleMs);
  ~SocketChannel();  // closes the socket when still open and gives the notifier back
  SocketChannel(const SocketChannel&) = delete;
  SocketChannel& operator=(const SocketChannel&) = delete;

  // Up to `count` bytes as soon as any arrive; 0 when the peer has closed. Throws SocketError,
  // or TimedOut when nothing arrives within `waitMs` (the channel's idle time when 0).
  size_t Receive(char* buffer, size_t count, win::DWORD waitMs = 0);
  void Send(const char* bytes, size_t count) {
    sent_ += count;  // counted as tried: a reply that failed half-way cannot be replaced
    SendAllThrough(*notifier_, bytes, count, idleMs_);
  }
  void Send(std::string_view bytes) { Send(bytes.data(), bytes.size()); }
  // Ends the connection: the peer sees the end of the reply.
  void Close();
  bool IsOpen() const { return notifier_->Socket() >= 0; }
  int Socket() const { return notifier_->Socket(); }
  win::DWORD IdleMs() const { return idleMs_; }
  // Bytes handed to Send so far.
  uint64_t Sent() const { return sent_; }
  AsyncSocketNotifier& Notifier() { return *notifier_; }

 private:
  NotifierMaker& maker_;
  AsyncSocketNotifier* notifier_;
  win::DWORD idleMs_;
  uint64_t sent_ = 0;
};

}  // namespace webgate
