/*
 * Counts the connections being served and remembers their channels under one lock. A connection
 * takes a seat with TryEnter, names its channel, takes it back and then calls Leave, which wakes
 * both ShutdownAll and whoever waits on SlotFreed.
 */
#include "webproxy/server/connection_registry.h"

#include <chrono>

#include "webproxy/net/socket_channel.h"

namespace webgate {

ConnectionRegistry& ConnectionRegistry::Live() {
  static ConnectionRegistry* r = new ConnectionRegistry;  // workers may still leave at exit
  return *r;
}

bool ConnectionRegistry::TryEnter(uint32_t limit) {
  std::lock_guard guard(lock_);
  // Test and count share the lock, so with 127 of 128 seats taken only one of two callers gets the
  // last.
  if (count_ >= limit) return false;
  ++count_;
  return true;
}

void ConnectionRegistry::SetChannel(SocketChannel* entered, SocketChannel* channel) {
  std::lock_guard guard(lock_);
  if (channel)
    channels_.insert(channel);
  else
    channels_.erase(entered);
}

SocketChannel* ConnectionRegistry::ChannelOf(int socket) {
  std::lock_guard guard(lock_);
  for (SocketChannel* c : channels_)
    if (socket >= 0 && c->Socket() == socket) return c;
  return nullptr;
}

void ConnectionRegistry::Leave() {
  {
    std::lock_guard guard(lock_);
    if (count_ > 0) --count_;
    left_.notify_all();
  }
  try {
    slotFreed_.Set();
  } catch (...) {
    // The listener's wait has a time limit of its own.
  }
}

uint32_t ConnectionRegistry::Count() {
  std::lock_guard guard(lock_);
  return count_;
}

bool ConnectionRegistry::ShutdownAll(uint32_t milliseconds) {
  std::unique_lock guard(lock_);
  // The lock keeps channels from being taken back during the loop; the wait below releases it so
  // that connections can leave.
  for (SocketChannel* c : channels_) c->Notifier().ShutdownSocket();
  return left_.wait_for(guard, std::chrono::milliseconds(milliseconds), [&] { return count_ == 0; });
}

}  // namespace webgate
