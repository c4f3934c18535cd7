#include "shell/applet/applet_clipboard.h"

#include <optional>
#include <vector>

#include "shell/applet/applet_application.h"

namespace shell {

namespace desktop = platform::desktop;

namespace {

// The content being gathered between the open and the close, on the GUI thread.
std::optional<std::vector<desktop::ClipboardBlock>>& Pending() {
  static std::optional<std::vector<desktop::ClipboardBlock>> pending;
  return pending;
}

}  // namespace

int OpenAndEmptyClipboard(platform::win::HWND) {
  if (Pending() || !AppletApplication::Current()) return 0;
  Pending().emplace();
  return 1;
}

void SetClipboardBlock(desktop::ClipboardFormat format, std::string_view text) {
  if (!Pending()) return;
  // The text with its NUL, as a block of text is kept.
  std::string block(text.substr(0, text.find('\0')));
  block += '\0';
  for (desktop::ClipboardBlock& b : *Pending())
    if (b.format == format) {
      b.bytes = std::move(block);
      return;
    }
  Pending()->push_back({format, std::move(block)});
}

int CloseClipboardWithMark() {
  if (!Pending()) return 0;
  std::vector<desktop::ClipboardBlock> blocks = std::move(*Pending());
  Pending().reset();
  AppletApplication* app = AppletApplication::Current();
  if (!app || !app->SelfFormat()) return 0;
  // The mark is the stem with its NUL, as the block of a text is.
  const std::string stem = app->Definition().registration.ids.stem;
  blocks.push_back({app->SelfFormat(), stem + '\0'});
  return app->Clipboard().Write(blocks) ? 1 : 0;
}

bool ClipboardHasOwnMark() {
  AppletApplication* app = AppletApplication::Current();
  if (!app || !app->SelfFormat()) return false;
  std::optional<std::string> mark = app->Clipboard().Read(app->SelfFormat());
  return mark && mark->substr(0, mark->find('\0')) == app->Definition().registration.ids.stem;
}

}  // namespace shell
