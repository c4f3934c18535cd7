// The state of a virtual desktop: what the test processes sharing it see of windows, clipboard,
// keys, hot keys, tray icons, autostart entries and speech. It lives in one file that every
// process reads and writes under a lock (virtual_desktop.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/desktop/speech.h"
#include "platform/desktop/window_list.h"
#include "platform/win/session_directory.h"

namespace platform::desktop {

using platform::win::ipc::ProcessKey;

// A window of the virtual desktop. A window with an owner process goes when that process ends;
// one without (made by a test's hand) stays until it is destroyed.
struct VirtualWindow {
  WindowId id = 0;
  uint32_t handle = 0;  // platform/win handle: injected keys are posted to it
  ProcessKey owner;
  uint32_t pid = 0;
  std::string title;
  WindowKind kind = WindowKind::kNormal;
  bool visible = true;
  bool enabled = true;
  bool topmost = false;
  bool iconic = false;
  bool maximized = false;
};

struct HotKeyRecord {
  uint32_t window = 0;  // 0: held by another program
  int32_t id = 0;
  uint32_t modifiers = 0;
  uint32_t vk = 0;
  ProcessKey owner;
};

struct KeyRecord {
  uint32_t vk = 0;
  bool down = false;
  WindowId target = 0;  // the foreground window when the key arrived
  bool hotKey = false;  // taken by a hot key, so the window did not get it
};

struct TrayRecord {
  uint32_t owner = 0;
  uint32_t id = 0;
  uint32_t callbackMessage = 0;
  std::string iconPath;
  std::string tip;
  ProcessKey process;
};

struct ListenerRecord {
  uint32_t window = 0;
  ProcessKey owner;
};

struct AutostartRecord {
  std::string name;
  std::vector<std::string> argv;
};

struct VirtualState {
  uint64_t nextWindowId = 1;
  std::vector<VirtualWindow> windows;  // the frontmost first; topmost windows before the others
  WindowId foreground = 0;

  std::vector<std::pair<std::string, std::string>> clipboard;  // MIME type, bytes
  uint64_t clipboardSequence = 0;
  std::vector<ListenerRecord> listeners;

  std::vector<HotKeyRecord> hotKeys;
  std::array<uint8_t, 256> keysDown{};
  std::vector<KeyRecord> keyLog;

  bool trayAvailable = true;
  std::vector<TrayRecord> tray;

  std::vector<AutostartRecord> autostart;

  int32_t speechStatus = kSpeechReady;  // what Initialize answers
  bool speechStarted = false;
  bool speaking = false;
  std::vector<std::string> spoken;  // UTF-8, in the order spoken
  SpeechSettings speechSettings;
};

// The key log keeps this many newest events.
inline constexpr size_t kMaxKeyLog = 4096;

std::string SerializeState(const VirtualState& state);
// False (and *state untouched) for bytes that are not a whole state: a damaged or foreign file.
bool ParseState(std::string_view bytes, VirtualState* state);

}  // namespace platform::desktop
