#include "platform/desktop/qt/qt_hot_keys.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>

#include "platform/desktop/x11/x11_connection.h"
#include "platform/desktop/x11/x11_keys.h"

namespace platform::desktop {
namespace {

constexpr uint8_t kBadAccess = 10;

// Waits for the server to answer a request sent after the ungrabs, so they are in effect before
// the caller goes on: another program told next to take the combination must find it free.
void Settle(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

}  // namespace

QtHotKeys::QtHotKeys() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  connection_ = x11->connection();
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  if (!screens.rem) {
    connection_ = nullptr;
    return;
  }
  root_ = screens.data->root;  // Qt's xcb connection serves the first screen's root
  symbols_ = xcb_key_symbols_alloc(connection_);
  x11::ModifierMasks masks = x11::ReadModifierMasks(connection_, symbols_);
  alt_ = masks.alt;
  win_ = masks.win;
  numLock_ = masks.numLock;
  QCoreApplication::instance()->installNativeEventFilter(this);
}

QtHotKeys::~QtHotKeys() {
  if (!connection_) return;
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
  for (const Grab& grab : grabs_) Ungrab(grab);
  xcb_flush(connection_);
  xcb_key_symbols_free(symbols_);
}

void QtHotKeys::Ungrab(const Grab& grab) {
  for (uint8_t keycode : grab.keycodes) {
    for (uint16_t ignored : {uint16_t{0}, uint16_t{XCB_MOD_MASK_LOCK}, numLock_,
                             static_cast<uint16_t>(XCB_MOD_MASK_LOCK | numLock_)}) {
      xcb_ungrab_key(connection_, keycode, root_, grab.mask | ignored);
    }
  }
}

HotKeyStatus QtHotKeys::Register(HWND window, int id, UINT modifiers, UINT vk) {
  if ((modifiers & ~kAllModifiers) != 0 || vk == 0 || vk > 254 || IsModifierKey(vk))
    return HotKeyStatus::kBadKey;
  if (!platform::win::IsWindow(window)) return HotKeyStatus::kBadKey;
  if (!connection_ || xcb_connection_has_error(connection_)) return HotKeyStatus::kUnavailable;
  Unregister(window, id);
  std::vector<xcb_keycode_t> keycodes = x11::KeycodesOf(symbols_, x11::KeysymOfVirtualKey(vk));
  if (keycodes.empty()) return HotKeyStatus::kBadKey;
  uint16_t mask = 0;
  if (modifiers & MOD_ALT) mask |= alt_;
  if (modifiers & MOD_CONTROL) mask |= XCB_MOD_MASK_CONTROL;
  if (modifiers & MOD_SHIFT) mask |= XCB_MOD_MASK_SHIFT;
  if (modifiers & MOD_WIN) mask |= win_;
  // The X server lets a client grab what it holds already; one registration each is ours.
  for (const Grab& grab : grabs_) {
    if (grab.mask == mask && grab.keycodes == std::vector<uint8_t>(keycodes.begin(), keycodes.end())) {
      return HotKeyStatus::kTaken;
    }
  }
  // Caps Lock and Num Lock must not change what a hot key is.
  std::vector<xcb_void_cookie_t> cookies;
  for (xcb_keycode_t keycode : keycodes) {
    for (uint16_t ignored : {uint16_t{0}, uint16_t{XCB_MOD_MASK_LOCK}, numLock_,
                             static_cast<uint16_t>(XCB_MOD_MASK_LOCK | numLock_)}) {
      cookies.push_back(xcb_grab_key_checked(connection_, 0, root_, mask | ignored, keycode,
                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
  }
  HotKeyStatus status = HotKeyStatus::kRegistered;
  for (xcb_void_cookie_t cookie : cookies) {
    if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
      if (status == HotKeyStatus::kRegistered) {
        status = error->error_code == kBadAccess ? HotKeyStatus::kTaken : HotKeyStatus::kBadKey;
      }
      std::free(error);
    }
  }
  Grab grab{window, id, modifiers, vk, std::vector<uint8_t>(keycodes.begin(), keycodes.end()), mask};
  if (status != HotKeyStatus::kRegistered) {
    // Ungrabbing is harmless for the combinations another client holds: it only lets go of ours.
    Ungrab(grab);
    Settle(connection_);
    return status;
  }
  grabs_.push_back(std::move(grab));
  return status;
}

bool QtHotKeys::Unregister(HWND window, int id) {
  if (!connection_) return false;
  auto it = std::find_if(grabs_.begin(), grabs_.end(),
                         [&](const Grab& g) { return g.window == window && g.id == id; });
  if (it == grabs_.end()) return false;
  Ungrab(*it);
  Settle(connection_);
  grabs_.erase(it);
  return true;
}

bool QtHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
  auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
  if (press->event != root_) return false;
  uint16_t relevant = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | alt_ | win_;
  for (const Grab& grab : grabs_) {
    if ((press->state & relevant) != grab.mask) continue;
    if (std::find(grab.keycodes.begin(), grab.keycodes.end(), press->detail) == grab.keycodes.end()) continue;
    // The press made the X server give us the whole keyboard until the key is let go. Keys the
    // program sends now (a grabber's Ctrl+C) would come back to us instead of reaching the window
    // in front, so let go of that grab at once, as a hot key of the other desktop never holds it.
    xcb_ungrab_keyboard(connection_, press->time);
    xcb_flush(connection_);
    platform::win::PostMessage(grab.window, WM_HOTKEY, static_cast<platform::win::WPARAM>(grab.id),
                               MakeHotKeyLParam(grab.modifiers, grab.vk));
    return true;
  }
  return false;
}

}  // namespace platform::desktop
