// A connection of our own to the X server of $DISPLAY, with the EWMH atoms and the keyboard's
// symbols, for the services that any program may use (the window list, key injection). Errors
// come back as values: nothing here can end the process or wait on a reply that never comes.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_keysyms.h>

#include <memory>
#include <vector>

namespace platform::desktop::x11 {

// The modifier bits of the server's modifier map that stand for Alt, the Windows key and Num
// Lock (which differ between keyboards).
struct ModifierMasks {
  uint16_t alt = XCB_MOD_MASK_1;
  uint16_t win = XCB_MOD_MASK_4;
  uint16_t numLock = XCB_MOD_MASK_2;
};

class XConnection {
 public:
  // Null when there is no display to connect to.
  static std::shared_ptr<XConnection> Open();
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  xcb_connection_t* connection() const { return connection_; }
  xcb_window_t root() const { return root_; }
  int screen() const { return screen_; }
  xcb_ewmh_connection_t* ewmh() { return &ewmh_; }
  xcb_key_symbols_t* keySymbols() const { return keySymbols_; }
  bool Broken() const { return xcb_connection_has_error(connection_) != 0; }

  // The atom of a name; XCB_NONE when `create` is false and no one has made it.
  xcb_atom_t Atom(const char* name, bool create = true);
  // Whether a window manager that follows EWMH runs and announces `atom` in _NET_SUPPORTED.
  bool WindowManagerSupports(xcb_atom_t atom);
  // Waits until the server has handled every request sent so far.
  void Sync();

 private:
  XConnection() = default;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  int screen_ = 0;
  xcb_ewmh_connection_t ewmh_{};
  bool ewmhReady_ = false;
  xcb_key_symbols_t* keySymbols_ = nullptr;
};

// The keycodes that carry a keysym on this keyboard (empty when none does).
std::vector<xcb_keycode_t> KeycodesOf(xcb_key_symbols_t* symbols, uint32_t keysym);
ModifierMasks ReadModifierMasks(xcb_connection_t* connection, xcb_key_symbols_t* symbols);

}  // namespace platform::desktop::x11
