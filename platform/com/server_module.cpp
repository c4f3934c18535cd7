/*
 * Drops module locks and runs the installed handler when the last one goes.
 */
#include "platform/com/server_module.h"

namespace platform::com {

void ServerModule::unlock() {
  if (count_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  // The handler is copied out and run after the mutex is left, so it may itself call
  // setZeroHandler.
  std::function<void()> handler;
  {
    std::lock_guard l(handlerMutex_);
    handler = onZero_;
  }
  if (handler) handler();
}

void ServerModule::setZeroHandler(std::function<void()> handler) {
  std::lock_guard l(handlerMutex_);
  onZero_ = std::move(handler);
}

ServerModule& ServerModule::process() {
  static ServerModule m;
  return m;
}

}  // namespace platform::com
