// The lock count of one module (a program or a loaded server library) and what happens when it
// falls to zero.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

namespace platform::com {

// Every object of a module holds one lock while it lives; IClassFactory::LockServer adds and
// removes one. Class objects themselves hold none, so a client keeping only a class object does
// not keep a server running.
class ServerModule {
 public:
  ServerModule() = default;
  ServerModule(const ServerModule&) = delete;
  ServerModule& operator=(const ServerModule&) = delete;

  void lock() { count_.fetch_add(1, std::memory_order_relaxed); }
  // Runs the zero handler on this thread when the count reaches zero.
  void unlock();
  long lockCount() const { return count_.load(std::memory_order_acquire); }

  // A local server installs the handler that ends its message loop; libraries install none.
  void setZeroHandler(std::function<void()> handler);

  // The module of the running program; objects belong to it unless their class names another.
  static ServerModule& process();

 private:
  std::atomic<long> count_{0};
  std::mutex handlerMutex_;
  std::function<void()> onZero_;
};

}  // namespace platform::com
