// Key injection through the XTest extension and the key state through QueryKeymap.
#pragma once

#include <memory>

#include "platform/desktop/keyboard.h"
#include "platform/desktop/x11/x11_connection.h"

namespace platform::desktop::x11 {

class X11Keyboard : public Keyboard {
 public:
  // Without a connection (or without XTest on the server) nothing can be sent.
  explicit X11Keyboard(std::shared_ptr<XConnection> x);
  bool Send(const std::vector<KeyEvent>& events) override;
  bool IsDown(UINT vk) override;

 private:
  std::shared_ptr<XConnection> x_;
  bool xtest_ = false;
};

}  // namespace platform::desktop::x11
