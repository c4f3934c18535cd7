/*
 * Carries out the clipboard, hot-key, keyboard, window, tray, autostart and speech services on the
 * state that processes share through VirtualDesktop. Calls reach that state through a lambda given
 * to Update or Look; answers come back in captured locals or as Update's own result, and a local
 * keeps its starting value when the lambda does not run. Records made for a window carry this
 * process's key, which lets Update drop them once the process has ended. Keys build on each other,
 * since Send matches hot keys against the modifiers that earlier events left down, and Speak needs
 * a successful Initialize before it.
 */
#include "platform/desktop/virtual/virtual_services.h"

#include <unistd.h>

#include "platform/text/cp932.h"

namespace platform::desktop {
namespace {

namespace win = platform::win;
namespace ipc = platform::win::ipc;

uint32_t Raw(HWND h) { return static_cast<uint32_t>(h); }

// The either-side code is looked up as well because Send marks exactly the code it was given:
// VK_SHIFT sent by itself sets neither VK_LSHIFT nor VK_RSHIFT.
bool HeldEither(const std::array<uint8_t, 256>& keys, UINT either, UINT left, UINT right) {
  return keys[either] || keys[left] || keys[right];
}

}  // namespace

// With VK_LCONTROL and VK_RSHIFT down the result is MOD_CONTROL | MOD_SHIFT. The Windows key has
// no either-side code, so its two sides are tested directly.
UINT HeldModifiers(const std::array<uint8_t, 256>& keys) {
  UINT modifiers = 0;
  if (HeldEither(keys, VK_MENU, VK_LMENU, VK_RMENU)) modifiers |= MOD_ALT;
  if (HeldEither(keys, VK_CONTROL, VK_LCONTROL, VK_RCONTROL)) modifiers |= MOD_CONTROL;
  if (HeldEither(keys, VK_SHIFT, VK_LSHIFT, VK_RSHIFT)) modifiers |= MOD_SHIFT;
  if (keys[VK_LWIN] || keys[VK_RWIN]) modifiers |= MOD_WIN;
  return modifiers;
}

bool IsKeyHeld(const std::array<uint8_t, 256>& keys, UINT vk) {
  // The key table has 256 entries, so a larger code must be turned away before it is used as an
  // index.
  if (vk >= 256) return false;
  switch (vk) {
    case VK_SHIFT:
      return HeldEither(keys, VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    case VK_CONTROL:
      return HeldEither(keys, VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    case VK_MENU:
      return HeldEither(keys, VK_MENU, VK_LMENU, VK_RMENU);
    default:
      return keys[vk] != 0;
  }
}

// ---- Clipboard

bool VirtualClipboard::WriteMime(const MimeData& data) { return desktop_->CopyFromOtherProgram(data); }

std::optional<std::string> VirtualClipboard::ReadMime(const std::string& type) {
  return desktop_->PasteInOtherProgram(type);
}

std::vector<std::string> VirtualClipboard::MimeTypes() {
  std::vector<std::string> types;
  desktop_->Look([&](const VirtualState& s) {
    for (const auto& entry : s.clipboard) types.push_back(entry.first);
  });
  return types;
}

// Adding a window twice leaves one record and still returns true, so one RemoveListener undoes any
// number of adds.
bool VirtualClipboard::AddListener(HWND window) {
  if (!win::IsWindow(window)) return false;
  return desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    for (const ListenerRecord& l : s.listeners) {
      if (l.window == Raw(window)) return;
    }
    s.listeners.push_back({Raw(window), ipc::SelfKey()});
  });
}

bool VirtualClipboard::RemoveListener(HWND window) {
  bool found = false;
  desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    found = std::erase_if(s.listeners, [&](const ListenerRecord& l) { return l.window == Raw(window); }) > 0;
  });
  return found;
}

// ---- Hot keys

VirtualHotKeys::~VirtualHotKeys() {
  // Unregister erases from mine_, which would invalidate the iteration, so the loop runs over a
  // copy.
  auto mine = mine_;
  for (const auto& [window, id] : mine) Unregister(window, id);
}

HotKeyStatus VirtualHotKeys::Register(HWND window, int id, UINT modifiers, UINT vk) {
  // Bits outside kAllModifiers, key codes outside 1 to 254 and modifier keys as the main key are
  // refused before the state is touched. Send never matches a modifier key, so such a hot key
  // could not fire.
  if ((modifiers & ~kAllModifiers) != 0 || vk == 0 || vk > 254 || IsModifierKey(vk))
    return HotKeyStatus::kBadKey;
  if (!win::IsWindow(window)) return HotKeyStatus::kBadKey;
  HotKeyStatus status = HotKeyStatus::kUnavailable;
  bool ok = desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    // The window's earlier hot key with this id goes first, so registering the same combination
    // again does not clash with itself. It stays gone even if the new combination turns out to be
    // taken.
    std::erase_if(s.hotKeys, [&](const HotKeyRecord& h) { return h.window == Raw(window) && h.id == id; });
    for (const HotKeyRecord& h : s.hotKeys) {
      if (h.modifiers == modifiers && h.vk == vk) {
        status = HotKeyStatus::kTaken;
        return;
      }
    }
    s.hotKeys.push_back({Raw(window), id, modifiers, vk, ipc::SelfKey()});
    status = HotKeyStatus::kRegistered;
  });
  if (!ok) return HotKeyStatus::kUnavailable;
  // The pair is dropped whatever the status, because its old record has already left the state; it
  // is added back only for a new registration. That keeps it in mine_ at most once. When Update
  // fails, the return above leaves mine_ as it was, like the state.
  std::erase(mine_, std::make_pair(window, id));
  if (status == HotKeyStatus::kRegistered) mine_.emplace_back(window, id);
  return status;
}

// Returns whether a record was removed; the pair leaves mine_ in either case.
bool VirtualHotKeys::Unregister(HWND window, int id) {
  bool found = false;
  desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    found = std::erase_if(s.hotKeys,
                          [&](const HotKeyRecord& h) { return h.window == Raw(window) && h.id == id; }) > 0;
  });
  std::erase(mine_, std::make_pair(window, id));
  return found;
}

// ---- Keyboard

bool VirtualKeyboard::Send(const std::vector<KeyEvent>& events) {
  bool sent = true;
  // The whole batch runs in one Update, so no other process can slip keys between its events. With
  // a hot key on MOD_CONTROL and 'C', the events VK_CONTROL down, 'C' down work like this: the
  // first only marks the key and goes to the foreground window; the second finds MOD_CONTROL held,
  // matches and queues WM_HOTKEY.
  bool ok = desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>& posts) {
    for (const KeyEvent& e : events) {
      // A bad code ends the batch and makes the result false, but the events before it stay
      // logged, marked and queued.
      if (e.vk == 0 || e.vk > 254) {
        sent = false;
        return;
      }
      KeyRecord record{e.vk, e.down, s.foreground, false};
      // Only the press of a non-modifier key can fire a hot key, and the modifiers must be equal:
      // a hot key on MOD_CONTROL does not fire while Shift is held too.
      if (e.down && !IsModifierKey(e.vk)) {
        UINT modifiers = HeldModifiers(s.keysDown);
        for (const HotKeyRecord& h : s.hotKeys) {
          if (h.modifiers == modifiers && h.vk == e.vk) {
            record.hotKey = true;
            // A combination held by another program swallows the key, yet there is no window to
            // tell.
            if (h.window != 0) {
              posts.push_back({static_cast<HWND>(h.window), WM_HOTKEY, static_cast<win::WPARAM>(h.id),
                               MakeHotKeyLParam(modifiers, e.vk)});
            }
            break;
          }
        }
      }
      // Marked before the window's message is built, so that its lParam includes this event:
      // pressing VK_LSHIFT carries MOD_SHIFT, and releasing it no longer does, unless another
      // Shift key is down.
      s.keysDown[e.vk] = e.down ? 1 : 0;
      if (!record.hotKey) {
        // With no foreground window, or one without a handle, nothing is posted, but the key is
        // still logged below.
        if (const VirtualWindow* target = FindWindow(s, s.foreground); target && target->handle != 0) {
          posts.push_back({static_cast<HWND>(target->handle), e.down ? WM_KEYDOWN : WM_KEYUP, e.vk,
                           static_cast<win::LPARAM>(HeldModifiers(s.keysDown))});
        }
      }
      s.keyLog.push_back(record);
    }
  });
  return ok && sent;
}

bool VirtualKeyboard::IsDown(UINT vk) {
  bool down = false;
  desktop_->Look([&](const VirtualState& s) { down = IsKeyHeld(s.keysDown, vk); });
  return down;
}

// ---- Windows

std::vector<WindowInfo> VirtualWindowList::TopLevel() {
  std::vector<WindowInfo> list;
  desktop_->Look([&](const VirtualState& s) {
    for (const VirtualWindow& w : s.windows) {
      WindowInfo info;
      info.id = w.id;
      info.handle = static_cast<HWND>(w.handle);
      info.pid = w.pid;
      info.title = w.title;
      info.kind = w.kind;
      // The state keeps visible and iconic apart, while WindowInfo counts a minimised window as
      // not visible.
      info.visible = w.visible && !w.iconic;
      info.enabled = w.enabled;
      info.topmost = w.topmost;
      info.iconic = w.iconic;
      info.maximized = w.maximized;
      list.push_back(std::move(info));
    }
  });
  return list;
}

WindowId VirtualWindowList::Foreground() {
  WindowId foreground = 0;
  desktop_->Look([&](const VirtualState& s) { foreground = s.foreground; });
  return foreground;
}

bool VirtualWindowList::BringToFront(WindowId window) {
  bool done = false;
  desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    VirtualWindow* w = FindWindow(s, window);
    // A hidden window is refused, but a minimised one is not, as its visible flag is separate; it
    // is restored here.
    if (!w || !w->visible) return;
    w->iconic = false;
    // RaiseWindow reorders the list that w points into, so w must not be used after this call.
    RaiseWindow(s, window);
    s.foreground = window;
    done = true;
  });
  return done;
}

bool VirtualWindowList::IsWindow(WindowId window) {
  bool found = false;
  // Update is used although nothing is changed here: it first drops the windows of ended
  // processes, and FindWindow needs a state it may modify.
  desktop_->Update(
      [&](VirtualState& s, std::vector<VirtualPost>&) { found = FindWindow(s, window) != nullptr; });
  return found;
}

WindowId VirtualWindowList::AnnounceOwnWindow(uint64_t, HWND handle, std::string_view title) {
  WindowId made = 0;
  desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    VirtualWindow w;
    // Ids count up from 1, which leaves 0 free to mean failure.
    w.id = made = s.nextWindowId++;
    w.handle = Raw(handle);
    w.owner = ipc::SelfKey();
    w.pid = static_cast<uint32_t>(::getpid());
    w.title = std::string(title);
    // The window enters at the very front and RaiseWindow then settles it within its band: with
    // topmost A and normal B, the new window N gives N, A, B and then A, N, B.
    s.windows.insert(s.windows.begin(), std::move(w));
    RaiseWindow(s, made);
    s.foreground = made;
  });
  return made;
}

void VirtualWindowList::WithdrawOwnWindow(WindowId window) {
  desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    // The owner check keeps a process from withdrawing another's window, even with a valid id.
    std::erase_if(s.windows,
                  [&](const VirtualWindow& w) { return w.id == window && w.owner == ipc::SelfKey(); });
    // If the foreground window is gone, no other window is activated in its place.
    if (!FindWindow(s, s.foreground)) s.foreground = 0;
  });
}

// ---- Tray

bool VirtualTray::Available() {
  bool available = false;
  desktop_->Look([&](const VirtualState& s) { available = s.trayAvailable; });
  return available;
}

bool VirtualTray::Add(const TrayIcon& icon) {
  if (!win::IsWindow(icon.owner)) return false;
  bool added = false;
  desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    if (!s.trayAvailable) return;
    // Adding an icon with the same owner and id replaces the old one, so Add also serves to change
    // its picture, tip or message.
    std::erase_if(s.tray, [&](const TrayRecord& t) { return t.owner == Raw(icon.owner) && t.id == icon.id; });
    s.tray.push_back({Raw(icon.owner), icon.id, icon.callbackMessage, icon.iconPath, TrimTrayTip(icon.tip),
                      ipc::SelfKey()});
    added = true;
  });
  return added;
}

bool VirtualTray::Remove(HWND owner, UINT id) {
  bool found = false;
  desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    found =
        std::erase_if(s.tray, [&](const TrayRecord& t) { return t.owner == Raw(owner) && t.id == id; }) > 0;
  });
  return found;
}

// ---- Autostart

bool VirtualAutostart::Exists(std::string_view name) {
  bool found = false;
  desktop_->Look([&](const VirtualState& s) {
    for (const AutostartRecord& a : s.autostart) found = found || a.name == name;
  });
  return found;
}

bool VirtualAutostart::Write(std::string_view name, const std::vector<std::string>& argv) {
  // The program must be an absolute path. The emptiness tests come first because argv[0] may not
  // be read from an empty list.
  if (!IsAutostartName(name) || argv.empty() || argv[0].empty() || argv[0][0] != '/') return false;
  return desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    std::erase_if(s.autostart, [&](const AutostartRecord& a) { return a.name == name; });
    s.autostart.push_back({std::string(name), argv});
  });
}

// Returns true even when no entry has this name; false means a bad name or a failed Update.
bool VirtualAutostart::Remove(std::string_view name) {
  if (!IsAutostartName(name)) return false;
  return desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    std::erase_if(s.autostart, [&](const AutostartRecord& a) { return a.name == name; });
  });
}

// ---- Speech

int VirtualSpeech::Initialize() {
  int status = 0;
  desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    status = s.speechStatus;
    // Any status other than kSpeechReady also undoes an earlier start, so Speak refuses until a
    // later Initialize succeeds.
    s.speechStarted = status == kSpeechReady;
  });
  return status;
}

bool VirtualSpeech::Speak(std::u16string_view text) {
  bool spoken = false;
  desktop_->Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    if (!s.speechStarted) return;
    s.spoken.push_back(platform::text::Utf16ToUtf8(text));
    s.speaking = true;
    spoken = true;
  });
  return spoken;
}

bool VirtualSpeech::IsSpeaking() {
  bool speaking = false;
  desktop_->Look([&](const VirtualState& s) { speaking = s.speaking; });
  return speaking;
}

// Ends the current speech only: speech stays started and the spoken texts stay recorded, whereas
// Terminate also requires a new Initialize.
bool VirtualSpeech::Stop() {
  return desktop_->Update([](VirtualState& s, std::vector<VirtualPost>&) { s.speaking = false; });
}

bool VirtualSpeech::Terminate() {
  return desktop_->Update([](VirtualState& s, std::vector<VirtualPost>&) {
    s.speaking = false;
    s.speechStarted = false;
  });
}

SpeechSettings VirtualSpeech::Settings() {
  SpeechSettings settings;
  desktop_->Look([&](const VirtualState& s) { settings = s.speechSettings; });
  return settings;
}

bool VirtualSpeech::SetSettings(const SpeechSettings& settings) {
  // Clamped before it is stored, so Settings reads back the values in force, not those asked for.
  return desktop_->Update(
      [&](VirtualState& s, std::vector<VirtualPost>&) { s.speechSettings = ClampSpeechSettings(settings); });
}

}  // namespace platform::desktop
