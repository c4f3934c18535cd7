// The conversation's texts on their way between the classic programs: each piece in a global
// atom, the atoms in a posted message 10000 (wParam, then the low and the high word of lParam),
// and on arrival read, deleted and joined.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/messages.h"

namespace classic {

// Adds an atom for each piece and posts them to `target`; false when an atom cannot be made or
// the window is gone, and then no atom of the text is left behind.
bool PostPieces(platform::win::HWND target, const std::vector<std::string>& pieces,
                platform::win::UINT message = 10000);
// The translator's writer: false, with nothing posted, for a text of 500 bytes or more.
bool PostTranslatorText(platform::win::HWND target, std::string_view text);
// The analyzer's writer: bytes beyond 500 are not sent.
bool PostAnalyzerText(platform::win::HWND target, std::string_view text);

// The text of a message 10000 as the receiver reads it: each piece into a 255-byte buffer, the
// high word only when the low word is set. Every atom the message names is deleted, also when
// wParam is 0, which gives std::nullopt.
std::optional<std::string> ReceiveText(platform::win::WPARAM wParam, platform::win::LPARAM lParam);

}  // namespace classic
