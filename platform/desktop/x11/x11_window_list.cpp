/*
 * Lists the top-level windows, finds and changes the one in front, and marks the program's own
 * windows with a handle. Window manager data is preferred where WindowManagerSupports confirms it;
 * otherwise the stacking order and focus come straight from the X window tree. TopLevel builds on
 * StackingTopFirst, and BringToFront sends its request and then polls Foreground and HasFocus
 * until the change has happened. AnnounceOwnWindow stores a handle as a window property, which
 * TopLevel reads back and WithdrawOwnWindow removes.
 */
#include "platform/desktop/x11/x11_window_list.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace platform::desktop::x11 {
namespace {

// How long BringToFront waits for the window manager to hand the window the focus.
constexpr auto kActivationTime = std::chrono::milliseconds(2000);

// Owns a malloc'ed xcb reply for one scope and may hold null, so test it before using the arrow.
// Do not copy it: both copies would free the same reply.
template <typename T>
struct Freed {
  T* reply;
  ~Freed() { std::free(reply); }
  T* operator->() const { return reply; }
  explicit operator bool() const { return reply != nullptr; }
};

// Gives an empty string for a failed reply or for data that is not made of bytes. The reply stays
// the caller's to free.
std::string PropertyText(xcb_get_property_reply_t* reply) {
  if (!reply || reply->format != 8) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<size_t>(xcb_get_property_value_length(reply)));
}

bool HasAtom(const xcb_ewmh_get_atoms_reply_t& atoms, xcb_atom_t atom) {
  for (uint32_t i = 0; i < atoms.atoms_len; ++i) {
    if (atoms.atoms[i] == atom) return true;
  }
  return false;
}

}  // namespace

X11WindowList::X11WindowList(std::shared_ptr<XConnection> x) : x_(std::move(x)) {
  if (x_) handleAtom_ = x_->Atom(kWindowHandleProperty);
}

// Callers must have checked x_ already. If the window manager does not announce the stacking list
// or the request for it fails, the window tree is used instead.
std::vector<xcb_window_t> X11WindowList::StackingTopFirst() {
  std::vector<xcb_window_t> windows;
  xcb_connection_t* c = x_->connection();
  xcb_ewmh_connection_t* ewmh = x_->ewmh();
  if (x_->WindowManagerSupports(ewmh->_NET_CLIENT_LIST_STACKING)) {
    xcb_ewmh_get_windows_reply_t list;
    if (xcb_ewmh_get_client_list_stacking_reply(ewmh, xcb_ewmh_get_client_list_stacking(ewmh, x_->screen()),
                                                &list, nullptr)) {
      windows.assign(list.windows, list.windows + list.windows_len);
      xcb_ewmh_get_windows_reply_wipe(&list);
      // EWMH lists the bottom window first, so A, B, C becomes C, B, A.
      std::reverse(windows.begin(), windows.end());
      return windows;
    }
  }
  // No window manager: the root's children are the top-level windows, bottom first.
  Freed<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(c, xcb_query_tree(c, x_->root()), nullptr)};
  if (!tree) return windows;
  // Points into the tree reply, so it is valid as long as tree lives.
  xcb_window_t* children = xcb_query_tree_children(tree.reply);
  int count = xcb_query_tree_children_length(tree.reply);
  std::vector<xcb_get_window_attributes_cookie_t> cookies;
  for (int i = 0; i < count; ++i) cookies.push_back(xcb_get_window_attributes(c, children[i]));
  // Walks backwards to put the top window first; each cookie keeps the index of its child.
  for (int i = count - 1; i >= 0; --i) {
    Freed<xcb_get_window_attributes_reply_t> a{xcb_get_window_attributes_reply(c, cookies[i], nullptr)};
    // Override-redirect windows are menus, tooltips and the like, which bypass window management,
    // and input-only windows show nothing. A window destroyed meanwhile has no reply and is left
    // out too.
    if (a && !a->override_redirect && a->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT)
      windows.push_back(children[i]);
  }
  return windows;
}

std::vector<WindowInfo> X11WindowList::TopLevel() {
  std::vector<WindowInfo> list;
  if (!x_ || x_->Broken()) return list;
  xcb_connection_t* c = x_->connection();
  xcb_ewmh_connection_t* ewmh = x_->ewmh();
  std::vector<xcb_window_t> windows = StackingTopFirst();

  // Every question goes out before the first answer is read.
  struct Asked {
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t netName, name, pid, state, type, handle, transient;
  };
  std::vector<Asked> asked;
  for (xcb_window_t w : windows) {
    // With all requests sent ahead, the wait is about one round trip instead of eight for each
    // window. Property lengths are in 4-byte units: 1024 allows a title of 4096 bytes, and 1 reads
    // a single 32-bit value.
    asked.push_back({xcb_get_window_attributes(c, w), xcb_ewmh_get_wm_name(ewmh, w),
                     xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                     xcb_ewmh_get_wm_pid(ewmh, w), xcb_ewmh_get_wm_state(ewmh, w),
                     xcb_ewmh_get_wm_window_type(ewmh, w),
                     xcb_get_property(c, 0, w, handleAtom_, XCB_ATOM_CARDINAL, 0, 1),
                     xcb_get_property(c, 0, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1)});
  }
  std::vector<xcb_window_t> modalOwners;
  for (size_t i = 0; i < windows.size(); ++i) {
    const Asked& a = asked[i];
    // All eight replies are collected before anything is decided, so that a vanished window leaves
    // no unread answers behind.
    Freed<xcb_get_window_attributes_reply_t> attributes{
        xcb_get_window_attributes_reply(c, a.attributes, nullptr)};
    xcb_ewmh_get_utf8_strings_reply_t netName;
    bool hasNetName = xcb_ewmh_get_wm_name_reply(ewmh, a.netName, &netName, nullptr) != 0;
    Freed<xcb_get_property_reply_t> name{xcb_get_property_reply(c, a.name, nullptr)};
    uint32_t pid = 0;
    bool hasPid = xcb_ewmh_get_wm_pid_reply(ewmh, a.pid, &pid, nullptr) != 0;
    xcb_ewmh_get_atoms_reply_t state;
    bool hasState = xcb_ewmh_get_wm_state_reply(ewmh, a.state, &state, nullptr) != 0;
    xcb_ewmh_get_atoms_reply_t type;
    bool hasType = xcb_ewmh_get_wm_window_type_reply(ewmh, a.type, &type, nullptr) != 0;
    Freed<xcb_get_property_reply_t> handle{xcb_get_property_reply(c, a.handle, nullptr)};
    Freed<xcb_get_property_reply_t> transient{xcb_get_property_reply(c, a.transient, nullptr)};
    // The EWMH replies are not held by Freed, so each one that arrived must be wiped on this path
    // as well.
    if (!attributes) {  // gone meanwhile
      if (hasNetName) xcb_ewmh_get_utf8_strings_reply_wipe(&netName);
      if (hasState) xcb_ewmh_get_atoms_reply_wipe(&state);
      if (hasType) xcb_ewmh_get_atoms_reply_wipe(&type);
      continue;
    }
    WindowInfo info;
    info.id = windows[i];
    // The UTF-8 _NET_WM_NAME goes first; WM_NAME is the fallback, its bytes taken as they are
    // whatever their text type.
    if (hasNetName) {
      info.title.assign(netName.strings, netName.strings_len);
      xcb_ewmh_get_utf8_strings_reply_wipe(&netName);
    } else {
      info.title = PropertyText(name.reply);
    }
    if (hasPid) info.pid = pid;
    bool modal = false;
    if (hasState) {
      info.topmost = HasAtom(state, ewmh->_NET_WM_STATE_ABOVE);
      info.iconic = HasAtom(state, ewmh->_NET_WM_STATE_HIDDEN);
      // Maximized in one direction alone does not count.
      info.maximized = HasAtom(state, ewmh->_NET_WM_STATE_MAXIMIZED_VERT) &&
                       HasAtom(state, ewmh->_NET_WM_STATE_MAXIMIZED_HORZ);
      modal = HasAtom(state, ewmh->_NET_WM_STATE_MODAL);
      xcb_ewmh_get_atoms_reply_wipe(&state);
    }
    // Without a type property, kind keeps the default of WindowInfo.
    if (hasType && type.atoms_len > 0) {
      xcb_atom_t t = type.atoms[0];  // the first type is the one the window prefers
      info.kind = t == ewmh->_NET_WM_WINDOW_TYPE_NORMAL   ? WindowKind::kNormal
                  : t == ewmh->_NET_WM_WINDOW_TYPE_DIALOG ? WindowKind::kDialog
                  : (t == ewmh->_NET_WM_WINDOW_TYPE_UTILITY || t == ewmh->_NET_WM_WINDOW_TYPE_TOOLBAR)
                      ? WindowKind::kTool
                  : t == ewmh->_NET_WM_WINDOW_TYPE_DOCK    ? WindowKind::kDock
                  : t == ewmh->_NET_WM_WINDOW_TYPE_DESKTOP ? WindowKind::kDesktop
                                                           : WindowKind::kOther;
    }
    if (hasType) xcb_ewmh_get_atoms_reply_wipe(&type);
    // Viewable means that the window and all its ancestors are mapped.
    info.visible = attributes->map_state == XCB_MAP_STATE_VIEWABLE && !info.iconic;
    // A missing property comes back with format 0, so format and size are checked before the value
    // is read as 32 bits.
    if (handle && handle->format == 32 && xcb_get_property_value_length(handle.reply) == 4) {
      info.handle = static_cast<HWND>(*static_cast<uint32_t*>(xcb_get_property_value(handle.reply)));
    }
    // The owner is noted by id here and looked up after the loop, since a dialog normally lies
    // above its owner and is met first. If visible modal dialog 7 is transient for 5, window 5
    // ends with enabled false. A hidden dialog blocks nobody.
    if (modal && info.visible && transient && transient->format == 32 &&
        xcb_get_property_value_length(transient.reply) == 4) {
      modalOwners.push_back(*static_cast<xcb_window_t*>(xcb_get_property_value(transient.reply)));
    }
    list.push_back(std::move(info));
  }
  // A window under a modal dialog of its own takes no input, as a disabled window does not.
  for (WindowInfo& info : list) {
    if (std::find(modalOwners.begin(), modalOwners.end(), info.id) != modalOwners.end()) info.enabled = false;
  }
  return list;
}

WindowId X11WindowList::Foreground() {
  if (!x_ || x_->Broken()) return 0;
  xcb_ewmh_connection_t* ewmh = x_->ewmh();
  if (x_->WindowManagerSupports(ewmh->_NET_ACTIVE_WINDOW)) {
    xcb_window_t active = XCB_NONE;
    if (xcb_ewmh_get_active_window_reply(ewmh, xcb_ewmh_get_active_window(ewmh, x_->screen()), &active,
                                         nullptr)) {
      return active;
    }
    // A window manager that announces the property is believed: a failed read means no foreground
    // window and does not lead to the focus search below.
    return 0;
  }
  // No window manager: the top-level window that holds the focus.
  xcb_connection_t* c = x_->connection();
  Freed<xcb_get_input_focus_reply_t> focus{xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)};
  // Both constants are special focus values, not windows whose parents could be queried.
  if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) return 0;
  xcb_window_t w = focus->focus;
  // The focus often sits in a child window. If 30 has the focus, its parent is 20 and the parent
  // of 20 is the root, the answer is 20. The bound ends the climb with 0 after 64 levels.
  for (int depth = 0; depth < 64; ++depth) {
    Freed<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr)};
    if (!tree) return 0;
    if (tree->parent == x_->root() || tree->parent == XCB_NONE) return w;
    w = tree->parent;
  }
  return 0;
}

// True when the focus is on the window or on one of its descendants, found by climbing from the
// focused window towards the root. A failed query counts as no focus.
bool X11WindowList::HasFocus(xcb_window_t window) {
  xcb_connection_t* c = x_->connection();
  Freed<xcb_get_input_focus_reply_t> focus{xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)};
  if (!focus) return false;
  for (xcb_window_t w = focus->focus; w != XCB_NONE && w != XCB_INPUT_FOCUS_POINTER_ROOT;) {
    if (w == window) return true;
    Freed<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr)};
    if (!tree || tree->parent == x_->root()) break;
    w = tree->parent;
  }
  return false;
}

bool X11WindowList::BringToFront(WindowId id) {
  if (!x_ || x_->Broken() || !IsWindow(id)) return false;
  auto window = static_cast<xcb_window_t>(id);
  xcb_connection_t* c = x_->connection();
  xcb_ewmh_connection_t* ewmh = x_->ewmh();
  // Decided once, because the wait below must test for what was requested here.
  bool managed = x_->WindowManagerSupports(ewmh->_NET_ACTIVE_WINDOW);
  if (managed) {
    // As a pager asks, so that the window manager's focus-stealing rules do not refuse it; an
    // iconified window is restored by the activation.
    xcb_ewmh_request_change_active_window(ewmh, x_->screen(), window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                          XCB_CURRENT_TIME, XCB_NONE);
  } else {
    // Mapping comes first, since the server refuses the focus to a window that is not viewable.
    xcb_map_window(c, window);
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
  }
  xcb_flush(c);
  // Activation is the window manager's work: the keys sent next must find the window focused.
  auto end = std::chrono::steady_clock::now() + kActivationTime;
  for (;;) {
    // With a window manager both must hold, because the active-window property and the real input
    // focus can change at different moments. The test precedes the deadline check, so it runs at
    // least once.
    if ((!managed || Foreground() == id) && HasFocus(window)) return true;
    if (std::chrono::steady_clock::now() > end || x_->Broken()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool X11WindowList::IsWindow(WindowId id) {
  // X ids have 32 bits. A larger value would be cut by the cast and could name another window:
  // 0x100000005 would become 5.
  if (!x_ || x_->Broken() || id == 0 || id > 0xFFFFFFFFu) return false;
  xcb_connection_t* c = x_->connection();
  // Attributes can be queried for any existing window, so a reply proves that the id is live,
  // though not that it is top-level.
  Freed<xcb_get_window_attributes_reply_t> a{xcb_get_window_attributes_reply(
      c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(id)), nullptr)};
  return static_cast<bool>(a);
}

WindowId X11WindowList::AnnounceOwnWindow(uint64_t nativeId, HWND handle, std::string_view) {
  if (!x_ || x_->Broken() || nativeId == 0 || nativeId > 0xFFFFFFFFu) return 0;
  xcb_connection_t* c = x_->connection();
  auto value = static_cast<uint32_t>(handle);
  xcb_void_cookie_t done =
      xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(nativeId), handleAtom_,
                                  XCB_ATOM_CARDINAL, 32, 1, &value);
  // Waits for the server's verdict; null means that the property was stored. An error, such as for
  // a window that does not exist, turns into the return value 0.
  xcb_generic_error_t* error = xcb_request_check(c, done);
  std::free(error);
  return error ? 0 : nativeId;
}

void X11WindowList::WithdrawOwnWindow(WindowId window) {
  if (!x_ || x_->Broken() || window == 0 || window > 0xFFFFFFFFu) return;
  xcb_delete_property(x_->connection(), static_cast<xcb_window_t>(window), handleAtom_);
  // Without the flush the deletion could stay in the output buffer. No answer is awaited, so a
  // window that is already gone goes unreported.
  xcb_flush(x_->connection());
}

}  // namespace platform::desktop::x11
