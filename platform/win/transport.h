// Frames between the user's processes: one Unix-domain socket per process in the session
// folder, at most one connection per pair of processes, and one I/O thread that reads and
// writes every connection, so no caller ever blocks on a socket.
//
// A frame is a 16-byte header (u32 body length, u8 type, u8 flags, u16 0, u64 call id, little
// endian) and its body. A connection starts with HELLO ("QCOM", version, pid, start time) and
// its answer; both ends check the peer's user with SO_PEERCRED, and the acceptor also checks
// that the pid the peer claims is its own. An accepted connection may send nothing but its
// greeting until it has greeted, and must greet within 5 s; at most 64 wait to greet (the
// oldest goes), so idle sockets cannot starve real clients of descriptors. A header announcing
// a body over the limit closes the connection before any of the body is read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/session_directory.h"

namespace platform::win::ipc {

enum FrameType : uint8_t {
  kHello = 1,
  kHelloAck = 2,
  kCall = 3,
  kReturn = 4,
  kRelease = 5,
  kPost = 6,
  // A window message sent from another process, and its answer.
  kSend = 7,
  kSendReply = 8,
};

inline constexpr uint16_t kProtocolVersion = 1;
inline constexpr size_t kHeaderSize = 16;
// A body announcing more is a protocol error.
inline constexpr uint32_t kMaxBody = 64u << 20;

struct Frame {
  uint8_t type = 0;
  uint8_t flags = 0;
  uint64_t callId = 0;
  std::vector<uint8_t> body;
};

// One connection to another process. Shared by every user in this process; it stays an object
// after it closes, so late senders get false instead of a dangling pointer.
class Connection {
 public:
  virtual ~Connection() = default;
  virtual uint64_t id() const = 0;
  virtual ProcessKey peer() const = 0;
  virtual uint32_t peerUid() const = 0;
  virtual bool alive() const = 0;
  // Queues the frame; false when the connection is closed or the body is too large.
  virtual bool send(const Frame& frame) = 0;
  // Closes the connection, as a protocol error does.
  virtual void close() = 0;
};
using ConnectionRef = std::shared_ptr<Connection>;

// What a module does with frames of one type; called on the I/O thread, in arrival order. A
// handler does no blocking work: it decodes and hands the rest to other threads.
using FrameHandler = std::function<void(const ConnectionRef&, Frame&)>;
using CloseHandler = std::function<void(const ConnectionRef&)>;

class Transport {
 public:
  static Transport& instance();

  // Opens this process's socket and starts the I/O thread (once); false with the reason when
  // the session folder fails its checks or the socket cannot be made.
  virtual bool start(std::string* error) = 0;
  // The connection to a process, dialled when there is none; null with the reason on failure.
  virtual ConnectionRef connectTo(const ProcessKey& key, std::string* error) = 0;
  // The socket path of a process.
  virtual std::string socketPathOf(const ProcessKey& key) = 0;

  // Tests and the fuzz target: serves `fd`, one end of a socket pair of this process, as a
  // connection accepted from a peer, which must greet like any other. The transport owns fd.
  virtual ConnectionRef adoptAccepted(int fd) = 0;

  virtual void setFrameHandler(uint8_t type, FrameHandler handler) = 0;
  virtual void addCloseHandler(CloseHandler handler) = 0;

 protected:
  virtual ~Transport() = default;
};

// The header of a frame, for readers and tests.
void EncodeHeader(const Frame& frame, uint8_t out[kHeaderSize]);
struct Header {
  uint32_t bodyLength;
  uint8_t type;
  uint8_t flags;
  uint64_t callId;
};
Header DecodeHeader(const uint8_t in[kHeaderSize]);

}  // namespace platform::win::ipc
