// Test support: a notification area on the test's X server, so that tray icons have somewhere to
// go. It owns the _NET_SYSTEM_TRAY selection of the screen, docks the icon windows that ask (the
// XEmbed system tray protocol) side by side in a strip at the top left, and clicks them as a
// user's mouse would.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::desktop::x11 {
class XConnection;
}

namespace platform::desktop::testing {

class TrayHost {
 public:
  TrayHost();
  ~TrayHost();
  TrayHost(const TrayHost&) = delete;
  TrayHost& operator=(const TrayHost&) = delete;

  bool ok() const { return window_ != 0; }
  // Docks what asked to be docked since the last call, and forgets icons that went.
  void Serve();
  const std::vector<uint32_t>& Icons() const { return icons_; }
  // Presses and releases `button` (1 left, 3 right) over the icon, `count` times in quick
  // succession (2: a double click).
  bool Click(uint32_t icon, int button, int count);

 private:
  std::shared_ptr<x11::XConnection> x_;
  uint32_t window_ = 0;
  uint32_t opcode_ = 0;
  uint32_t xembed_ = 0;
  std::vector<uint32_t> icons_;
};

}  // namespace platform::desktop::testing
