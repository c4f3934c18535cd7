/*
 * Tells another program's window that an editor has closed, by posting a registered message to the
 * window handle stored in the profile. Each check that fails ends the attempt with false.
 */
#include "classic/analyzer/program/editor_closed.h"

#include <string>

#include "classic/common/engine_profile.h"
#include "platform/text/cp932.h"
#include "platform/win/messages.h"

namespace classic {

const char* EditorClosedMessageName(int which) {
  // Converted once and kept for the life of the program, so the returned pointers stay valid.
  static const std::string names[] = {platform::text::Utf8ToCp932("Tirun！ユーザ辞書の終了"),
                                      platform::text::Utf8ToCp932("Tirun！定型文辞書の終了"),
                                      platform::text::Utf8ToCp932("Tirun！専門用語辞書の終了")};
  return which >= 1 && which <= 3 ? names[which - 1].c_str() : "";
}

bool BroadcastEditorClosed(const EngineProfile& profile, int which) {
  const std::string name = EditorClosedMessageName(which);
  if (name.empty()) return false;
  // The default "-" marks a missing value, which is refused just as an empty one is.
  const std::string value = profile.Get("", "HWND", "-");
  if (value == "-" || value.empty()) return false;
  const long number = ProfileNumber(value);
  if (number <= 0) return false;
  const auto window = platform::win::HWND{static_cast<std::uint32_t>(number)};
  // Only a window that is there (of this user's session) hears of it.
  if (!platform::win::IsWindow(window)) return false;
  // Programs that register the same string get the same number; 0 means that registration failed.
  const platform::win::UINT message = platform::win::RegisterWindowMessage(name);
  return message != 0 && platform::win::PostMessage(window, message, 0, 0);
}

}  // namespace classic
