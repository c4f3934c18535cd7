// The editor's clipboard formats and what a paste takes from the clipboard.
//
// The editor copies two forms of a text: the cleaned one (source and target labels removed)
// as plain text for other programs, and the text as it stands under "<stem>_NoCleanup" for
// itself; "<stem>_MySelf" marks what it wrote.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace editor {

std::string NoCleanupFormatName(std::string_view stem);
std::string SelfMarkFormatName(std::string_view stem);

// The text a paste inserts: the raw form when it is there and is code page 932 text (up to its
// NUL), else the plain text; nullopt when neither is there. Other bytes never reach the view.
std::optional<std::string> PasteText(const std::optional<std::string>& raw,
                                     const std::optional<std::string>& plain);

}  // namespace editor
