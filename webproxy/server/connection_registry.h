// The browser connections being served in this process: how many there are (the listener takes
// no new one while the limit is reached), and a way to end them all when the process ends.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>

#include "webproxy/net/sync_event.h"

namespace webgate {

class SocketChannel;

class ConnectionRegistry {
 public:
  // The one of the process.
  static ConnectionRegistry& Live();

  // Counts a new connection unless `limit` are served already.
  bool TryEnter(uint32_t limit);
  // Names the connection's socket, so that ShutdownAll can reach it; null takes it back.
  void SetChannel(SocketChannel* entered, SocketChannel* channel);
  // The channel named for `socket`; null when no live connection has it.
  SocketChannel* ChannelOf(int socket);
  // Uncounts a connection (its channel must be taken back first) and signals SlotFreed.
  void Leave();
  uint32_t Count();
  // Set (auto-reset) whenever a connection leaves.
  SyncEvent& SlotFreed() { return slotFreed_; }

  // Shuts every connection's socket down, which wakes its waits; then waits at most
  // `milliseconds` for all to leave. True when none is left.
  bool ShutdownAll(uint32_t milliseconds);

 private:
  std::mutex lock_;
  std::condition_variable left_;
  uint32_t count_ = 0;
  std::set<SocketChannel*> channels_;
  SyncEvent slotFreed_;
};

}  // namespace webgate
