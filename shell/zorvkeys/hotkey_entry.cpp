/*
 * Keeps the hotkey list in step with the profile and the installed components. BuildHotkeyList
 * loads the saved entries, then merges in what the components offer, so that the user's keys
 * survive; SaveHotkeyList writes the result back as numbered sections. Registration is a separate
 * step: wanted holds the wish, registered the outcome. The hotKeyId given while building is used
 * to register a key and to find its entry again.
 */
#include "shell/zorvkeys/hotkey_entry.h"

#include "platform/desktop/hot_keys.h"
#include "platform/text/ascii.h"
#include "platform/ui/profile.h"
#include "shell/components/component_info.h"
#include "shell/components/component_key.h"
#include "shell/components/component_list.h"

namespace shell::zorvkeys {

namespace {

std::string SectionOf(int i) { return std::string(kHotkeySection) + "\\" + std::to_string(i); }

}  // namespace

// Returns the number of differences from the saved list: components no longer located, changed
// orders and newly offered commands.
int BuildHotkeyList(HotkeyList& list, const platform::ui::Profile& profile, int& nextId) {
  int changes = 0;
  const int saved = profile.GetInt(kHotkeySection, "Num", 0);
  for (int i = 0; i < saved; ++i) {
    const std::string section = SectionOf(i);
    const std::string progId = profile.GetString(section, "ProgID", "");
    // A gap ends the saved list: with Num 5 and no ProgID in section 2, only sections 0 and 1 are
    // loaded.
    if (progId.empty()) break;
    auto e = std::make_unique<HotkeyEntry>();
    if (!e->Locate(progId)) {
      ++changes;
      continue;
    }
    e->command = profile.GetString(section, "Command", "");
    e->text = profile.GetString(section, "Text", "");
    e->order = profile.GetInt(section, "Order", 0);
    e->sniffer = profile.GetInt(section, "Sniffer", 0);
    e->option = profile.GetInt(section, "Option", 0);
    e->modKey = profile.GetInt(section, "ModKey", 0);
    e->verKey = profile.GetInt(section, "VerKey", 0);
    e->extKey = profile.GetInt(section, "ExtKey", 0);
    e->wanted = profile.GetInt(section, "Register", 0) != 0;
    // The counter is the caller's and moves on only for entries that join the list.
    e->hotKeyId = nextId++;
    list.push_back(std::move(e));
  }

  // Taken before the merge, which fills the list.
  const bool wasEmpty = list.empty();
  for (const std::string& progId : ComponentProgIds(kMaker)) {
    // One component may offer several commands; n counts up until there is no further one.
    for (int n = 0;; ++n) {
      std::optional<ComponentInfo> info = ReadComponentInfo(kMaker, progId, n);
      if (!info) break;
      // The text is not compared: a matched entry keeps its saved text and keys, and takes only
      // order and sniffer from the component.
      auto same = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<HotkeyEntry>& e) {
        return platform::text::SameAsciiNoCase(e->progId, progId) && e->command == info->command &&
               e->option == info->option;
      });
      if (same != list.end()) {
        if ((*same)->order != info->order) {
          // Ownership is taken before the erase, which would destroy the entry and makes same
          // invalid.
          std::unique_ptr<HotkeyEntry> moved = std::move(*same);
          list.erase(same);
          moved->order = info->order;
          moved->sniffer = info->sniffer;
          InsertByOrder(list, std::move(moved));
          ++changes;
        } else {
          (*same)->sniffer = info->sniffer;
        }
        continue;
      }
      auto e = std::make_unique<HotkeyEntry>();
      if (!e->Locate(progId, true)) continue;
      e->text = info->text;
      e->command = info->command;
      e->order = info->order;
      e->sniffer = info->sniffer;
      e->option = info->option;
      e->hotKeyId = nextId++;
      InsertByOrder(list, std::move(e));
      // When no saved entry was kept, as with an empty profile, the offered commands are the
      // starting list and do not count as changes.
      if (!wasEmpty) ++changes;
    }
  }
  return changes;
}

void SaveHotkeyList(const HotkeyList& list, platform::ui::Profile& profile) {
  // Read before Num is overwritten, to know which old sections are left over.
  const int before = profile.GetInt(kHotkeySection, "Num", 0);
  int n = 0;
  for (const auto& e : list) {
    if (!e->found) continue;
    // n grows only for entries that are written, so the numbers have no gap, which BuildHotkeyList
    // would take for the end.
    const std::string section = SectionOf(n++);
    profile.WriteString(section, "ProgID", e->progId);
    profile.WriteString(section, "Command", e->command);
    profile.WriteString(section, "Text", e->text);
    profile.WriteInt(section, "Order", e->order);
    profile.WriteInt(section, "Sniffer", e->sniffer);
    profile.WriteInt(section, "Option", e->option);
    profile.WriteInt(section, "ModKey", e->modKey);
    profile.WriteInt(section, "VerKey", e->verKey);
    profile.WriteInt(section, "ExtKey", e->extKey);
    // A key still registered is saved as wanted even if wanted is clear.
    profile.WriteInt(section, "Register", e->wanted || e->registered ? 1 : 0);
  }
  // With 5 sections before and 3 now, sections 3 and 4 are deleted.
  for (int i = n; i < before; ++i) profile.DeleteSection(SectionOf(i));
  profile.WriteInt(kHotkeySection, "Num", n);
}

void RegisterHotKey(platform::desktop::HotKeys& keys, HotkeyEntry& entry) {
  // A repeated call does nothing. After a refused registration wanted stays set, so a later call
  // tries again.
  if (!entry.wanted || entry.registered) return;
  entry.registered =
      keys.Register(entry.window, entry.hotKeyId, static_cast<platform::desktop::UINT>(entry.modKey),
                    static_cast<platform::desktop::UINT>(entry.verKey)) ==
      platform::desktop::HotKeyStatus::kRegistered;
}

void UnregisterHotKey(platform::desktop::HotKeys& keys, HotkeyEntry& entry) {
  if (!entry.registered) return;
  // If Unregister fails, the entry still counts as registered and can be tried again.
  entry.registered = !keys.Unregister(entry.window, entry.hotKeyId);
}

// Null when no entry has the id; the last one wins if several do. The list keeps ownership.
HotkeyEntry* FindByHotKeyId(const HotkeyList& list, int id) {
  HotkeyEntry* found = nullptr;
  for (const auto& e : list)
    if (e->hotKeyId == id) found = e.get();
  return found;
}

std::string KeyText(int modKey, int verKey) {
  std::string text;
  if (modKey & kModCtrl) text += "Ctrl + ";
  if (modKey & kModShift) text += "Shift + ";
  if (modKey & kModAlt) text += "Alt + ";
  // The key codes of letters and digits equal their ASCII characters.
  if ((verKey >= 'A' && verKey <= 'Z') || (verKey >= '0' && verKey <= '9')) {
    text += static_cast<char>(verKey);
  } else if (verKey >= 96 && verKey <= 105) {
    // Keypad digits: 100 gives "Num 4".
    text += "Num " + std::to_string(verKey - 96);
  } else if (verKey >= 112 && verKey <= 135) {
    // Function keys F1 to F24: 116 gives "F5".
    text += "F" + std::to_string(verKey - 111);
  } else {
    static const struct {
      int vk;
      const char* name;
    } kNames[] = {
        {8, "Back Space"},    {9, "Tab"},           {12, "Clear"},        {13, "Return"},
        {16, "Shift"},        {17, "Ctrl"},         {18, "Alt"},          {19, "Pause"},
        {20, "Capital"},      {21, "Kana"},         {23, "Junja"},        {24, "Final"},
        {25, "Kanji"},        {27, "Esc"},          {28, "Convert"},      {29, "無変換"},
        {30, "Accept"},       {31, "Mode Change"},  {32, "Space"},        {33, "Prior"},
        {34, "Next"},         {35, "End"},          {36, "Home"},         {37, "Left"},
        {38, "Up"},           {39, "Right"},        {40, "Down"},         {41, "Select"},
        {42, "Print"},        {43, "Execute"},      {44, "Print Screen"}, {45, "Insert"},
        {46, "Delete"},       {47, "Help"},         {91, "Left Win"},     {92, "Right Win"},
        {93, "Apps"},         {106, "Num *"},       {107, "Num +"},       {108, "Num Separator"},
        {109, "Num -"},       {110, "Num Decimal"}, {111, "Num /"},       {144, "Num Lock"},
        {145, "Scroll Lock"}, {186, ":"},           {187, ";"},           {188, ","},
        {189, "-"},           {190, "."},           {191, "/"},           {192, "@"},
        {219, "["},           {220, "\\"},          {221, "]"},           {222, "^"},
        {226, "\\"},
    };
    for (const auto& k : kNames)
      if (k.vk == verKey) text += k.name;
  }
  // Empty when no modifier bit is set and the code has no name, as for 0 and 0.
  return text.empty() ? "なし" : text;
}

SettingsCheck CheckSettings(const HotkeyList& list, const HotkeyEntry& self, const KeySetting& stored,
                            const KeySetting& given) {
  // Only a setting that is switched on needs a key; one switched off may have none.
  if (given.on && given.modKey == 0 && given.verKey == 0) return SettingsCheck::kNoKey;
  // Entries without a key all hold 0 and 0, so that pair is no clash. Otherwise the other entries
  // count whether or not their keys are registered.
  if (given.modKey != 0 || given.verKey != 0)
    for (const auto& e : list)
      if (e.get() != &self && e->modKey == given.modKey && e->verKey == given.verKey)
        return SettingsCheck::kTaken;
  // Compared last, so a stored setting that clashes with another entry gives kTaken even when
  // unchanged.
  if (given == stored) return SettingsCheck::kUnchanged;
  return SettingsCheck::kAccept;
}

}  // namespace shell::zorvkeys
