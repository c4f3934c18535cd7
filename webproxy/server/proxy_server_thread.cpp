#include "webproxy/server/proxy_server_thread.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/com/apartment.h"
#include "webproxy/net/proxy_errors.h"
#include "webproxy/prefs/proxy_limits.h"
#include "webproxy/server/connection_registry.h"
#include "webproxy/server/proxy_connection.h"

namespace webgate {

namespace com = platform::com;

namespace {

// Connections the kernel holds before they are accepted. A browser opens several at once; with a
// short queue Linux drops the handshake of the ones over it and the browser waits 200 ms to 1 s
// before it tries again. The connections beyond MaxConnections wait here too.
constexpr int kBacklog = 128;
// How long the listener rests when the process is out of sockets or memory, before it tries again.
constexpr win::DWORD kResourceRestMs = 100;
// How long a switch waits for the server thread to listen or give up.
constexpr win::DWORD kStartWaitMs = 10'000;

bool IsLoopbackPeer(const sockaddr_storage& peer) {
  if (peer.ss_family == AF_INET) {
    return (ntohl(reinterpret_cast<const sockaddr_in&>(peer).sin_addr.s_addr) >> 24) == 127;
  }
  return false;
}

}  // namespace

ProxyServerThread::ProxyServerThread(NotifierMaker& maker) : maker_(maker) {
  thread_ = win::CreateThread(
      0, [this] { Main(); }, true);
  if (!thread_) throw ProxyError("cannot start the server thread");
  win::ResumeThread(thread_);
}

ProxyServerThread::~ProxyServerThread() {
  Stop();
  if (thread_) win::CloseHandle(thread_);
}

int ProxyServerThread::WaitUntilStarted() {
  win::HANDLE waits[] = {startedEvent_.Handle(), thread_};
  for (;;) {
    {
      std::lock_guard guard(startLock_);
      if (started_) return startError_;
    }
    if (win::WaitForMultipleObjects(2, waits, kStartWaitMs) == win::WAIT_TIMEOUT) return ETIMEDOUT;
  }
}

void ProxyServerThread::Stop() {
  if (!thread_) return;
  CloseListener();
  // The thread needs nothing of the caller's thread on its way out, so a plain wait cannot
  // deadlock whichever thread stops the server.
  win::WaitForSingleObject(thread_, win::INFINITE);
}

bool ProxyServerThread::IsListening() {
  std::lock_guard guard(lock_);
  return listener_ >= 0;
}

void ProxyServerThread::CloseListener() {
  std::lock_guard guard(lock_);
  if (listener_ >= 0) {
    if (notifier_)
      notifier_->CloseSocket();
    else
      close(listener_);
    listener_ = -1;
  }
  if (notifier_) notifier_->Event(kCloseEvent).Set();
}

void ProxyServerThread::Main() {
  com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED);
  int error = 0;
  try {
    error = Listen();
  } catch (const std::exception&) {
    error = error ? error : EIO;
  }
  {
    std::lock_guard guard(startLock_);
    started_ = true;
    startError_ = error;
  }
  startedEvent_.Set();
  if (error == 0) {
    try {
      while (AcceptOne()) {
      }
    } catch (const std::exception&) {
      // The listener ends as on any other failure of accepting.
    }
  }
  CloseListener();
  {
    std::lock_guard guard(lock_);
    maker_.DestroyNotifier(notifier_);
    notifier_ = nullptr;
  }
  com::CoUninitialize();
}

int ProxyServerThread::Listen() {
  const uint32_t port = ReadProxyPort();
  if (port == 0 || port > 0xFFFF) return EINVAL;
  port_ = static_cast<uint16_t>(port);
  auto env = std::make_shared<ServerEnvironment>();
  env->maker = &maker_;
  env->limits = ReadProxyLimits();
  env->port = port_;
  env_ = env;

  std::lock_guard guard(lock_);
  notifier_ = maker_.MakeNotifier();
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return errno;
  int on = 1;
  // A restarted proxy may listen again while its last connections linger.
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port_);
  // Browsers of this machine only: the proxy fetches on its user's behalf.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    int e = errno;
    close(s);
    return e;
  }
  try {
    notifier_->Select(s, FD_ACCEPT | FD_CLOSE);
  } catch (...) {
    close(s);
    return EIO;
  }
  if (listen(s, kBacklog) != 0) {
    int e = errno;
    notifier_->CloseSocket();
    return e;
  }
  listener_ = s;
  return 0;
}

bool ProxyServerThread::AcceptOne() {
  for (;;) {
    // At the limit, the next browser waits in the backlog until a connection ends.
    if (ConnectionRegistry::Live().Count() >= env_->limits.maxConnections) {
      win::HANDLE waits[] = {ConnectionRegistry::Live().SlotFreed().Handle(),
                             notifier_->Event(kCloseEvent).Handle()};
      WaitWithMessageLoop(2, waits, kResourceRestMs);
      if (!IsListening()) return false;
      continue;
    }
    int accepted = -1, error = 0;
    sockaddr_storage peer{};
    {
      // Accepting under the lock keeps a concurrent CloseListener from handing the number to
      // another socket in between.
      std::lock_guard guard(lock_);
      if (listener_ < 0) return false;
      socklen_t size = sizeof peer;
      accepted = accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
      error = errno;
    }
    if (accepted >= 0) {
      if (!IsLoopbackPeer(peer)) {
        close(accepted);
        return true;
      }
      HandOver(accepted);
      return true;
    }
    switch (error) {
      case EAGAIN:
#if EWOULDBLOCK != EAGAIN
      case EWOULDBLOCK:
#endif
        notifier_->WaitFor(FD_ACCEPT | FD_CLOSE, win::INFINITE);
        if (!IsListening()) return false;
        continue;
      case EINTR:
      case ECONNABORTED:
      case EPROTO:
      case EPERM:
        continue;  // that connection went before it was taken
      case EMFILE:
      case ENFILE:
      case ENOBUFS:
      case ENOMEM:
        notifier_->WaitFor(FD_CLOSE, kResourceRestMs);
        if (!IsListening()) return false;
        continue;
      default:
        return false;
    }
  }
}

void ProxyServerThread::HandOver(int socket) {
  if (!ConnectionRegistry::Live().TryEnter(env_->limits.maxConnections)) {
    close(socket);
    return;
  }
  try {
    ProxyConnection::Start(env_, socket);
  } catch (const ProxyError&) {
    // The socket is closed; the browser sees the connection end.
  }
}

}  // namespace webgate
