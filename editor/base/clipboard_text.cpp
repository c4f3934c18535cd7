#include "editor/base/clipboard_text.h"

#include "platform/desktop/clipboard.h"

namespace editor {

std::string NoCleanupFormatName(std::string_view stem) { return std::string(stem) + "_NoCleanup"; }
std::string SelfMarkFormatName(std::string_view stem) { return std::string(stem) + "_MySelf"; }

std::optional<std::string> PasteText(const std::optional<std::string>& raw,
                                     const std::optional<std::string>& plain) {
  if (raw) {
    // Bytes that are no text give "": then the plain form is taken, as when there is no raw one.
    std::string text = platform::desktop::TextFromOwnBlock(*raw);
    if (!text.empty() || raw->empty() || raw->front() == '\0') return text;
  }
  if (plain) return platform::desktop::TextFromOwnBlock(*plain);
  return std::nullopt;
}

}  // namespace editor
