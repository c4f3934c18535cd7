// Socket readiness as events. A NotifierMaker runs one poller thread (epoll) for the process and
// makes an AsyncSocketNotifier for each socket that a thread waits on; the poller turns the
// socket's readiness into the notifier's six events (read, write, out-of-band data, accept,
// connect, close), on which the waiting threads block with a time limit.
//
// Readiness is reported on change (edge), as window-message notification did: a thread tries its
// receive or send first and waits for the event only when the socket would block.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "webproxy/net/sync_event.h"

namespace webgate {

inline constexpr uint32_t FD_READ = 0x01;
inline constexpr uint32_t FD_WRITE = 0x02;
inline constexpr uint32_t FD_OOB = 0x04;
inline constexpr uint32_t FD_ACCEPT = 0x08;
inline constexpr uint32_t FD_CONNECT = 0x10;
inline constexpr uint32_t FD_CLOSE = 0x20;

enum NotifierEvent {
  kReadEvent,
  kWriteEvent,
  kOobEvent,
  kAcceptEvent,
  kConnectEvent,
  kCloseEvent,
  kEventCount
};

class NotifierMaker;

class AsyncSocketNotifier {
 public:
  AsyncSocketNotifier(const AsyncSocketNotifier&) = delete;
  AsyncSocketNotifier& operator=(const AsyncSocketNotifier&) = delete;

  // The socket registered with this notifier, -1 when none.
  int Socket() const { return socket_; }
  // Registers the socket for the events of `mask` (FD_ bits) and makes it non-blocking; a mask of
  // 0 cancels the registration (the socket stays named). Throws CannotSetSocketException.
  void Select(int socket, uint32_t mask);
  // Cancels the registration, closes the socket and forgets it; nothing when there is none.
  void CloseSocket();
  // Shuts the socket down in both directions (when there is one), which wakes every wait on
  // it; safe against a concurrent CloseSocket.
  void ShutdownSocket();

  SyncEvent& Event(NotifierEvent e) { return events_[e]; }
  // Waits for any event of `mask` (FD_ bits) for at most `milliseconds`; false on time out.
  bool WaitFor(uint32_t mask, win::DWORD milliseconds);

 private:
  friend class NotifierMaker;
  AsyncSocketNotifier(NotifierMaker& maker, uint64_t id) : maker_(maker), id_(id) {}
  void Deliver(uint32_t epollEvents);  // on the poller thread, under the maker's lock

  NotifierMaker& maker_;
  const uint64_t id_;
  int socket_ = -1;
  uint32_t mask_ = 0;
  bool registered_ = false;
  SyncEvent events_[kEventCount];
};

// The process's notifier maker and its poller thread. Notifiers are made and destroyed from any
// thread, synchronously; the maker owns every notifier it made until DestroyNotifier.
class NotifierMaker {
 public:
  NotifierMaker();   // throws ProxyError when the poller cannot start
  ~NotifierMaker();  // stops the poller, then destroys every notifier still in the set
  NotifierMaker(const NotifierMaker&) = delete;
  NotifierMaker& operator=(const NotifierMaker&) = delete;

  AsyncSocketNotifier* MakeNotifier();
  // Cancels the notifier's registration when its socket is valid, forgets the socket (without
  // closing it) and frees the notifier. Null does nothing.
  void DestroyNotifier(AsyncSocketNotifier* notifier);
  size_t NotifierCount() const;

 private:
  friend class AsyncSocketNotifier;
  void SelectLocked(AsyncSocketNotifier& n, int socket, uint32_t mask);
  void Run();

  mutable std::mutex lock_;
  std::unordered_map<uint64_t, std::unique_ptr<AsyncSocketNotifier>> notifiers_;
  uint64_t nextId_ = 1;
  int epoll_ = -1;
  int wake_ = -1;
  std::thread poller_;
};

}  // namespace webgate
