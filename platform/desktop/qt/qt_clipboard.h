// The desktop's clipboard through QClipboard (the X11 CLIPBOARD selection on xcb). What another
// program holds is read byte for byte from the selection itself, so that bytes which are no text
// are seen as such; what we hold is read from Qt.
#pragma once

#include <QObject>
#include <memory>

#include "platform/desktop/clipboard.h"

namespace platform::desktop {

namespace x11 {
class SelectionReader;
}

class QtClipboard : public MimeClipboard {
 public:
  QtClipboard();
  ~QtClipboard() override;
  bool AddListener(HWND window) override;
  bool RemoveListener(HWND window) override;

 protected:
  bool WriteMime(const MimeData& data) override;
  std::optional<std::string> ReadMime(const std::string& type) override;
  std::vector<std::string> MimeTypes() override;

 private:
  x11::SelectionReader* Foreign();

  QObject context_;
  std::vector<HWND> listeners_;
  std::unique_ptr<x11::SelectionReader> reader_;
  bool triedReader_ = false;
};

}  // namespace platform::desktop
