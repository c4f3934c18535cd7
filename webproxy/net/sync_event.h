// The event every waiting thread of the proxy waits on, and the wait that keeps dispatching the
// waiting thread's window messages.
#pragma once

#include <atomic>

#include "platform/win/handles.h"

namespace webgate {

namespace win = platform::win;

// An unnamed, unsignalled event made on first use (from any thread). Auto-reset unless a
// subclass answers true to ManualReset: one Set wakes one waiter.
class SyncEvent {
 public:
  SyncEvent() = default;
  SyncEvent(const SyncEvent&) = delete;
  SyncEvent& operator=(const SyncEvent&) = delete;
  virtual ~SyncEvent();

  virtual bool ManualReset() const { return false; }
  // Throws CreateEventException when the event cannot be made.
  win::HANDLE Handle();
  // Throws SetEventException when the event cannot be set.
  void Set();

 private:
  std::atomic<win::HANDLE> handle_{nullptr};
};

inline constexpr win::DWORD kWaitTimedOut = win::WAIT_TIMEOUT;

// Waits until one of the handles is signalled, or `milliseconds` pass (INFINITE: no limit),
// dispatching the thread's queued window messages meanwhile. The index of the handle, or
// kWaitTimedOut.
win::DWORD WaitWithMessageLoop(win::DWORD count, const win::HANDLE* handles, win::DWORD milliseconds);

}  // namespace webgate
