/*
 * Keeps a per-thread pointer to the caller being served, which nested scopes save and restore in
 * stack order.
 */
#include "platform/com/call_context.h"

#include <unistd.h>

namespace platform::com {

namespace {
thread_local const CallerProcess* tCaller = nullptr;
}

CallerProcess currentCaller() {
  if (tCaller) return *tCaller;
  return {static_cast<uint32_t>(::getpid()), static_cast<uint32_t>(::getuid()), false};
}

ScopedCaller::ScopedCaller(const CallerProcess& caller) : saved_(tCaller), caller_(caller) {
  // Points at the scope's own copy, so the argument may be a temporary.
  tCaller = &caller_;
}

ScopedCaller::~ScopedCaller() { tCaller = saved_; }

}  // namespace platform::com
