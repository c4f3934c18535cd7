// The hot-key watcher's list: one entry for every launchable component entry, each with the key
// combination the user gave it, kept in the watcher's profile and merged with the component keys
// at every start; the key texts the list shows and the check of a new combination.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/messages.h"
#include "shell/components/component_server.h"

namespace platform::ui {
class Profile;
}
namespace platform::desktop {
class HotKeys;
}

namespace shell::zorvkeys {

inline constexpr char kHotkeySection[] = "ComponentHotkeyInfo";
inline constexpr int kFirstHotKeyId = 10001;

// Modifier bits of ModKey, as the desktop's hot keys take them.
inline constexpr int kModAlt = 1;
inline constexpr int kModCtrl = 2;
inline constexpr int kModShift = 4;

class HotkeyEntry : public ComponentServer {
 public:
  std::string text;     // code page 932
  std::string command;  // empty: the grabbed text is handed over
  int sniffer = 0;
  int option = 0;
  int modKey = 0;
  int verKey = 0;
  int extKey = 0;
  int hotKeyId = 0;
  platform::win::HWND window = platform::win::HWND_NULL;
  // The user wants the key (saved as "Register"), and whether the desktop holds it for us now.
  // A combination that could not be registered stays wanted, so the next start tries again.
  bool wanted = false;
  bool registered = false;
};

using HotkeyList = std::vector<std::unique_ptr<HotkeyEntry>>;

// Builds the list (which the caller emptied): the saved entries whose server is still there, in
// their saved order, then every Info entry of the component keys merged in by Order. Hot-key ids
// run from `nextId`, which is advanced. Answers the number of changes.
int BuildHotkeyList(HotkeyList& list, const platform::ui::Profile& profile, int& nextId);

// Writes every entry whose server was found, in list order, and "Num".
void SaveHotkeyList(const HotkeyList& list, platform::ui::Profile& profile);

// Registers a wanted key that is not registered yet (to `window`, by its hot-key id), and
// unregisters a registered one.
void RegisterHotKey(platform::desktop::HotKeys& keys, HotkeyEntry& entry);
void UnregisterHotKey(platform::desktop::HotKeys& keys, HotkeyEntry& entry);

// The entry of a pressed hot key's id (the last with that id), or null.
HotkeyEntry* FindByHotKeyId(const HotkeyList& list, int id);

// "Ctrl + Shift + F5", "Alt + A", ... ; "なし" for no key (UTF-8).
std::string KeyText(int modKey, int verKey);

// What the settings dialog's OK makes of the values given.
enum class SettingsCheck {
  kAccept,
  kUnchanged,  // ends as cancelled
  kNoKey,      // "ホットキーが設定されていません。"
  kTaken,      // "入力されたキーの組み合わせはすでに登録済みです。"
};
struct KeySetting {
  bool on = false;
  int modKey = 0, verKey = 0, extKey = 0;
  bool operator==(const KeySetting&) const = default;
};
// `stored` is what the dialog opened with; another entry of the list with the same non-empty
// combination makes it taken.
SettingsCheck CheckSettings(const HotkeyList& list, const HotkeyEntry& self, const KeySetting& stored,
                            const KeySetting& given);

}  // namespace shell::zorvkeys
