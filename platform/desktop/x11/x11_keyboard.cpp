/*
 * Presses and releases keys through XTest and reads the keyboard's state from the server. Both
 * directions go from virtual key to keysym to keycode, the first step by KeysymOfVirtualKey and
 * the second by KeycodesOf on the connection's symbol table.
 */
#include "platform/desktop/x11/x11_keyboard.h"

#include <xcb/xtest.h>

#include <cstdlib>

#include "platform/desktop/x11/x11_keys.h"

namespace platform::desktop::x11 {
namespace {

// Either side's key for the generic modifier codes.
std::vector<uint32_t> KeysymsOf(UINT vk) {
  // KeysymOfVirtualKey maps a generic modifier to its left key, which is enough to press it, but
  // IsDown must also notice the right one.
  switch (vk) {
    case VK_SHIFT:
      return {KeysymOfVirtualKey(VK_LSHIFT), KeysymOfVirtualKey(VK_RSHIFT)};
    case VK_CONTROL:
      return {KeysymOfVirtualKey(VK_LCONTROL), KeysymOfVirtualKey(VK_RCONTROL)};
    case VK_MENU:
      return {KeysymOfVirtualKey(VK_LMENU), KeysymOfVirtualKey(VK_RMENU)};
    default:
      return {KeysymOfVirtualKey(vk)};
  }
}

}  // namespace

X11Keyboard::X11Keyboard(std::shared_ptr<XConnection> x) : x_(std::move(x)) {
  if (!x_) return;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x_->connection(), &xcb_test_id);
  xtest_ = extension && extension->present;
}

bool X11Keyboard::Send(const std::vector<KeyEvent>& events) {
  if (!x_ || !xtest_ || x_->Broken()) return false;
  xcb_connection_t* c = x_->connection();
  bool sent = true;
  for (const KeyEvent& e : events) {
    std::vector<xcb_keycode_t> codes = KeycodesOf(x_->keySymbols(), KeysymOfVirtualKey(e.vk));
    // A key this keyboard lacks ends the sequence with false; the events before it have been
    // queued and are still delivered by the Sync below.
    if (codes.empty()) {
      sent = false;
      break;
    }
    xcb_test_fake_input(c, e.down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, codes[0], XCB_CURRENT_TIME, XCB_NONE, 0,
                        0, 0);
  }
  // The events are the server's once it answers a request sent after them.
  x_->Sync();
  return sent && !x_->Broken();
}

bool X11Keyboard::IsDown(UINT vk) {
  if (!x_ || x_->Broken()) return false;
  xcb_connection_t* c = x_->connection();
  xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
  if (!keymap) return false;
  bool down = false;
  for (uint32_t keysym : KeysymsOf(vk)) {
    for (xcb_keycode_t code : KeycodesOf(x_->keySymbols(), keysym)) {
      // The keymap holds one bit for each keycode: code 38 is bit 6 of byte 4.
      down = down || (keymap->keys[code / 8] & (1u << (code % 8))) != 0;
    }
  }
  std::free(keymap);
  return down;
}

}  // namespace platform::desktop::x11
