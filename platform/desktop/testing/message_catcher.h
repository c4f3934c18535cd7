// Test support: a platform/win window of the test's thread that keeps every message it gets,
// and a wait that pumps the thread's messages (and, when given, another event loop) meanwhile.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/messages.h"

namespace platform::desktop::testing {

struct Caught {
  platform::win::UINT message = 0;
  platform::win::WPARAM wParam = 0;
  platform::win::LPARAM lParam = 0;
};

class MessageCatcher {
 public:
  MessageCatcher() {
    namespace win = platform::win;
    static const bool registered = win::RegisterClass("QuorelDesktopMessageCatcher", &Proc) != 0;
    (void)registered;
    window_ = win::CreateWindowEx("QuorelDesktopMessageCatcher", "catcher");
    win::SetWindowUserData(window_, reinterpret_cast<win::LPARAM>(this));
  }
  ~MessageCatcher() { platform::win::DestroyWindow(window_); }
  MessageCatcher(const MessageCatcher&) = delete;
  MessageCatcher& operator=(const MessageCatcher&) = delete;

  platform::win::HWND window() const { return window_; }
  std::vector<Caught>& seen() { return seen_; }

  // Dispatches this thread's messages (and runs `pump`) until `done` holds or the time passes.
  static bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000,
                        const std::function<void()>& pump = {}) {
    namespace win = platform::win;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      win::MSG msg;
      while (win::PeekMessage(&msg, win::HWND_NULL, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&msg);
      if (pump) pump();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // The first message of this number that arrives (or arrived unclaimed), or nullopt on time out.
  std::optional<Caught> WaitFor(platform::win::UINT message, int milliseconds = 5000,
                                const std::function<void()>& pump = {}) {
    std::optional<Caught> found;
    PumpUntil(
        [&] {
          for (size_t i = claimed_; i < seen_.size(); ++i) {
            if (seen_[i].message == message) {
              found = seen_[i];
              claimed_ = i + 1;
              return true;
            }
          }
          return false;
        },
        milliseconds, pump);
    return found;
  }

  // Whether a message of this number arrives within the time (for checks that nothing does).
  bool Arrives(platform::win::UINT message, int milliseconds, const std::function<void()>& pump = {}) {
    return WaitFor(message, milliseconds, pump).has_value();
  }

 private:
  static platform::win::LRESULT Proc(platform::win::HWND h, platform::win::UINT msg, platform::win::WPARAM w,
                                     platform::win::LPARAM l) {
    auto* self = reinterpret_cast<MessageCatcher*>(platform::win::GetWindowUserData(h));
    if (self && msg >= 0x0100 && msg != platform::win::WM_DESTROY && msg != platform::win::WM_NCDESTROY) {
      self->seen_.push_back({msg, w, l});
    }
    return platform::win::DefWindowProc(h, msg, w, l);
  }

  platform::win::HWND window_ = platform::win::HWND_NULL;
  std::vector<Caught> seen_;
  size_t claimed_ = 0;
};

}  // namespace platform::desktop::testing
