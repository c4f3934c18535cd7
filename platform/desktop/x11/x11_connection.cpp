/*
 * Opens a connection to the X server and gathers what its users share: the root window, the EWMH
 * atoms and the key symbol table. Open gives null when the connection or its screen fails, while
 * missing EWMH atoms are tolerated and make WindowManagerSupports answer false. KeycodesOf looks
 * keysyms up in the symbol table, and ReadModifierMasks builds on it to find which modifier bits
 * this keyboard gives to Alt, Super and Num Lock.
 */
#include "platform/desktop/x11/x11_connection.h"

#include <cstdlib>

namespace platform::desktop::x11 {
namespace {

constexpr uint32_t kAltL = 0xffe9, kAltR = 0xffea, kMetaL = 0xffe7, kSuperL = 0xffeb, kSuperR = 0xffec,
                   kNumLock = 0xff7f;

}  // namespace

std::shared_ptr<XConnection> XConnection::Open() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return nullptr;
  int screen = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screen);
  if (xcb_connection_has_error(c)) {
    // xcb_connect returns an object even when it fails, and that object still has to be released.
    xcb_disconnect(c);
    return nullptr;
  }
  std::shared_ptr<XConnection> x(new XConnection);
  // Stored before the screen is looked up, so that the early return below closes the connection
  // through the destructor.
  x->connection_ = c;
  x->screen_ = screen;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; it.rem && i < screen; ++i) xcb_screen_next(&it);
  if (!it.rem) return nullptr;
  x->root_ = it.data->root;
  xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(c, &x->ewmh_);
  x->ewmhReady_ = xcb_ewmh_init_atoms_replies(&x->ewmh_, cookies, nullptr) != 0;
  x->keySymbols_ = xcb_key_symbols_alloc(c);
  return x;
}

XConnection::~XConnection() {
  if (keySymbols_) xcb_key_symbols_free(keySymbols_);
  if (ewmhReady_) xcb_ewmh_connection_wipe(&ewmh_);
  if (connection_) xcb_disconnect(connection_);
}

xcb_atom_t XConnection::Atom(const char* name, bool create) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection_,
      xcb_intern_atom(connection_, create ? 0 : 1,
                      static_cast<uint16_t>(std::char_traits<char>::length(name)), name),
      nullptr);
  xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
  std::free(reply);
  return atom;
}

bool XConnection::WindowManagerSupports(xcb_atom_t atom) {
  if (!ewmhReady_) return false;
  // A window manager that ended can leave _NET_SUPPORTED behind: its check window must live.
  xcb_window_t check = XCB_NONE;
  if (!xcb_ewmh_get_supporting_wm_check_reply(&ewmh_, xcb_ewmh_get_supporting_wm_check(&ewmh_, root_), &check,
                                              nullptr)) {
    return false;
  }
  // A live check window carries the same property and names itself. A stale id makes this request
  // fail or names another window.
  xcb_window_t again = XCB_NONE;
  if (!xcb_ewmh_get_supporting_wm_check_reply(&ewmh_, xcb_ewmh_get_supporting_wm_check(&ewmh_, check), &again,
                                              nullptr) ||
      again != check) {
    return false;
  }
  xcb_ewmh_get_atoms_reply_t supported;
  if (!xcb_ewmh_get_supported_reply(&ewmh_, xcb_ewmh_get_supported(&ewmh_, screen_), &supported, nullptr)) {
    return false;
  }
  bool found = false;
  for (uint32_t i = 0; i < supported.atoms_len; ++i) found = found || supported.atoms[i] == atom;
  xcb_ewmh_get_atoms_reply_wipe(&supported);
  return found;
}

void XConnection::Sync() {
  // The server handles requests in order, so the reply to this cheap one proves that the earlier
  // ones are done. The focus itself is thrown away.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

std::vector<xcb_keycode_t> KeycodesOf(xcb_key_symbols_t* symbols, uint32_t keysym) {
  std::vector<xcb_keycode_t> codes;
  if (!symbols || keysym == 0) return codes;
  xcb_keycode_t* found = xcb_key_symbols_get_keycode(symbols, keysym);
  // The list ends with a zero keycode, XCB_NO_SYMBOL.
  for (xcb_keycode_t* k = found; k && *k != XCB_NO_SYMBOL; ++k) codes.push_back(*k);
  std::free(found);
  return codes;
}

ModifierMasks ReadModifierMasks(xcb_connection_t* c, xcb_key_symbols_t* symbols) {
  ModifierMasks masks;
  xcb_get_modifier_mapping_reply_t* map =
      xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
  if (!map) return masks;
  auto maskOf = [&](std::initializer_list<uint32_t> keysyms) -> uint16_t {
    xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map);
    int perModifier = map->keycodes_per_modifier;
    for (int mod = 0; mod < 8; ++mod) {
      for (int i = 0; i < perModifier; ++i) {
        // The map is eight rows, one for each modifier, of perModifier keycodes. With 4 in a row,
        // index 13 is row 3, so a match there gives 1 << 3 = 8, the Mod1 bit. Zero marks an unused
        // slot.
        xcb_keycode_t code = codes[mod * perModifier + i];
        if (code == 0) continue;
        for (uint32_t keysym : keysyms) {
          for (xcb_keycode_t k : KeycodesOf(symbols, keysym)) {
            if (k == code) return static_cast<uint16_t>(1u << mod);
          }
        }
      }
    }
    // Zero makes the callers below keep the default mask of ModifierMasks.
    return 0;
  };
  if (uint16_t m = maskOf({kAltL, kAltR, kMetaL})) masks.alt = m;
  if (uint16_t m = maskOf({kSuperL, kSuperR})) masks.win = m;
  if (uint16_t m = maskOf({kNumLock})) masks.numLock = m;
  std::free(map);
  return masks;
}

}  // namespace platform::desktop::x11
