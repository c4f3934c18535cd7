// Reading the CLIPBOARD selection of another program byte for byte, on a connection of our own:
// Qt decodes text before we see it, which would hide bytes that are no text. Every wait is
// bounded, so an owner that never answers costs a second, not a hang.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/x11/x11_connection.h"

namespace platform::desktop::x11 {

class SelectionReader {
 public:
  explicit SelectionReader(std::shared_ptr<XConnection> x);
  ~SelectionReader();
  SelectionReader(const SelectionReader&) = delete;
  SelectionReader& operator=(const SelectionReader&) = delete;

  // The MIME types the clipboard's owner offers: the names of its targets, with UTF8_STRING,
  // STRING and TEXT given as "text/plain". Empty when no one owns the clipboard.
  std::vector<std::string> Types();
  // The bytes under a MIME type; "text/plain" asks for UTF8_STRING first. nullopt when the owner
  // does not have it or does not answer in time.
  std::optional<std::string> Read(const std::string& type);

 private:
  std::optional<std::string> Convert(xcb_atom_t target);
  xcb_generic_event_t* WaitFor(uint8_t type, int milliseconds);

  std::shared_ptr<XConnection> x_;
  xcb_window_t window_ = XCB_NONE;
  xcb_atom_t clipboard_ = XCB_NONE, targets_ = XCB_NONE, property_ = XCB_NONE, incr_ = XCB_NONE,
             utf8_ = XCB_NONE, text_ = XCB_NONE;
};

}  // namespace platform::desktop::x11
