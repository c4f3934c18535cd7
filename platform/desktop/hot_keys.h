// System-wide hot keys: a key combination that reaches one window whichever program is in front.
#pragma once

#include "platform/desktop/desktop_codes.h"
#include "platform/win/messages.h"

namespace platform::desktop {

using platform::win::HWND;

enum class HotKeyStatus {
  kRegistered,
  kTaken,        // another registration (ours or another program's) holds the combination
  kBadKey,       // no such key on this keyboard, a modifier key, or unknown modifier flags
  kUnavailable,  // no desktop to register with (no display)
};

const char* HotKeyStatusText(HotKeyStatus status);

class HotKeys {
 public:
  virtual ~HotKeys() = default;
  // Registers `modifiers` (MOD_ALT, MOD_CONTROL, MOD_SHIFT, MOD_WIN) + `vk` for the window; when
  // pressed, WM_HOTKEY is posted to it (wParam = id, lParam = MakeHotKeyLParam(modifiers, vk)).
  // A second registration of one window and id replaces the first. The answer comes at once:
  // a combination held elsewhere is reported, never waited for.
  virtual HotKeyStatus Register(HWND window, int id, UINT modifiers, UINT vk) = 0;
  // False when the window has no registration of that id.
  virtual bool Unregister(HWND window, int id) = 0;
};

}  // namespace platform::desktop
