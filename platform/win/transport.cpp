#include "platform/win/transport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/win/unaligned_words.h"

namespace platform::win::ipc {

namespace {

constexpr char kHelloMagic[4] = {'Q', 'C', 'O', 'M'};
constexpr size_t kHelloSize = 20;
// How long a dialler waits for the other side's greeting.
constexpr int kHelloTimeoutMs = 5000;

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

  void wake() {
    uint64_t one = 1;
    (void)!write(wakeFd_, &one, sizeof one);
  }
  void closed(const std::shared_ptr<SocketConnection>& c);
  // A connection whose greeting is complete; false when another connection to the same peer
  // already won.
  bool publish(const std::shared_ptr<SocketConnection>& c);

 private:
  void run();
  void acceptOne();
  void adopt(std::shared_ptr<SocketConnection> c);
  void dispatch(const std::shared_ptr<SocketConnection>& c, Frame& f);

  std::mutex startMutex_;
  bool started_ = false;
  std::string startError_;
  std::string dir_;
  int listenFd_ = -1;
  int epollFd_ = -1;
  int wakeFd_ = -1;
  ProcessKey self_;

  std::mutex m_;
  std::unordered_map<int, std::shared_ptr<SocketConnection>> byFd_;
  std::map<ProcessKey, std::shared_ptr<SocketConnection>> byPeer_;
  std::deque<std::shared_ptr<SocketConnection>> adopted_;  // waiting to join the epoll set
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
    std::vector<uint8_t> bytes(kHeaderSize + frame.body.size());
    EncodeHeader(frame, bytes.data());
    if (!frame.body.empty()) std::memcpy(bytes.data() + kHeaderSize, frame.body.data(), frame.body.size());
    std::lock_guard l(outMutex_);
    if (!alive_) return false;
    if (out_.empty() && ready_) {
      // The common case writes at once; what does not fit waits for the I/O thread.
      ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n == static_cast<ssize_t>(bytes.size())) return true;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        failed_ = true;
        transport_->wake();
        return true;  // the close follows on the I/O thread; the caller learns it there
      }
      if (n > 0) bytes.erase(bytes.begin(), bytes.begin() + n);
    }
    out_.push_back(std::move(bytes));
    transport_->wake();
    return true;
  }

  void close() override {
    closeRequested_ = true;
    transport_->wake();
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
  void markDead() {
    std::lock_guard l(outMutex_);
    alive_ = false;
    out_.clear();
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
  // Reads what is there and cuts frames; false on end of stream, error or a bad header. The
  // frames that came whole before the end are still given: a peer that posts and exits at once
  // sends its last frame and the end of the stream together.
  bool readFrames(std::vector<Frame>& frames) {
    uint8_t buf[65536];
    bool open = true;
    for (;;) {
      ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
      if (n == 0) {
        open = false;
        break;
      }
      if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        if (errno == EINTR) continue;
        open = false;
        break;
      }
      in_.insert(in_.end(), buf, buf + n);
    }
    size_t at = 0;
    while (in_.size() - at >= kHeaderSize) {
      Header h = DecodeHeader(in_.data() + at);
      if (h.bodyLength > kMaxBody) return false;
      if (in_.size() - at - kHeaderSize < h.bodyLength) break;
      Frame f;
      f.type = h.type;
      f.flags = h.flags;
      f.callId = h.callId;
      f.body.assign(in_.begin() + static_cast<ptrdiff_t>(at + kHeaderSize),
                    in_.begin() + static_cast<ptrdiff_t>(at + kHeaderSize + h.bodyLength));
      frames.push_back(std::move(f));
      at += kHeaderSize + h.bodyLength;
    }
    in_.erase(in_.begin(), in_.begin() + static_cast<ptrdiff_t>(at));
    return open;
  }

 private:
  SocketTransport* transport_;
  int fd_;
  uint64_t id_;
  uint32_t uid_;
  bool accepted_;
  ProcessKey peer_;
  std::atomic<bool> alive_{true};
  std::atomic<bool> closeRequested_{false};
  std::atomic<bool> failed_{false};
  bool greeted_ = false;
  std::mutex outMutex_;
  bool ready_ = false;
  std::deque<std::vector<uint8_t>> out_;
  size_t outOffset_ = 0;
  std::vector<uint8_t> in_;
};

std::string SocketTransport::socketPathOf(const ProcessKey& key) {
  std::string dir, error;
  if (!SessionSubdirectory("com", &dir, &error)) return "";
  return dir + "/" + KeyText(key) + ".sock";
}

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
  // The folder is 0700 already; the socket is made 0600 whatever the umask says.
  mode_t old = umask(077);
  int b = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  umask(old);
  if (b != 0 || listen(fd, 64) != 0) {
    *error = "cannot listen on " + path + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  listenFd_ = fd;
  dir_ = dir;
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.fd = listenFd_;
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &ev);
  ev.data.fd = wakeFd_;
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
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHelloTimeoutMs);
  while (got < sizeof reply) {
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count());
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
  if (!publish(c)) {
    std::lock_guard l(m_);
    auto it = byPeer_.find(key);
    if (it != byPeer_.end()) return it->second;
  }
  adopt(c);
  return c;
}

bool SocketTransport::publish(const std::shared_ptr<SocketConnection>& c) {
  std::lock_guard l(m_);
  auto it = byPeer_.find(c->peer());
  if (it != byPeer_.end() && it->second->alive() && it->second != c) return false;
  byPeer_[c->peer()] = c;
  return true;
}

void SocketTransport::adopt(std::shared_ptr<SocketConnection> c) {
  {
    std::lock_guard l(m_);
    adopted_.push_back(std::move(c));
  }
  wake();
}

void SocketTransport::acceptOne() {
  for (;;) {
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    // A process of another user is turned away before a byte of it is read.
    ucred cred{};
    if (!PeerCred(fd, &cred) || cred.uid != geteuid()) {
      ::close(fd);
      continue;
    }
    auto c = std::make_shared<SocketConnection>(this, fd, nextId_++, cred.uid, true);
    c->setPeer(ProcessKey{static_cast<uint32_t>(cred.pid), 0});
    std::lock_guard l(m_);
    byFd_[fd] = c;
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &ev);
  }
}

void SocketTransport::dispatch(const std::shared_ptr<SocketConnection>& c, Frame& f) {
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
    // Two processes dialling each other at once: the connection dialled by the smaller key
    // wins, and the other is closed before it carries anything.
    {
      std::lock_guard l(m_);
      auto it = byPeer_.find(claimed);
      if (it != byPeer_.end() && it->second->alive() && it->second != c && self_ < claimed) {
        c->close();
        return;
      }
      byPeer_[claimed] = c;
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

void SocketTransport::closed(const std::shared_ptr<SocketConnection>& c) {
  c->markDead();
  {
    std::lock_guard l(m_);
    epoll_ctl(epollFd_, EPOLL_CTL_DEL, c->fd(), nullptr);
    byFd_.erase(c->fd());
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

void SocketTransport::run() {
  epoll_event events[64];
  for (;;) {
    int n = epoll_wait(epollFd_, events, 64, -1);
    if (n < 0 && errno != EINTR) return;
    std::vector<std::shared_ptr<SocketConnection>> ready;
    for (int i = 0; i < n; ++i) {
      int fd = events[i].data.fd;
      if (fd == wakeFd_) {
        uint64_t v;
        (void)!read(wakeFd_, &v, sizeof v);
      } else if (fd == listenFd_) {
        acceptOne();
      } else {
        std::lock_guard l(m_);
        auto it = byFd_.find(fd);
        if (it != byFd_.end()) ready.push_back(it->second);
      }
    }
    std::vector<std::shared_ptr<SocketConnection>> all;
    {
      std::lock_guard l(m_);
      while (!adopted_.empty()) {
        auto c = std::move(adopted_.front());
        adopted_.pop_front();
        byFd_[c->fd()] = c;
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = c->fd();
        epoll_ctl(epollFd_, EPOLL_CTL_ADD, c->fd(), &ev);
        ready.push_back(c);  // bytes may have come before it joined the set
      }
      for (auto& [fd, c] : byFd_) all.push_back(c);
    }
    for (auto& c : ready) {
      if (!c->alive()) continue;
      std::vector<Frame> frames;
      bool ok = c->readFrames(frames);
      for (Frame& f : frames) {
        if (c->wantsClose()) break;
        dispatch(c, f);
      }
      if (!ok) c->close();
    }
    for (auto& c : all) {
      if (!c->alive()) continue;
      if (c->wantsClose() || !c->flush()) {
        closed(c);
        continue;
      }
      epoll_event ev{};
      ev.events = EPOLLIN | (c->hasOutput() ? uint32_t{EPOLLOUT} : 0u);
      ev.data.fd = c->fd();
      epoll_ctl(epollFd_, EPOLL_CTL_MOD, c->fd(), &ev);
    }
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
