/*
 * Turns epoll readiness into events that waiting threads block on. Select registers a socket under
 * its notifier's id, and the poller thread in Run looks that id up and calls Deliver, which sets
 * the events the mask asks for. The maker's lock_ guards the notifier table and each registration
 * change, while WaitFor blocks without it so that the poller can deliver. Because epoll holds ids
 * and not pointers, an event still queued for a destroyed notifier finds no entry and is dropped.
 */
#include "webproxy/net/async_socket_notifier.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "webproxy/net/proxy_errors.h"

namespace webgate {

namespace {

// The same set is registered whatever the caller's mask; Deliver does the filtering.
constexpr uint32_t kEpollAll = EPOLLIN | EPOLLOUT | EPOLLPRI | EPOLLRDHUP | EPOLLET;

bool SetNonBlocking(int socket) {
  int flags = fcntl(socket, F_GETFL);
  return flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

void AsyncSocketNotifier::Select(int socket, uint32_t mask) {
  std::lock_guard guard(maker_.lock_);
  maker_.SelectLocked(*this, socket, mask);
}

void AsyncSocketNotifier::CloseSocket() {
  int s = -1;
  {
    // Registration and descriptor are given up under the lock, so once it is released no other
    // method can reach the number, which the system may reuse after close.
    std::lock_guard guard(maker_.lock_);
    if (socket_ >= 0) maker_.SelectLocked(*this, socket_, 0);
    s = socket_;
    socket_ = -1;
  }
  if (s >= 0) close(s);
}

void AsyncSocketNotifier::ShutdownSocket() {
  std::lock_guard guard(maker_.lock_);
  if (socket_ >= 0) shutdown(socket_, SHUT_RDWR);
}

bool AsyncSocketNotifier::WaitFor(uint32_t mask, win::DWORD milliseconds) {
  win::HANDLE handles[kEventCount];
  win::DWORD count = 0;
  // Bit e of the mask stands for events_[e]: FD_WRITE | FD_CLOSE is 0x22 and picks events 1 and 5.
  for (int e = 0; e < kEventCount; ++e)
    if (mask & (1u << e)) handles[count++] = events_[e].Handle();
  return WaitWithMessageLoop(count, handles, milliseconds) != kWaitTimedOut;
}

void AsyncSocketNotifier::Deliver(uint32_t ev) {
  uint32_t fired = 0;
  // epoll reports a pending connection on a listening socket as readable, so the mask decides
  // between accept and read. A finished connect likewise shows as writable.
  if (ev & EPOLLIN) fired |= (mask_ & FD_ACCEPT) ? FD_ACCEPT : FD_READ;
  if (ev & EPOLLOUT) fired |= FD_WRITE | FD_CONNECT;
  if (ev & EPOLLPRI) fired |= FD_OOB;
  // A closed or failed connection also wakes readers and writers, who then see why.
  if (ev & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) fired |= FD_CLOSE | FD_READ | FD_WRITE;
  // With a mask of FD_READ | FD_CLOSE (0x21), a peer's hang-up fires 0x23 above and sets just the
  // read and close events.
  fired &= mask_;
  for (int e = 0; e < kEventCount; ++e)
    if (fired & (1u << e)) events_[e].Set();
}

NotifierMaker::NotifierMaker() {
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // The destructor does not run when a constructor throws, so whichever descriptor was opened is
  // closed here.
  if (epoll_ < 0 || wake_ < 0) {
    if (epoll_ >= 0) close(epoll_);
    if (wake_ >= 0) close(wake_);
    throw ProxyError("cannot start the socket poller");
  }
  epoll_event e{};
  e.events = EPOLLIN;
  e.data.u64 = 0;  // notifier ids start at 1
  epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &e);
  poller_ = std::thread([this] { Run(); });
}

NotifierMaker::~NotifierMaker() {
  uint64_t one = 1;
  (void)!write(wake_, &one, sizeof one);
  // The join comes before the lock is taken, since Run needs lock_ to see the wake-up and return.
  // After it, nothing can deliver to the notifiers being freed.
  poller_.join();
  {
    std::lock_guard guard(lock_);
    for (auto& [id, n] : notifiers_)
      if (n->socket_ >= 0) SelectLocked(*n, n->socket_, 0);
    notifiers_.clear();
  }
  close(wake_);
  close(epoll_);
}

AsyncSocketNotifier* NotifierMaker::MakeNotifier() {
  std::lock_guard guard(lock_);
  uint64_t id = nextId_++;
  auto n = std::unique_ptr<AsyncSocketNotifier>(new AsyncSocketNotifier(*this, id));
  AsyncSocketNotifier* raw = n.get();
  notifiers_.emplace(id, std::move(n));
  return raw;
}

void NotifierMaker::DestroyNotifier(AsyncSocketNotifier* notifier) {
  if (!notifier) return;
  // Declared outside the locked block, so the notifier is freed after the lock is released.
  std::unique_ptr<AsyncSocketNotifier> gone;
  {
    std::lock_guard guard(lock_);
    auto it = notifiers_.find(notifier->id_);
    if (it == notifiers_.end()) return;
    if (notifier->socket_ >= 0) SelectLocked(*notifier, notifier->socket_, 0);
    notifier->socket_ = -1;
    gone = std::move(it->second);
    notifiers_.erase(it);
  }
}

size_t NotifierMaker::NotifierCount() const {
  std::lock_guard guard(lock_);
  return notifiers_.size();
}

// The caller holds lock_. A notifier has one registration at a time, so a different socket first
// drops the old one. If this throws, socket_ already names the new socket, and CloseSocket can
// still close it.
void NotifierMaker::SelectLocked(AsyncSocketNotifier& n, int socket, uint32_t mask) {
  if (n.registered_ && n.socket_ != socket) {
    epoll_ctl(epoll_, EPOLL_CTL_DEL, n.socket_, nullptr);
    n.registered_ = false;
  }
  n.socket_ = socket;
  n.mask_ = mask;
  if (mask == 0) {
    if (n.registered_) epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
    n.registered_ = false;
    return;
  }
  if (!SetNonBlocking(socket)) throw CannotSetSocketException();
  epoll_event e{};
  e.events = kEpollAll;
  e.data.u64 = n.id_;
  if (epoll_ctl(epoll_, n.registered_ ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, socket, &e) != 0) {
    n.registered_ = false;
    throw CannotSetSocketException();
  }
  n.registered_ = true;
}

void NotifierMaker::Run() {
  std::vector<epoll_event> ready(64);
  for (;;) {
    int count = epoll_wait(epoll_, ready.data(), static_cast<int>(ready.size()), -1);
    if (count < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Taken only after the wait, so other threads can register and destroy notifiers while the
    // poller sleeps.
    std::lock_guard guard(lock_);
    for (int i = 0; i < count; ++i) {
      uint64_t id = ready[i].data.u64;
      if (id == 0) return;  // the maker is going
      auto it = notifiers_.find(id);
      if (it == notifiers_.end()) continue;  // destroyed since the event was queued
      try {
        it->second->Deliver(ready[i].events);
      } catch (const ProxyError&) {
        // No event could be made: the waiter's own time limit ends its wait.
      }
    }
  }
}

}  // namespace webgate
