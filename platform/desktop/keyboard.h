// Key injection and the state of the keys: what another program sees when the user types.
#pragma once

#include <vector>

#include "platform/desktop/desktop_codes.h"

namespace platform::desktop {

struct KeyEvent {
  UINT vk = 0;
  bool down = true;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Sends the events in order to whatever window has the keyboard focus, as if typed, and
  // returns once the desktop has them. False when an event could not be sent (a key this
  // keyboard lacks, or no desktop); the events after it are not sent.
  virtual bool Send(const std::vector<KeyEvent>& events) = 0;
  // Whether the key is held now. VK_SHIFT, VK_CONTROL and VK_MENU mean either side's key.
  virtual bool IsDown(UINT vk) = 0;
};

}  // namespace platform::desktop
