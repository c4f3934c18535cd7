/*
 * Asks the clipboard's owner to convert its content and collects the answer as raw bytes. The
 * constructor makes a hidden window with one property; Convert has the owner write there, waits
 * for the notice through WaitFor and reads the property, piece by piece for large data. Types and
 * Read are both built on Convert. They share that single property and the connection's event
 * queue, so one conversion must end before the next begins.
 */
#include "platform/desktop/x11/x11_selection.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace platform::desktop::x11 {
namespace {

constexpr int kAnswerTime = 1000;  // milliseconds an owner has to answer each step
constexpr size_t kMaxBytes = 64u << 20;

}  // namespace

SelectionReader::SelectionReader(std::shared_ptr<XConnection> x) : x_(std::move(x)) {
  // Leaves window_ at XCB_NONE, which Convert and Read test before they touch x_.
  if (!x_ || x_->Broken()) return;
  xcb_connection_t* c = x_->connection();
  clipboard_ = x_->Atom("CLIPBOARD");
  targets_ = x_->Atom("TARGETS");
  property_ = x_->Atom("_QUOREL_SELECTION");
  incr_ = x_->Atom("INCR");
  utf8_ = x_->Atom("UTF8_STRING");
  text_ = x_->Atom("TEXT");
  window_ = xcb_generate_id(c);
  // Incremental transfers are driven by property changes on this window, so it must listen for
  // them from the start.
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, x_->root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  xcb_flush(c);
}

SelectionReader::~SelectionReader() {
  if (x_ && window_ != XCB_NONE && !x_->Broken()) {
    xcb_destroy_window(x_->connection(), window_);
    xcb_flush(x_->connection());
  }
}

// Returns the first event of the type, which the caller must free, or null at the deadline. Events
// of other kinds are discarded, so nothing else may depend on this connection's events.
xcb_generic_event_t* SelectionReader::WaitFor(uint8_t type, int milliseconds) {
  xcb_connection_t* c = x_->connection();
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    // Queued events are drained before poll, since those already read from the socket would not
    // wake it.
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      // The top bit marks events sent by another client, as SelectionNotify is, and is masked off
      // for the comparison.
      uint8_t kind = e->response_type & 0x7f;
      if (kind == type) return e;
      std::free(e);
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || x_->Broken()) return nullptr;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    ::poll(&fd, 1, static_cast<int>(left.count()));
  }
}

std::optional<std::string> SelectionReader::Convert(xcb_atom_t target) {
  if (window_ == XCB_NONE || target == XCB_NONE || x_->Broken()) return std::nullopt;
  xcb_connection_t* c = x_->connection();
  // Removes what an earlier conversion may have left, so that old bytes cannot be taken for this
  // answer.
  xcb_delete_property(c, window_, property_);
  xcb_convert_selection(c, window_, clipboard_, target, property_, XCB_CURRENT_TIME);
  xcb_flush(c);
  xcb_generic_event_t* e = WaitFor(XCB_SELECTION_NOTIFY, kAnswerTime);
  if (!e) return std::nullopt;
  auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(e);
  // XCB_NONE here means that the owner cannot convert to the target, or that the clipboard has no
  // owner.
  bool refused = notify->property == XCB_NONE;
  std::free(e);
  if (refused) return std::nullopt;

  auto take = [&](bool* incremental) -> std::optional<std::string> {
    // Reading also deletes the property, which tells an incremental owner to send the next piece.
    // The length counts 4-byte units, hence the division.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxBytes / 4), nullptr);
    if (!reply) return std::nullopt;
    *incremental = reply->type == incr_;
    int length = xcb_get_property_value_length(reply);
    std::string bytes(static_cast<const char*>(xcb_get_property_value(reply)), static_cast<size_t>(length));
    std::free(reply);
    return bytes;
  };
  bool incremental = false;
  std::optional<std::string> bytes = take(&incremental);
  if (!bytes || !incremental) return bytes;
  // INCR: the owner sends pieces, one each time we delete the property, and an empty one last.
  std::string whole;
  for (;;) {
    xcb_generic_event_t* p = nullptr;
    for (;;) {
      p = WaitFor(XCB_PROPERTY_NOTIFY, kAnswerTime);
      if (!p) return std::nullopt;
      auto* change = reinterpret_cast<xcb_property_notify_event_t*>(p);
      // Our own deletions raise PropertyNotify too, with another state, and must not count as a
      // new piece.
      bool fresh = change->atom == property_ && change->state == XCB_PROPERTY_NEW_VALUE;
      std::free(p);
      if (fresh) break;
    }
    std::optional<std::string> piece = take(&incremental);
    if (!piece) return std::nullopt;
    if (piece->empty()) return whole;
    whole += *piece;
    // Gives up instead of returning cut data.
    if (whole.size() > kMaxBytes) return std::nullopt;
  }
}

std::vector<std::string> SelectionReader::Types() {
  std::vector<std::string> types;
  std::optional<std::string> list = Convert(targets_);
  if (!list) return types;
  xcb_connection_t* c = x_->connection();
  size_t count = list->size() / 4;
  std::vector<xcb_get_atom_name_cookie_t> cookies;
  for (size_t i = 0; i < count; ++i) {
    xcb_atom_t atom;
    // The list is packed 4-byte atoms in a byte string, so they are copied out instead of read
    // through a cast pointer.
    std::memcpy(&atom, list->data() + 4 * i, 4);
    cookies.push_back(xcb_get_atom_name(c, atom));
  }
  // All names were requested before this loop, so the list costs about one round trip instead of
  // one for each atom.
  for (xcb_get_atom_name_cookie_t cookie : cookies) {
    xcb_get_atom_name_reply_t* name = xcb_get_atom_name_reply(c, cookie, nullptr);
    if (!name) continue;
    std::string type(xcb_get_atom_name_name(name), static_cast<size_t>(xcb_get_atom_name_name_length(name)));
    std::free(name);
    if (type == "UTF8_STRING" || type == "STRING" || type == "TEXT") type = "text/plain";
    // Several text targets fold into one name: UTF8_STRING, image/png, STRING gives text/plain,
    // image/png.
    bool seen = false;
    for (const std::string& t : types) seen = seen || t == type;
    if (!seen) types.push_back(std::move(type));
  }
  return types;
}

std::optional<std::string> SelectionReader::Read(const std::string& type) {
  if (window_ == XCB_NONE) return std::nullopt;
  if (type == "text/plain") {
    for (xcb_atom_t target :
         {utf8_, x_->Atom("text/plain", false), static_cast<xcb_atom_t>(XCB_ATOM_STRING), text_}) {
      // The first target that converts wins, even with empty bytes. An atom nobody has interned is
      // XCB_NONE, which Convert skips.
      if (auto bytes = Convert(target)) return bytes;
    }
    return std::nullopt;
  }
  // An atom the owner never interned is still the one it would answer to: its name is what counts.
  return Convert(x_->Atom(type.c_str()));
}

}  // namespace platform::desktop::x11
