/*
 * Acts as the system tray of an X screen. The constructor creates a strip window, takes the tray
 * selection for it and announces it; window_ is set last, so a nonzero value means the whole setup
 * worked. After that nothing happens by itself: Serve has to be called repeatedly to answer dock
 * requests and to keep icons_ in step with the windows in the strip. Click sends input through the
 * XTEST extension.
 */
#include "platform/desktop/testing/x_tray_host.h"

#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/desktop/x11/x11_connection.h"

namespace platform::desktop::testing {
namespace {

constexpr int kIconSize = 24;
constexpr uint32_t kRequestDock = 0;
constexpr uint32_t kEmbeddedNotify = 0;

}  // namespace

TrayHost::TrayHost() : x_(x11::XConnection::Open()) {
  if (!x_) return;
  xcb_connection_t* c = x_->connection();
  uint32_t tray = xcb_generate_id(c);
  // The values must follow the bit order of the mask: background, override-redirect, events.
  // Override-redirect keeps a window manager from placing or framing the strip, and the
  // substructure events report icons that are destroyed, unmapped or moved elsewhere.
  const uint32_t values[] = {0xd0d0d0, 1,
                             XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, tray, x_->root(), 0, 0, kIconSize * 8, kIconSize, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  xcb_map_window(c, tray);
  std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(x_->screen());
  xcb_atom_t selection = x_->Atom(name.c_str());
  opcode_ = x_->Atom("_NET_SYSTEM_TRAY_OPCODE");
  xembed_ = x_->Atom("_XEMBED");
  xcb_set_selection_owner(c, tray, selection, XCB_CURRENT_TIME);
  // Taking a selection sends no reply, so the owner is asked for to learn whether it worked.
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
  bool ours = owner && owner->owner == tray;
  std::free(owner);
  if (!ours) return;
  // Clients watch the root window for a tray manager to appear.
  xcb_client_message_event_t manager{};
  manager.response_type = XCB_CLIENT_MESSAGE;
  manager.window = x_->root();
  manager.type = x_->Atom("MANAGER");
  manager.format = 32;
  manager.data.data32[0] = XCB_CURRENT_TIME;
  manager.data.data32[1] = selection;
  manager.data.data32[2] = tray;
  xcb_send_event(c, 0, x_->root(), XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&manager));
  x_->Sync();
  window_ = tray;
}

TrayHost::~TrayHost() {
  // Destroying the strip also gives up the selection it owned.
  if (window_) {
    xcb_destroy_window(x_->connection(), window_);
    x_->Sync();
  }
}

void TrayHost::Serve() {
  if (!window_) return;
  xcb_connection_t* c = x_->connection();
  // Polling does not block: the loop ends once no event is waiting.
  while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
    // The top bit marks events sent by other clients, as dock requests are, and has to be masked
    // off before comparing.
    uint8_t kind = e->response_type & 0x7f;
    if (kind == XCB_CLIENT_MESSAGE) {
      auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
      if (m->type == opcode_ && m->data.data32[1] == kRequestDock) {
        uint32_t icon = m->data.data32[2];
        // With two icons docked, the next is placed at 2 * 24 = 48.
        int16_t left = static_cast<int16_t>(icons_.size() * kIconSize);
        // A program may ask for a window it has destroyed since (Qt does when the tray changes).
        xcb_generic_error_t* error =
            xcb_request_check(c, xcb_reparent_window_checked(c, icon, window_, left, 0));
        // A window that is gone or already listed adds no entry. This path skips the free at the
        // end of the loop, so it releases the event itself; error may be null here, which free
        // accepts.
        if (error || std::find(icons_.begin(), icons_.end(), icon) != icons_.end()) {
          std::free(error);
          std::free(e);
          continue;
        }
        const uint32_t size[] = {kIconSize, kIconSize};
        xcb_configure_window(c, icon, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_map_window(c, icon);
        xcb_client_message_event_t embedded{};
        embedded.response_type = XCB_CLIENT_MESSAGE;
        embedded.window = icon;
        embedded.type = xembed_;
        embedded.format = 32;
        embedded.data.data32[0] = XCB_CURRENT_TIME;
        embedded.data.data32[1] = kEmbeddedNotify;
        embedded.data.data32[3] = window_;
        xcb_send_event(c, 0, icon, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&embedded));
        icons_.push_back(icon);
      }
    } else if (kind == XCB_DESTROY_NOTIFY) {
      std::erase(icons_, reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window);
    } else if (kind == XCB_UNMAP_NOTIFY) {
      std::erase(icons_, reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window);
    } else if (kind == XCB_REPARENT_NOTIFY) {
      auto* r = reinterpret_cast<xcb_reparent_notify_event_t*>(e);
      // Docking an icon raises this event too, with the strip as parent, so only a move to another
      // parent drops it.
      if (r->parent != window_) std::erase(icons_, r->window);
    }
    std::free(e);
  }
  // The map requests and messages above are only queued until this flush.
  xcb_flush(c);
}

bool TrayHost::Click(uint32_t icon, int button, int count) {
  if (!window_) return false;
  xcb_connection_t* c = x_->connection();
  // Fake motion takes root coordinates, so the icon's centre (12, 12) is translated; an icon at 48
  // in the strip gives (60, 12). No reply means that the window is gone.
  xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, icon, x_->root(), kIconSize / 2, kIconSize / 2), nullptr);
  if (!at) return false;
  int16_t x = at->dst_x, y = at->dst_y;
  std::free(at);
  // Button events carry no position of their own and land where the pointer is, so it moves first.
  xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, x_->root(), x, y, 0);
  for (int i = 0; i < count; ++i) {
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, static_cast<uint8_t>(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, static_cast<uint8_t>(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
    x_->Sync();
  }
  // Tells only that the connection held, not that the icon reacted.
  return !x_->Broken();
}

}  // namespace platform::desktop::testing
