#include "platform/win/transport.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/win/unaligned_words.h"

namespace platform::win::ipc {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kHelloMagic[4] = {'Q', 'C', 'O', 'M'};
constexpr size_t kHelloSize = 20;
// How long a dialler waits for the other side's greeting, and an acceptor for a dialler's.
constexpr int kHelloTimeoutMs = 5000;
// Accepted connections that have not greeted yet: beyond this many (fewer when the process may
// open few descriptors, see UngreetedCap), the oldest goes, so that idle sockets cannot use up
// the descriptors a real client needs.
constexpr size_t kMaxUngreeted = 64;
// How long the listener rests when no descriptor is left even after making room.
constexpr int kListenerRestMs = 100;
// Reads of small frames go through a buffer of this size; a large body is read in place.
constexpr size_t kReadBuffer = 64 * 1024;

std::vector<uint8_t> HelloBody(const ProcessKey& key) {
  std::vector<uint8_t> b(kHelloSize, 0);
  std::memcpy(b.data(), kHelloMagic, 4);
  uint16_t version = kProtocolVersion;
  std::memcpy(b.data() + 4, &version, 2);
  Store32(b.data() + 8, key.pid);
  Store64(b.data() + 12, key.start);
  return b;
}

bool ParseHello(const std::vector<uint8_t>& b, ProcessKey* key) {
  if (b.size() != kHelloSize || std::memcmp(b.data(), kHelloMagic, 4) != 0) return false;
  uint16_t version;
  std::memcpy(&version, b.data() + 4, 2);
  if (version != kProtocolVersion) return false;
  key->pid = Load32(b.data() + 8);
  key->start = Load64(b.data() + 12);
  return key->pid != 0;
}

bool PeerCred(int fd, ucred* cred) {
  socklen_t len = sizeof *cred;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, cred, &len) == 0;
}

class SocketConnection;
using SocketRef = std::shared_ptr<SocketConnection>;

class SocketTransport final : public Transport {
 public:
  bool start(std::string* error) override;
  ConnectionRef connectTo(const ProcessKey& key, std::string* error) override;
  std::string socketPathOf(const ProcessKey& key) override;
  void setFrameHandler(uint8_t type, FrameHandler handler) override {
    std::lock_guard l(handlersMutex_);
    handlers_[type] = std::move(handler);
  }
  void addCloseHandler(CloseHandler handler) override {
    std::lock_guard l(handlersMutex_);
    closeHandlers_.push_back(std::move(handler));
  }
  ConnectionRef adoptAccepted(int fd) override;

  void wake() {
    uint64_t one = 1;
    (void)!write(wakeFd_, &one, sizeof one);
  }
  // A connection whose output or state needs the I/O thread.
  void needsAttention(const SocketRef& c);

 private:
  void run();
  void acceptAll();
  // An accepted socket of this user, watched until it greets.
  void watchAccepted(int fd, uint32_t uid, uint32_t pid);
  void adopt(SocketRef c);
  void readFrom(const SocketRef& c);
  void dispatch(const SocketRef& c, Frame& f);
  void closed(const SocketRef& c);
  void attend(const SocketRef& c);
  void dropOldestUngreeted();
  int timeoutMs();
  void expire();
  void sweepDeadSockets(const std::string& dir);

  std::mutex startMutex_;
  bool started_ = false;
  std::string startError_;
  std::string dir_;
  std::string socketPath_;
  int listenFd_ = -1;
  int epollFd_ = -1;
  int wakeFd_ = -1;
  int reserveFd_ = -1;  // given up to accept and refuse a client when no descriptor is left
  bool listenerResting_ = false;
  Clock::time_point listenerBack_;
  ProcessKey self_;

  std::mutex m_;
  std::unordered_map<uint64_t, SocketRef> byId_;
  std::map<ProcessKey, SocketRef> byPeer_;
  std::deque<SocketRef> adopted_;  // waiting to join the epoll set
  std::unordered_set<SocketRef> attention_;
  // Accepted connections that have not greeted, oldest first (I/O thread only).
  std::list<SocketRef> ungreeted_;
  std::mutex dialMutex_;
  std::atomic<uint64_t> nextId_{1};

  std::mutex handlersMutex_;
  FrameHandler handlers_[256];
  std::vector<CloseHandler> closeHandlers_;
};

class SocketConnection final : public Connection, public std::enable_shared_from_this<SocketConnection> {
 public:
  SocketConnection(SocketTransport* t, int fd, uint64_t id, uint32_t uid, bool accepted)
      : transport_(t), fd_(fd), id_(id), uid_(uid), accepted_(accepted) {}
  ~SocketConnection() override {
    if (fd_ >= 0) ::close(fd_);
  }

  uint64_t id() const override { return id_; }
  ProcessKey peer() const override { return peer_; }
  uint32_t peerUid() const override { return uid_; }
  bool alive() const override { return alive_.load(); }

  bool send(const Frame& frame) override {
    if (frame.body.size() > kMaxBody) return false;
    uint8_t header[kHeaderSize];
    EncodeHeader(frame, header);
    std::lock_guard l(outMutex_);
    if (!alive_) return false;
    if (out_.empty() && ready_) {
      // The common case writes at once; what does not fit waits for the I/O thread.
      iovec parts[2] = {{header, kHeaderSize}, {const_cast<uint8_t*>(frame.body.data()), frame.body.size()}};
      msghdr msg{};
      msg.msg_iov = parts;
      msg.msg_iovlen = frame.body.empty() ? 1 : 2;
      ssize_t n = ::sendmsg(fd_, &msg, MSG_NOSIGNAL | MSG_DONTWAIT);
      size_t total = kHeaderSize + frame.body.size();
      if (n == static_cast<ssize_t>(total)) return true;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        failed_ = true;
        requestAttention();
        return true;  // the close follows on the I/O thread; the caller learns it there
      }
      queueRest(header, frame.body, n < 0 ? 0 : static_cast<size_t>(n));
    } else {
      queueRest(header, frame.body, 0);
    }
    requestAttention();
    return true;
  }

  void close() override {
    closeRequested_ = true;
    requestAttention();
  }

  // ---- used by the transport ----
  int fd() const { return fd_; }
  bool accepted() const { return accepted_; }
  void setPeer(const ProcessKey& k) { peer_ = k; }
  void markReady() {
    std::lock_guard l(outMutex_);
    ready_ = true;
  }
  bool greeted() const { return greeted_; }
  void setGreeted() { greeted_ = true; }
  bool wantsClose() const { return closeRequested_ || failed_; }
  Clock::time_point acceptedAt() const { return acceptedAt_; }
  std::list<SocketRef>::iterator ungreetedAt;
  bool inUngreeted = false;

  // Ends the connection: no sender touches the descriptor afterwards, so it is closed at once
  // and its number cannot reach another file while this object lives on.
  void markDead() {
    std::lock_guard l(outMutex_);
    alive_ = false;
    out_.clear();
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  bool hasOutput() {
    std::lock_guard l(outMutex_);
    return !out_.empty();
  }
  // Writes what is queued; false on a broken connection.
  bool flush() {
    std::lock_guard l(outMutex_);
    while (!out_.empty()) {
      auto& b = out_.front();
      ssize_t n = ::send(fd_, b.data() + outOffset_, b.size() - outOffset_, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
      outOffset_ += static_cast<size_t>(n);
      if (outOffset_ == b.size()) {
        out_.pop_front();
        outOffset_ = 0;
      }
    }
    return true;
  }

  // Reads what is there and cuts frames. A header is judged as soon as it is in: a connection
  // that has not greeted may send only its greeting, and a body over the limit is refused
  // before a byte of it is read. A large body is read straight into its frame. False on end of
  // stream, an error or a refused header; the frames that came whole before the end are still
  // given (a peer that posts and exits at once sends its last frame and the end together).
  bool readFrames(std::vector<Frame>& frames) {
    if (buf_.empty()) buf_.resize(kReadBuffer);
    for (;;) {
      // A body being read in place.
      if (big_) {
        ssize_t n = ::recv(fd_, big_->body.data() + bigGot_, big_->body.size() - bigGot_, MSG_DONTWAIT);
        if (n == 0) return false;
        if (n < 0) {
          if (errno == EINTR) continue;
          return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        bigGot_ += static_cast<size_t>(n);
        if (bigGot_ < big_->body.size()) continue;
        frames.push_back(std::move(*big_));
        big_.reset();
        // A greeting must be answered before more is read: the next frames depend on it.
        if (!greeted_) return true;
        continue;
      }
      // Cut the frames the buffer holds.
      while (end_ - start_ >= kHeaderSize) {
        Header h = DecodeHeader(buf_.data() + start_);
        if (!greeted_ && (h.type != kHello || h.bodyLength != kHelloSize)) return false;
        if (h.bodyLength > kMaxBody) return false;
        size_t have = end_ - start_ - kHeaderSize;
        Frame f;
        f.type = h.type;
        f.flags = h.flags;
        f.callId = h.callId;
        if (have >= h.bodyLength) {
          f.body.assign(buf_.begin() + static_cast<ptrdiff_t>(start_ + kHeaderSize),
                        buf_.begin() + static_cast<ptrdiff_t>(start_ + kHeaderSize + h.bodyLength));
          start_ += kHeaderSize + h.bodyLength;
          frames.push_back(std::move(f));
          if (!greeted_) return true;
          continue;
        }
        if (h.bodyLength > kReadBuffer - kHeaderSize) {
          // Too large for the buffer: the rest goes straight into the body.
          f.body.resize(h.bodyLength);
          std::memcpy(f.body.data(), buf_.data() + start_ + kHeaderSize, have);
          big_ = std::make_unique<Frame>(std::move(f));
          bigGot_ = have;
          start_ = end_ = 0;
        }
        break;
      }
      if (big_) continue;
      // Make room at the back and read more.
      if (start_ > 0) {
        std::memmove(buf_.data(), buf_.data() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
      }
      ssize_t n = ::recv(fd_, buf_.data() + end_, buf_.size() - end_, MSG_DONTWAIT);
      if (n == 0) return false;
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
      }
      end_ += static_cast<size_t>(n);
    }
  }

 private:
  void queueRest(const uint8_t* header, const std::vector<uint8_t>& body, size_t sent) {
    std::vector<uint8_t> bytes;
    bytes.reserve(kHeaderSize + body.size() - std::min(sent, kHeaderSize + body.size()));
    for (size_t i = sent; i < kHeaderSize; ++i) bytes.push_back(header[i]);
    size_t fromBody = sent > kHeaderSize ? sent - kHeaderSize : 0;
    bytes.insert(bytes.end(), body.begin() + static_cast<ptrdiff_t>(fromBody), body.end());
    out_.push_back(std::move(bytes));
  }
  void requestAttention() { transport_->needsAttention(shared_from_this()); }

  SocketTransport* transport_;
  int fd_;
  uint64_t id_;
  uint32_t uid_;
  bool accepted_;
  Clock::time_point acceptedAt_ = Clock::now();
  ProcessKey peer_;
  std::atomic<bool> alive_{true};
  std::atomic<bool> closeRequested_{false};
  std::atomic<bool> failed_{false};
  bool greeted_ = false;
  std::mutex outMutex_;
  bool ready_ = false;
  std::deque<std::vector<uint8_t>> out_;
  size_t outOffset_ = 0;
  // Reading (by the I/O thread only).
  std::vector<uint8_t> buf_;
  size_t start_ = 0, end_ = 0;
  std::unique_ptr<Frame> big_;
  size_t bigGot_ = 0;
};

std::string SocketTransport::socketPathOf(const ProcessKey& key) {
  std::string dir, error;
  if (!SessionSubdirectory("com", &dir, &error)) return "";
  return dir + "/" + KeyText(key) + ".sock";
}

// Sockets of processes that have ended (killed, or gone before they could clean up) are
// removed, so the folder holds the live ones only.
void SocketTransport::sweepDeadSockets(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() < 6 || name.compare(name.size() - 5, 5, ".sock") != 0) continue;
    ProcessKey key;
    if (ParseKeyText(name.substr(0, name.size() - 5), &key) && !IsAlive(key))
      unlinkat(dirfd(d), name.c_str(), 0);
  }
  closedir(d);
}

namespace {
std::string* gSocketToRemove = nullptr;
pid_t gSocketOwner = 0;
}  // namespace

bool SocketTransport::start(std::string* error) {
  std::lock_guard l(startMutex_);
  if (started_ && self_ == SelfKey()) return true;
  if (!startError_.empty()) {
    *error = startError_;
    return false;
  }
  self_ = SelfKey();
  std::string dir;
  if (!SessionSubdirectory("com", &dir, error)) return false;
  sweepDeadSockets(dir);
  std::string path = dir + "/" + KeyText(self_) + ".sock";
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) {
    *error =
        "the socket path " + path + " is longer than " + std::to_string(sizeof addr.sun_path - 1) + " bytes";
    return false;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    *error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  unlink(path.c_str());  // a socket of a dead process with our pid and start time cannot exist
  // The folder is 0700 already, so no one else reaches the socket before its mode is set; the
  // process's umask, which other threads may rely on, is left alone.
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || chmod(path.c_str(), 0600) != 0 ||
      listen(fd, 64) != 0) {
    *error = "cannot listen on " + path + ": " + std::strerror(errno);
    ::close(fd);
    unlink(path.c_str());
    return false;
  }
  listenFd_ = fd;
  dir_ = dir;
  socketPath_ = path;
  // The socket goes with the process; one of a process that was killed goes at the next sweep.
  gSocketToRemove = new std::string(path);
  gSocketOwner = getpid();
  static std::once_flag atExit;
  std::call_once(atExit, [] {
    std::atexit([] {
      if (gSocketToRemove && gSocketOwner == getpid()) unlink(gSocketToRemove->c_str());
    });
  });
  reserveFd_ = open("/dev/null", O_RDONLY | O_CLOEXEC);
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = 0;  // the listener
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &ev);
  ev.data.u64 = UINT64_MAX;  // the wake-up
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &ev);
  std::thread([this] { run(); }).detach();
  started_ = true;
  return true;
}

ConnectionRef SocketTransport::connectTo(const ProcessKey& key, std::string* error) {
  if (!start(error)) return nullptr;
  std::lock_guard dial(dialMutex_);
  {
    std::lock_guard l(m_);
    auto it = byPeer_.find(key);
    if (it != byPeer_.end() && it->second->alive()) return it->second;
  }
  std::string path = socketPathOf(key);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof addr.sun_path) {
    *error = "no socket path for process " + KeyText(key);
    return nullptr;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    *error = std::string("socket: ") + std::strerror(errno);
    return nullptr;
  }
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    *error = "cannot connect to process " + KeyText(key) + ": " + std::strerror(errno);
    ::close(fd);
    // Nothing listens there any more: the process has gone without removing its socket.
    if (!IsAlive(key)) unlink(path.c_str());
    return nullptr;
  }
  // The socket must be the process we dialled, of our own user: a stale path taken by another
  // process is refused.
  ucred cred{};
  if (!PeerCred(fd, &cred) || cred.uid != geteuid() || static_cast<uint32_t>(cred.pid) != key.pid) {
    *error = "process " + KeyText(key) + " is not the one listening there";
    ::close(fd);
    return nullptr;
  }
  Frame hello;
  hello.type = kHello;
  hello.body = HelloBody(self_);
  uint8_t bytes[kHeaderSize + kHelloSize];
  EncodeHeader(hello, bytes);
  std::memcpy(bytes + kHeaderSize, hello.body.data(), kHelloSize);
  if (::send(fd, bytes, sizeof bytes, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof bytes)) {
    *error = "cannot greet process " + KeyText(key);
    ::close(fd);
    return nullptr;
  }
  size_t got = 0;
  uint8_t reply[kHeaderSize + kHelloSize];
  auto deadline = Clock::now() + std::chrono::milliseconds(kHelloTimeoutMs);
  while (got < sizeof reply) {
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, left) <= 0) break;
    ssize_t n = ::recv(fd, reply + got, sizeof reply - got, 0);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  Header h = got == sizeof reply ? DecodeHeader(reply) : Header{};
  std::vector<uint8_t> body(reply + kHeaderSize, reply + sizeof reply);
  ProcessKey answered;
  if (got != sizeof reply || h.type != kHelloAck || h.bodyLength != kHelloSize ||
      !ParseHello(body, &answered) || answered != key) {
    ::close(fd);
    // The peer refused because its own connection to us won; that one serves.
    for (int i = 0; i < 200; ++i) {
      {
        std::lock_guard l(m_);
        auto it = byPeer_.find(key);
        if (it != byPeer_.end() && it->second->alive()) return it->second;
      }
      if (!IsAlive(key)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    *error = "process " + KeyText(key) + " did not answer the greeting";
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  auto c = std::make_shared<SocketConnection>(this, fd, nextId_++, cred.uid, false);
  c->setPeer(key);
  c->setGreeted();
  c->markReady();
  {
    std::lock_guard l(m_);
    auto it = byPeer_.find(key);
    if (it != byPeer_.end() && it->second->alive()) return it->second;
    byPeer_[key] = c;
  }
  adopt(c);
  return c;
}

ConnectionRef SocketTransport::adoptAccepted(int fd) {
  std::string error;
  if (!start(&error)) {
    ::close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  ucred cred{};
  if (!PeerCred(fd, &cred) || cred.uid != geteuid()) {
    ::close(fd);
    return nullptr;
  }
  auto c = std::make_shared<SocketConnection>(this, fd, nextId_++, cred.uid, true);
  c->setPeer(ProcessKey{static_cast<uint32_t>(cred.pid), 0});
  adopt(c);
  return c;
}

void SocketTransport::adopt(SocketRef c) {
  {
    std::lock_guard l(m_);
    adopted_.push_back(std::move(c));
  }
  wake();
}

void SocketTransport::needsAttention(const SocketRef& c) {
  {
    std::lock_guard l(m_);
    attention_.insert(c);
  }
  wake();
}

// Connections waiting for their HELLO may hold a quarter of the descriptors the process may
// open (64 at most), so that a flood of them leaves room for the calls and files of the clients
// that did greet. The limit is read each time: it may be changed while the process runs.
size_t UngreetedCap() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMaxUngreeted;
  return std::clamp<size_t>(static_cast<size_t>(limit.rlim_cur) / 4, 4, kMaxUngreeted);
}

void SocketTransport::dropOldestUngreeted() {
  SocketRef oldest = ungreeted_.front();
  closed(oldest);
}

void SocketTransport::watchAccepted(int fd, uint32_t uid, uint32_t pid) {
  if (ungreeted_.size() >= UngreetedCap()) dropOldestUngreeted();
  auto c = std::make_shared<SocketConnection>(this, fd, nextId_++, uid, true);
  c->setPeer(ProcessKey{pid, 0});
  ungreeted_.push_back(c);
  c->ungreetedAt = std::prev(ungreeted_.end());
  c->inUngreeted = true;
  {
    std::lock_guard l(m_);
    byId_[c->id()] = c;
  }
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = c->id();
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &ev);
}

void SocketTransport::acceptAll() {
  for (;;) {
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno != EMFILE && errno != ENFILE && errno != ENOBUFS && errno != ENOMEM) return;
      // No descriptor left. Connections that never greeted make room first; failing that, the
      // waiting client is taken with the reserve descriptor and turned away, so the listener
      // does not stay readable and spin this thread.
      if (!ungreeted_.empty()) {
        dropOldestUngreeted();
        continue;
      }
      if (reserveFd_ >= 0) {
        ::close(reserveFd_);
        reserveFd_ = -1;
        int refused = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (refused >= 0) ::close(refused);
        reserveFd_ = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (refused >= 0 && reserveFd_ >= 0) continue;
      }
      // Not even that: rest the listener for a while.
      epoll_event ev{};
      ev.data.u64 = 0;
      epoll_ctl(epollFd_, EPOLL_CTL_MOD, listenFd_, &ev);
      listenerResting_ = true;
      listenerBack_ = Clock::now() + std::chrono::milliseconds(kListenerRestMs);
      return;
    }
    // A process of another user is turned away before a byte of it is read.
    ucred cred{};
    if (!PeerCred(fd, &cred) || cred.uid != geteuid()) {
      ::close(fd);
      continue;
    }
    watchAccepted(fd, cred.uid, static_cast<uint32_t>(cred.pid));
  }
}

void SocketTransport::dispatch(const SocketRef& c, Frame& f) {
  if (!c->greeted()) {
    // The first frame of an accepted connection is the greeting, from the pid the kernel saw.
    ProcessKey claimed;
    if (f.type != kHello || f.callId != 0 || !ParseHello(f.body, &claimed) || claimed.pid != c->peer().pid) {
      c->close();
      return;
    }
    c->setPeer(claimed);
    Frame ack;
    ack.type = kHelloAck;
    ack.body = HelloBody(self_);
    SocketRef replaced;
    {
      std::lock_guard l(m_);
      auto it = byPeer_.find(claimed);
      if (it != byPeer_.end() && it->second->alive() && it->second != c) {
        // One connection per pair of processes. When both dialled at once, the connection
        // dialled by the smaller key wins. A process that dials us again has given its old
        // connection up (we may not have seen its end yet): the new one replaces it.
        if (!it->second->accepted() && self_ < claimed) {
          c->close();
          return;
        }
        if (it->second->accepted()) replaced = it->second;
      }
      byPeer_[claimed] = c;
    }
    if (replaced) replaced->close();
    if (c->inUngreeted) {
      ungreeted_.erase(c->ungreetedAt);
      c->inUngreeted = false;
    }
    c->setGreeted();
    c->markReady();
    c->send(ack);
    return;
  }
  FrameHandler handler;
  {
    std::lock_guard l(handlersMutex_);
    handler = handlers_[f.type];
  }
  if (!handler || f.type == kHello || f.type == kHelloAck) {
    c->close();  // a frame nobody here understands
    return;
  }
  handler(c, f);
}

void SocketTransport::closed(const SocketRef& c) {
  if (!c->alive()) return;
  if (c->inUngreeted) {
    ungreeted_.erase(c->ungreetedAt);
    c->inUngreeted = false;
  }
  epoll_ctl(epollFd_, EPOLL_CTL_DEL, c->fd(), nullptr);
  c->markDead();
  {
    std::lock_guard l(m_);
    byId_.erase(c->id());
    attention_.erase(c);
    auto it = byPeer_.find(c->peer());
    if (it != byPeer_.end() && it->second == c) byPeer_.erase(it);
  }
  std::vector<CloseHandler> handlers;
  {
    std::lock_guard l(handlersMutex_);
    handlers = closeHandlers_;
  }
  if (c->greeted())
    for (auto& h : handlers) h(c);
}

void SocketTransport::readFrom(const SocketRef& c) {
  if (!c->alive()) return;
  for (;;) {
    // Reading stops after a greeting, which decides how the rest is read.
    const bool greetedBefore = c->greeted();
    std::vector<Frame> frames;
    bool ok = c->readFrames(frames);
    for (Frame& f : frames) {
      if (c->wantsClose()) break;
      dispatch(c, f);
    }
    if (!ok) c->close();
    if (!ok || greetedBefore || !c->greeted() || c->wantsClose()) break;
  }
  attend(c);
}

// Writes what waits and closes what asked to be closed.
void SocketTransport::attend(const SocketRef& c) {
  if (!c->alive()) return;
  if (c->wantsClose() || !c->flush()) {
    closed(c);
    return;
  }
  epoll_event ev{};
  ev.events = EPOLLIN | (c->hasOutput() ? uint32_t{EPOLLOUT} : 0u);
  ev.data.u64 = c->id();
  epoll_ctl(epollFd_, EPOLL_CTL_MOD, c->fd(), &ev);
}

int SocketTransport::timeoutMs() {
  Clock::time_point next = Clock::time_point::max();
  if (!ungreeted_.empty())
    next = ungreeted_.front()->acceptedAt() + std::chrono::milliseconds(kHelloTimeoutMs);
  if (listenerResting_ && listenerBack_ < next) next = listenerBack_;
  if (next == Clock::time_point::max()) return -1;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
  return ms < 0 ? 0 : static_cast<int>(ms) + 1;
}

// Connections that did not greet in time go; a resting listener comes back.
void SocketTransport::expire() {
  auto now = Clock::now();
  while (!ungreeted_.empty() &&
         ungreeted_.front()->acceptedAt() + std::chrono::milliseconds(kHelloTimeoutMs) <= now)
    dropOldestUngreeted();
  if (listenerResting_ && listenerBack_ <= now) {
    listenerResting_ = false;
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = 0;
    epoll_ctl(epollFd_, EPOLL_CTL_MOD, listenFd_, &ev);
  }
}

void SocketTransport::run() {
  epoll_event events[64];
  for (;;) {
    int n = epoll_wait(epollFd_, events, 64, timeoutMs());
    if (n < 0 && errno != EINTR) return;
    for (int i = 0; i < n; ++i) {
      uint64_t key = events[i].data.u64;
      if (key == UINT64_MAX) {
        uint64_t v;
        (void)!read(wakeFd_, &v, sizeof v);
      } else if (key == 0) {
        acceptAll();
      } else {
        SocketRef c;
        {
          std::lock_guard l(m_);
          auto it = byId_.find(key);
          if (it != byId_.end()) c = it->second;
        }
        if (!c) continue;
        if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
          readFrom(c);
        } else {
          attend(c);
        }
      }
    }
    std::deque<SocketRef> joining;
    std::unordered_set<SocketRef> attention;
    {
      std::lock_guard l(m_);
      joining.swap(adopted_);
      attention.swap(attention_);
      for (auto& c : joining) byId_[c->id()] = c;
    }
    for (auto& c : joining) {
      if (!c->greeted()) {
        if (ungreeted_.size() >= UngreetedCap()) dropOldestUngreeted();
        ungreeted_.push_back(c);
        c->ungreetedAt = std::prev(ungreeted_.end());
        c->inUngreeted = true;
      }
      epoll_event ev{};
      ev.events = EPOLLIN;
      ev.data.u64 = c->id();
      epoll_ctl(epollFd_, EPOLL_CTL_ADD, c->fd(), &ev);
      readFrom(c);  // bytes may have come before it joined the set
    }
    for (auto& c : attention) attend(c);
    expire();
  }
}

}  // namespace

Transport& Transport::instance() {
  static auto* t = new SocketTransport;
  return *t;
}

void EncodeHeader(const Frame& frame, uint8_t out[kHeaderSize]) {
  std::memset(out, 0, kHeaderSize);
  Store32(out, static_cast<uint32_t>(frame.body.size()));
  out[4] = frame.type;
  out[5] = frame.flags;
  Store64(out + 8, frame.callId);
}

Header DecodeHeader(const uint8_t in[kHeaderSize]) {
  return Header{Load32(in), in[4], in[5], Load64(in + 8)};
}

}  // namespace platform::win::ipc
