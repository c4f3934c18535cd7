/*
 * Moves bytes over one socket by trying send or recv first and waiting on the notifier only after
 * the call would block. Both loops ask the notifier for the socket again on each pass, so a socket
 * closed between two passes ends in a SocketError. The notifier comes from the maker and goes back
 * to it once the socket is closed.
 */
#include "webproxy/net/socket_channel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "webproxy/net/proxy_errors.h"

namespace webgate {

namespace {

AsyncSocketNotifier* MakeNotifierOrClose(NotifierMaker& maker, int socket) {
  try {
    return maker.MakeNotifier();
  } catch (...) {
    close(socket);
    throw;
  }
}

}  // namespace

void SendAllThrough(AsyncSocketNotifier& notifier, const char* bytes, size_t count, win::DWORD idleMs) {
  size_t sent = 0;
  while (sent < count) {
    int s = notifier.Socket();
    if (s < 0) throw SocketError("send on a closed socket", EBADF);
    ssize_t n = send(s, bytes + sent, count - sent, MSG_NOSIGNAL);
    if (n > 0) {
      // send may take only part: of 100 bytes with 40 taken, the next pass offers 60 from offset
      // 40. The idle limit starts afresh with each wait, so a slow but steady peer never times
      // out.
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!notifier.WaitFor(FD_WRITE | FD_CLOSE, idleMs)) throw TimedOut("the peer takes no bytes");
      continue;
    }
    throw SocketError("send failed", n < 0 ? errno : EPIPE);
  }
}

SocketChannel::SocketChannel(NotifierMaker& maker, int socket, win::DWORD idleMs)
    : maker_(maker), notifier_(MakeNotifierOrClose(maker, socket)), idleMs_(idleMs) {
  try {
    notifier_->Select(socket, FD_READ | FD_WRITE | FD_CLOSE);
  } catch (...) {
    // The destructor does not run when a constructor throws, so socket and notifier are both given
    // up here.
    close(socket);
    maker_.DestroyNotifier(notifier_);
    throw;
  }
}

SocketChannel::~SocketChannel() {
  notifier_->CloseSocket();
  maker_.DestroyNotifier(notifier_);
}

size_t SocketChannel::Receive(char* buffer, size_t count, win::DWORD waitMs) {
  if (waitMs == 0) waitMs = idleMs_;
  for (;;) {
    int s = notifier_->Socket();
    if (s < 0) throw SocketError("receive on a closed socket", EBADF);
    ssize_t n = recv(s, buffer, count, 0);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) throw SocketError("receive failed", errno);
    if (!notifier_->WaitFor(FD_READ | FD_CLOSE, waitMs)) throw TimedOut("the peer sends nothing");
  }
}

void SocketChannel::Close() { notifier_->CloseSocket(); }

}  // namespace webgate
