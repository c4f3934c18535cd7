/*
 * Makes an event on first use and waits on handles while serving the thread's message queue.
 * Handle publishes the event through an atomic, so racing first callers end up with the same one
 * and Set can be called before anyone waits.
 */
#include "webproxy/net/sync_event.h"

#include <chrono>

#include "platform/win/messages.h"
#include "webproxy/net/proxy_errors.h"

namespace webgate {

SyncEvent::~SyncEvent() {
  if (win::HANDLE h = handle_.load()) win::CloseHandle(h);
}

win::HANDLE SyncEvent::Handle() {
  win::HANDLE h = handle_.load(std::memory_order_acquire);
  if (h) return h;
  win::HANDLE made = win::CreateEvent(ManualReset(), false);
  if (!made) throw CreateEventException();
  // The poller and the owner may both make it first; one of the two is kept.
  if (handle_.compare_exchange_strong(h, made, std::memory_order_acq_rel)) return made;
  // The failed exchange has stored the winner's handle in h, which is what gets returned.
  win::CloseHandle(made);
  return h;
}

void SyncEvent::Set() {
  if (!win::SetEvent(Handle())) throw SetEventException();
}

win::DWORD WaitWithMessageLoop(win::DWORD count, const win::HANDLE* handles, win::DWORD milliseconds) {
  using Clock = std::chrono::steady_clock;
  const bool unlimited = milliseconds == win::INFINITE;
  const auto deadline = Clock::now() + std::chrono::milliseconds(unlimited ? 0 : milliseconds);
  for (;;) {
    win::DWORD left = win::INFINITE;
    if (!unlimited) {
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      // Messages do not extend the wait: with a limit of 100 ms and a message after 30, the next
      // pass waits 70. The clamp keeps a passed deadline from turning into a huge unsigned time.
      left = ms > 0 ? static_cast<win::DWORD>(ms) : 0;
    }
    win::DWORD r = win::MsgWaitForMultipleObjects(count, handles, false, left, win::QS_ALLINPUT);
    // With two handles, results 0 and 1 are handles and 2 means a message.
    if (r < win::WAIT_OBJECT_0 + count) return r - win::WAIT_OBJECT_0;
    if (r == win::WAIT_OBJECT_0 + count) {
      win::MSG m;
      if (win::PeekMessage(&m, win::HWND_NULL, 0, 0, win::PM_REMOVE)) {
        // A quit meant for the thread's own loop stays for it.
        if (m.message == win::WM_QUIT) {
          win::PostQuitMessage(static_cast<int>(m.wParam));
          return kWaitTimedOut;
        }
        win::DispatchMessage(&m);
      }
      continue;
    }
    return kWaitTimedOut;
  }
}

}  // namespace webgate
