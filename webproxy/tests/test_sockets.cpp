/*
 * Gives the tests a client and an origin server on real loopback sockets. A request goes out
 * through Exchange, which connects, sends and then collects the reply with ReadAll under one
 * deadline. On the other side, detached acceptor threads take connections from a shared listener,
 * and each serves its connection to the end before it accepts again. The thread counts and the
 * stored requests are guarded by one lock, while the settings are atomics that Serve reads as it
 * goes, so they should be set before the request they are meant for. Destruction waits until the
 * last acceptor has left.
 */
#include "webproxy/tests/test_sockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace webgate::testing {

namespace {

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

}  // namespace

uint16_t FreePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system choose a free port, and getsockname then reads which one it was. The
  // number is no longer reserved once the socket is closed.
  sockaddr_in a = Loopback(0);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t size = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
  close(s);
  return ntohs(a.sin_port);
}

int ConnectLoopback(uint16_t port) {
  // Close-on-exec keeps the socket out of programs the tests start; an inherited copy would hold
  // the connection open after the close here.
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = Loopback(port);
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(s);
    return -1;
  }
  return s;
}

std::string ReadAll(int s, int timeoutMs, bool* timedOut) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string got;
  char block[16384];
  if (timedOut) *timedOut = false;
  for (;;) {
    // Computed anew in each round, so a peer that sends a little at a time cannot stretch the
    // limit. Less than a whole millisecond rounds down to 0 and counts as expired.
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0) {
      if (timedOut) *timedOut = true;
      return got;
    }
    pollfd p{s, POLLIN, 0};
    // A timeout and an interrupted wait both go back to the top, where the deadline decides.
    if (poll(&p, 1, left) <= 0) continue;
    ssize_t n = recv(s, block, sizeof block, 0);
    // A close and a receive error end the same way: what came so far is returned and timedOut
    // stays false.
    if (n <= 0) return got;
    got.append(block, static_cast<size_t>(n));
  }
}

std::string Exchange(uint16_t port, const std::string& request, int timeoutMs, bool* timedOut) {
  int s = ConnectLoopback(port);
  if (s < 0) return "<refused>";
  size_t sent = 0;
  while (sent < request.size()) {
    ssize_t n = send(s, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    // A peer may refuse and close before it has taken the whole request, so a failed send only
    // ends the sending and the reply is still read. MSG_NOSIGNAL makes that an error return and
    // not a SIGPIPE that ends the test program.
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  std::string got = ReadAll(s, timeoutMs, timedOut);
  close(s);
  return got;
}

TestOrigin::TestOrigin(Answer answer) : answer_(std::move(answer)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int on = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a = Loopback(0);
  bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t size = sizeof a;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size);
  port_ = ntohs(a.sin_port);
  listen(listener_, 256);
  std::lock_guard guard(lock_);
  for (int i = 0; i < 4; ++i) StartAcceptor();
}

void TestOrigin::StartAcceptor() {
  // Counted before the thread exists, so the destructor cannot find live_ at 0 while a thread is
  // still on its way. The threads are detached, and this count takes the place of a join.
  ++idle_;
  ++live_;
  std::thread([this] { AcceptLoop(); }).detach();
}

void TestOrigin::AcceptLoop() {
  for (;;) {
    int s = accept(listener_, nullptr, nullptr);
    // An interrupted accept or a connection aborted in the queue is retried; other errors end the
    // thread. A connection taken while stopping is closed without an answer.
    if (stopping_ || (s < 0 && errno != EINTR && errno != ECONNABORTED)) {
      if (s >= 0) close(s);
      break;
    }
    if (s < 0) continue;
    ++connections_;
    {
      std::lock_guard guard(lock_);
      // Done before serving, which may block for long. When four connections arrive together idle_
      // falls from 4 to 0, and the last thread to take one starts a fifth.
      if (--idle_ == 0) StartAcceptor();
    }
    Serve(s);
    std::lock_guard guard(lock_);
    ++idle_;
  }
  std::lock_guard guard(lock_);
  --idle_;
  --live_;
  // Notified with the lock held, so the destructor cannot go on to destroy ended_ while the call
  // is still running.
  ended_.notify_all();
}

TestOrigin::~TestOrigin() {
  // Set before the shutdown, so a thread woken by it sees the flag. The listener is closed only
  // when no thread is left, as its number could otherwise be reused under a waiting accept.
  stopping_ = true;
  shutdown(listener_, SHUT_RDWR);  // wakes every accept
  std::unique_lock guard(lock_);
  ended_.wait(guard, [&] { return live_ == 0; });
  close(listener_);
}

void TestOrigin::Serve(int s) {
  std::string got;
  char block[16384];
  size_t headEnd = std::string::npos;
  for (;;) {
    if (headEnd == std::string::npos) headEnd = got.find("\r\n\r\n");
    if (headEnd != std::string::npos) {
      size_t body = bodyBytes_;
      if (body == kBodyOfItsLength) {
        size_t at = got.find("\r\nContent-Length: ");
        // The 18 skips the line break, the name, the colon and the space; stoul stops at the line
        // end. The match must lie before headEnd, so that the same text in a body does not count.
        // With headEnd 50 and a length of 3, reading ends at 57 bytes.
        body = at != std::string::npos && at < headEnd ? std::stoul(got.substr(at + 18)) : 0;
      }
      if (got.size() >= headEnd + 4 + body) break;
    }
    pollfd p{s, POLLIN, 0};
    // After 10 seconds of silence, or a close, the request is kept and answered as far as it came.
    if (poll(&p, 1, 10'000) <= 0) break;
    ssize_t n = recv(s, block, sizeof block, 0);
    if (n <= 0) break;
    got.append(block, static_cast<size_t>(n));
  }
  // Stored before the reply goes out, so a test that has its reply also finds the request in
  // Requests().
  if (keep_) {
    std::lock_guard guard(lock_);
    requests_.push_back(got);
  }
  std::string reply = answer_(got);
  size_t sent = 0;
  while (sent < reply.size()) {
    ssize_t n = send(s, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  if (holdMs_ > 0) {
    pollfd p{s, POLLIN, 0};
    poll(&p, 1, holdMs_);  // until the proxy closes or the time is up
  }
  close(s);
}

std::vector<std::string> TestOrigin::Requests() {
  std::lock_guard guard(lock_);
  // Returns a copy made under the lock, so the caller can go through it while other connections
  // add theirs.
  return requests_;
}

std::string TestOrigin::Reply(const std::string& type, const std::string& body) {
  return "HTTP/1.0 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

}  // namespace webgate::testing
