// Test support over real sockets on 127.0.0.1: a small origin server that answers every
// connection with a canned reply and keeps what it was sent, a one-request HTTP client, and
// free ports.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace webgate::testing {

// A port that nothing listened on a moment ago.
uint16_t FreePort();

// Connects to 127.0.0.1:port; -1 when refused.
int ConnectLoopback(uint16_t port);

// Sends `request` to 127.0.0.1:port and reads until the peer closes or `timeoutMs` passes.
// `timedOut` (when given) tells which.
std::string Exchange(uint16_t port, const std::string& request, int timeoutMs = 10'000,
                     bool* timedOut = nullptr);

// Reads everything until the peer closes or the time passes.
std::string ReadAll(int socket, int timeoutMs, bool* timedOut = nullptr);

class TestOrigin {
 public:
  // `answer` makes the reply from the request head (and the bytes after it that came with it).
  using Answer = std::function<std::string(const std::string& request)>;
  explicit TestOrigin(Answer answer);
  ~TestOrigin();

  uint16_t Port() const { return port_; }
  // The requests received so far, each as read until its head's end plus `bodyBytes` more.
  std::vector<std::string> Requests();
  int Connections() const { return connections_.load(); }
  // Reads this many body bytes after the head before answering.
  void ExpectBody(size_t bytes) { bodyBytes_ = bytes; }
  // Reads as many body bytes as the request's Content-Length says.
  void ExpectBodyOfItsLength() { bodyBytes_ = kBodyOfItsLength; }
  // Whether requests are kept for Requests() (not for long runs).
  void KeepRequests(bool keep) { keep_ = keep; }
  // Keeps each connection open this long after the reply, as an origin that keeps connections
  // alive does.
  void HoldOpen(int milliseconds) { holdMs_ = milliseconds; }

  // A reply of status 200 with the type and body, Content-Length set.
  static std::string Reply(const std::string& type, const std::string& body);

 private:
  // One of the threads that wait in accept; when the last idle one takes a connection it starts
  // another, so that a thread is always ready and none is made for each connection.
  void AcceptLoop();
  void StartAcceptor();  // under lock_
  void Serve(int socket);

  static constexpr size_t kBodyOfItsLength = static_cast<size_t>(-1);

  Answer answer_;
  int listener_ = -1;
  uint16_t port_ = 0;
  int idle_ = 0;  // acceptors waiting in accept, under lock_
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::atomic<size_t> bodyBytes_{0};
  std::atomic<int> holdMs_{0};
  std::atomic<bool> keep_{true};
  std::condition_variable ended_;
  int live_ = 0;  // acceptor threads, under lock_
  std::mutex lock_;
  std::vector<std::string> requests_;
};

}  // namespace webgate::testing
