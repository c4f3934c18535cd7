// Test support: a peer that speaks the wire protocol byte by byte, for tests and fuzz targets
// that must reach the real receiving path (framing, greeting, calls, returns, releases) with
// bytes no well-behaved process would send.
//
// In process, ServedSocketPair gives one end of a socket pair whose other end this process's
// transport serves as an accepted connection. RawSocket::Dial dials a socket path instead, as a
// process of its own would (a forked child, for instance).
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/session_directory.h"
#include "platform/win/transport.h"
#include "platform/win/unaligned_words.h"

namespace platform::com::testing {

namespace ipc = platform::win::ipc;

// The bytes of a frame.
inline std::vector<uint8_t> FrameBytes(uint8_t type, uint64_t callId, const std::vector<uint8_t>& body) {
  ipc::Frame f;
  f.type = type;
  f.callId = callId;
  f.body = body;
  std::vector<uint8_t> bytes(ipc::kHeaderSize);
  ipc::EncodeHeader(f, bytes.data());
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

inline std::vector<uint8_t> HelloBody(const ipc::ProcessKey& key) {
  std::vector<uint8_t> b(20, 0);
  std::memcpy(b.data(), "QCOM", 4);
  b[4] = static_cast<uint8_t>(ipc::kProtocolVersion);
  platform::win::Store32(b.data() + 8, key.pid);
  platform::win::Store64(b.data() + 12, key.start);
  return b;
}

// A socket with frame-level helpers; the caller greets (or does not).
class RawSocket {
 public:
  RawSocket() = default;
  explicit RawSocket(int fd) : fd_(fd) {}
  RawSocket(RawSocket&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  RawSocket& operator=(RawSocket&& o) noexcept {
    std::swap(fd_, o.fd_);
    return *this;
  }
  ~RawSocket() {
    if (fd_ >= 0) ::close(fd_);
  }

  // Dials a socket path; invalid on failure.
  static RawSocket Dial(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(fd);
      fd = -1;
    }
    return RawSocket(fd);
  }

  bool valid() const { return fd_ >= 0; }
  int fd() const { return fd_; }

  // Writes all bytes; false when the other side has closed.
  bool Write(const std::vector<uint8_t>& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
      ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return false;
      at += static_cast<size_t>(n);
    }
    return true;
  }
  bool Send(uint8_t type, uint64_t callId, const std::vector<uint8_t>& body) {
    return Write(FrameBytes(type, callId, body));
  }
  // Greets as `key` and reads the answer; false when the other side refuses.
  bool Greet(const ipc::ProcessKey& key, int timeoutMs = 5000) {
    ipc::Frame ack;
    return Send(ipc::kHello, 0, HelloBody(key)) && Receive(&ack, timeoutMs) && ack.type == ipc::kHelloAck;
  }

  // The next frame, or false at a close or after the time limit.
  bool Receive(ipc::Frame* frame, int timeoutMs = 5000) {
    uint8_t header[ipc::kHeaderSize];
    if (!ReadExactly(header, sizeof header, timeoutMs)) return false;
    ipc::Header h = ipc::DecodeHeader(header);
    frame->type = h.type;
    frame->flags = h.flags;
    frame->callId = h.callId;
    frame->body.assign(h.bodyLength, 0);
    return ReadExactly(frame->body.data(), h.bodyLength, timeoutMs);
  }

  // Whether the other side closes within the time limit (frames it sends meanwhile are read and
  // dropped).
  bool ClosedWithin(int timeoutMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    uint8_t buf[4096];
    for (;;) {
      int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
              .count());
      if (left < 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) return false;
      ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) return true;
    }
  }

 private:
  bool ReadExactly(uint8_t* out, size_t n, int timeoutMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t at = 0;
    while (at < n) {
      int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
              .count());
      pollfd p{fd_, POLLIN, 0};
      if (left < 0 || poll(&p, 1, left) <= 0) return false;
      ssize_t got = ::recv(fd_, out + at, n - at, 0);
      if (got <= 0) return false;
      at += static_cast<size_t>(got);
    }
    return true;
  }

  int fd_ = -1;
};

// One end of a socket pair whose other end this process serves as a connection from a peer.
// The peer's process is this one, so it greets with this process's own key.
inline RawSocket ServedSocketPair() {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return RawSocket();
  if (!ipc::Transport::instance().adoptAccepted(fds[1])) {
    ::close(fds[0]);
    return RawSocket();
  }
  return RawSocket(fds[0]);
}

}  // namespace platform::com::testing
