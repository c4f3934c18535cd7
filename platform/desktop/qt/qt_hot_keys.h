// System-wide hot keys on X11: passive key grabs on the root window, made on Qt's own connection
// so that the presses arrive through Qt's event loop, where a native event filter turns them into
// WM_HOTKEY. A combination another client holds gives BadAccess, which is read back at once.
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <vector>

#include "platform/desktop/hot_keys.h"

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace platform::desktop {

class QtHotKeys : public HotKeys, public QAbstractNativeEventFilter {
 public:
  QtHotKeys();
  ~QtHotKeys() override;
  HotKeyStatus Register(HWND window, int id, UINT modifiers, UINT vk) override;
  bool Unregister(HWND window, int id) override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  struct Grab {
    HWND window;
    int id;
    UINT modifiers;
    UINT vk;
    std::vector<uint8_t> keycodes;
    uint16_t mask;
  };
  void Ungrab(const Grab& grab);

  xcb_connection_t* connection_ = nullptr;
  uint32_t root_ = 0;
  _XCBKeySymbols* symbols_ = nullptr;
  uint16_t alt_ = 0, win_ = 0, numLock_ = 0;
  std::vector<Grab> grabs_;
};

}  // namespace platform::desktop
