// Who the current call comes from: a server that acts for its caller on things the caller names
// (a window to post to, a file) checks them against this.
#pragma once

#include <cstdint>

namespace platform::com {

struct CallerProcess {
  uint32_t pid = 0;
  uint32_t uid = 0;
  bool remote = false;  // the call came from another process
};

// The process whose call the calling thread is serving: the peer of the connection while a call
// from another process runs (also when that call dispatches nested ones, each sees its own),
// otherwise this process.
CallerProcess currentCaller();

// Marks the calling thread as serving a call of `caller` for the scope's life.
class ScopedCaller {
 public:
  explicit ScopedCaller(const CallerProcess& caller);
  ~ScopedCaller();
  ScopedCaller(const ScopedCaller&) = delete;
  ScopedCaller& operator=(const ScopedCaller&) = delete;

 private:
  const CallerProcess* saved_;
  CallerProcess caller_;
};

}  // namespace platform::com
