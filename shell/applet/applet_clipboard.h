// How the front ends write the clipboard: open and empty it, one block a format, then the mark
// of the program ("<stem>_MySelf" holding the stem), which tells the program when it reads the
// clipboard later that the text is its own output.
//
// The blocks are gathered and written together when the clipboard is closed, so the user's
// clipboard is replaced only by a whole new content: a write that fails leaves it as it was,
// and the close says so.
#pragma once

#include <string>
#include <string_view>

#include "platform/desktop/clipboard.h"

namespace shell {

// Opens the applet's clipboard for `window` and begins an empty content. 1 when opened; 0 when
// another write of this program is open or the program has no applet application.
int OpenAndEmptyClipboard(platform::win::HWND window);
// Adds the text up to its NUL (or its end), with a NUL, under the format; a second block of a
// format replaces the first.
void SetClipboardBlock(platform::desktop::ClipboardFormat format, std::string_view text);
// Adds the program's mark and writes everything. 1 when the clipboard now holds it; 0 when
// nothing was written (nothing was open, or the desktop refused), the old content then stays.
int CloseClipboardWithMark();

// Whether the clipboard's content carries this program's mark.
bool ClipboardHasOwnMark();

}  // namespace shell
