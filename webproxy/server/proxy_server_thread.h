// The listening server: a thread that listens on the loopback address at the port of the
// proxy's settings and hands every accepted browser connection to a ProxyConnection.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/win/handles.h"
#include "webproxy/net/async_socket_notifier.h"
#include "webproxy/server/server_environment.h"

namespace webgate {

class ProxyServerThread {
 public:
  // Starts the server thread, which reads the port and the limits and begins to listen. Throws
  // ProxyError when the thread cannot start.
  explicit ProxyServerThread(NotifierMaker& maker);
  // Stops the server when it still runs.
  ~ProxyServerThread();
  ProxyServerThread(const ProxyServerThread&) = delete;
  ProxyServerThread& operator=(const ProxyServerThread&) = delete;

  // Waits until the thread listens (0) or has given up (the errno of the failing step, EINVAL
  // for a port that is not one).
  int WaitUntilStarted();
  // Closes the listener and waits for the thread to end. Connections being served go on.
  void Stop();
  bool IsListening();
  void CloseListener();
  uint16_t Port() const { return port_; }

 private:
  void Main();
  int Listen();
  // Accepts the next connection; false when the server is to stop.
  bool AcceptOne();
  void HandOver(int socket);

  NotifierMaker& maker_;
  win::HANDLE thread_ = nullptr;
  std::mutex lock_;  // guards the listening socket
  int listener_ = -1;
  AsyncSocketNotifier* notifier_ = nullptr;
  uint16_t port_ = 0;
  std::shared_ptr<ServerEnvironment> env_;

  std::mutex startLock_;
  bool started_ = false;
  int startError_ = 0;
  SyncEvent startedEvent_;
};

}  // namespace webgate
