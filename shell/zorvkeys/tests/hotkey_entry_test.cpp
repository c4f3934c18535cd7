// The watcher's key texts, the settings check, the list merged from the profile and the
// component keys, what it saves, the registration of the keys and the log-in entry.
#include "shell/zorvkeys/hotkey_entry.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "platform/desktop/hot_keys.h"
#include "platform/desktop/run_value.h"
#include "platform/desktop/services.h"
#include "platform/desktop/virtual/virtual_desktop.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/profile.h"
#include "shell/applet/tests/child_processes.h"
#include "shell/components/component_info.h"
#include "shell/components/component_key.h"
#include "shell/zorvkeys/resident.h"

namespace shell::zorvkeys {
namespace {

using testing::RunProgram;

using platform::desktop::UINT;

TEST(KeyTexts, ModifiersInTheirOrderThenTheKey) {
  // The expected order is Ctrl, Shift, Alt, although Alt has the lowest bit. The function keys
  // count from 112, so 116 is F5 and 135 is F24; the keypad digits run from 96 to 105. An unknown
  // key leaves the separator after Ctrl, but without a modifier the text is the one for no key.
  struct Case {
    int mod, vk;
    const char* text;
  } cases[] = {
      {kModCtrl | kModShift, 116, "Ctrl + Shift + F5"},
      {0, 0, "なし"},
      {kModAlt | kModCtrl | kModShift, 'A', "Ctrl + Shift + Alt + A"},
      {kModAlt, '7', "Alt + 7"},
      {kModCtrl, 29, "Ctrl + 無変換"},
      {kModCtrl, 96, "Ctrl + Num 0"},
      {kModCtrl, 105, "Ctrl + Num 9"},
      {kModCtrl, 135, "Ctrl + F24"},
      {kModCtrl, 226, "Ctrl + \\"},
      {kModCtrl, 222, "Ctrl + ^"},
      {kModShift, 37, "Shift + Left"},
      {kModCtrl, 255, "Ctrl + "},  // a key not in the table adds nothing
      {0, 255, "なし"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyText(c.mod, c.vk), c.text) << c.vk;
}

// The list holds Ctrl + A, Ctrl + B and an entry without a key. Each case gives the entry being
// edited, what its dialog opened with and what the user left there.
TEST(Settings, AnEmptyOrTakenCombinationIsRefusedAndNoChangeCancels) {
  HotkeyList list;
  for (int vk : {'A', 'B'}) {
    auto e = std::make_unique<HotkeyEntry>();
    e->modKey = kModCtrl;
    e->verKey = vk;
    list.push_back(std::move(e));
  }
  // Has the same zero combination as a cleared field, which must not count as a clash.
  list.push_back(std::make_unique<HotkeyEntry>());  // no key
  const HotkeyEntry& a = *list[0];
  const HotkeyEntry& none = *list[2];
  const KeySetting stored{true, kModCtrl, 'A', 0};
  struct Case {
    const HotkeyEntry* self;
    KeySetting stored, given;
    SettingsCheck check;
  } cases[] = {
      {&a, stored, stored, SettingsCheck::kUnchanged},
      {&a, stored, {true, kModCtrl, 'C', 0}, SettingsCheck::kAccept},
      {&a, stored, {true, kModCtrl, 'B', 0}, SettingsCheck::kTaken},
      {&a, stored, {true, 0, 0, 0}, SettingsCheck::kNoKey},
      {&a, stored, {false, kModCtrl, 'A', 0}, SettingsCheck::kAccept},  // switched off
      {&none, {}, {false, 0, 0, 0}, SettingsCheck::kUnchanged},         // two empty ones are no clash
      {&none, {}, {true, kModCtrl, 'A', 0}, SettingsCheck::kTaken},
      {&a, stored, {true, kModCtrl, 'A', 1}, SettingsCheck::kAccept},  // only the extended flag
  };
  // Switching off with the key kept is a change and so accepted, as is a difference in the
  // extended flag alone. An entry never clashes with itself: the first one may keep Ctrl + A,
  // while the keyless one is refused it.
  for (const Case& c : cases)
    EXPECT_EQ(CheckSettings(list, *c.self, c.stored, c.given), c.check) << c.given.verKey << c.given.on;
}

// Hot keys that remember what they were asked and refuse the combinations another holds.
class FakeHotKeys : public platform::desktop::HotKeys {
 public:
  // The modifier and key pairs that another program is supposed to hold; `ids` lists what was
  // registered through this object.
  std::vector<std::pair<int, UINT>> held;
  std::vector<int> ids;
  // A refusal leaves `ids` alone. An id registered twice would be listed twice, which is how the
  // test notices a needless second call.
  platform::desktop::HotKeyStatus Register(platform::win::HWND, int id, UINT mod, UINT vk) override {
    for (auto [m, v] : held)
      if (m == static_cast<int>(mod) && v == vk) return platform::desktop::HotKeyStatus::kTaken;
    ids.push_back(id);
    return platform::desktop::HotKeyStatus::kRegistered;
  }
  // std::erase answers how many elements went, so an id that was not registered gives false.
  bool Unregister(platform::win::HWND, int id) override { return std::erase(ids, id) > 0; }
};

// Of three entries one is free to register, one meets a held combination and one is not wanted, so
// only 10001 may reach the desktop's list.
TEST(Registration, AHeldCombinationStaysWantedAndUnregistered) {
  FakeHotKeys keys;
  keys.held.push_back({kModCtrl, 'K'});
  HotkeyEntry free, held, unwanted;
  free.hotKeyId = 10001, free.modKey = kModCtrl, free.verKey = 'J', free.wanted = true;
  held.hotKeyId = 10002, held.modKey = kModCtrl, held.verKey = 'K', held.wanted = true;
  unwanted.hotKeyId = 10003, unwanted.modKey = kModCtrl, unwanted.verKey = 'L';
  for (HotkeyEntry* e : {&free, &held, &unwanted}) RegisterHotKey(keys, *e);
  EXPECT_TRUE(free.registered);
  EXPECT_FALSE(held.registered);
  // The refusal must not clear the wish, or the next save would lose it.
  EXPECT_TRUE(held.wanted);
  EXPECT_FALSE(unwanted.registered);
  EXPECT_EQ(keys.ids, (std::vector<int>{10001}));
  RegisterHotKey(keys, free);  // registered already: not again
  // Still one id: RegisterHotKey passes over an entry that is already registered.
  EXPECT_EQ(keys.ids.size(), 1u);
  UnregisterHotKey(keys, free);
  EXPECT_FALSE(free.registered);
  EXPECT_TRUE(keys.ids.empty());
}

// Fills the fields in their declared order and turns the text into code page 932, the encoding the
// entries keep it in.
ComponentInfo Info(std::string command, std::string text, int order, int option, int sniffer) {
  return {std::move(command), 0, platform::text::Utf8ToCp932(text), "", order, option, sniffer};
}

class HotkeyListing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)platform::registry::testing::kProgramHomeReady;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The virtual desktop's folder has to exist and be named in the environment before a test
    // opens a desktop service.
    const std::string desktop = platform::registry::testing::programTestHome() + "/desktop";
    std::filesystem::create_directories(desktop);
    setenv(platform::desktop::kVirtualDesktopVariable, desktop.c_str(), 1);
  }
  void SetUp() override {
    // The sample applet registers itself before each test, so that BuildHotkeyList finds its
    // server and its component entries.
    ASSERT_EQ(RunProgram({SAMPLE_APPLET, "/RegServer"}), 0);
    profile_.DeleteSection("");
  }
  // Writes the section of one saved entry. "Num" is left to the test, which has to set it to cover
  // the entries it saved.
  void Save(int i, const std::string& progId, const std::string& command, int order, int option, int mod,
            int vk, int reg) {
    const std::string s = std::string(kHotkeySection) + "\\" + std::to_string(i);
    profile_.WriteString(s, "ProgID", progId);
    profile_.WriteString(s, "Command", command);
    profile_.WriteString(s, "Text", platform::text::Utf8ToCp932("保存 " + command));
    profile_.WriteInt(s, "Order", order);
    // Saved as 0 on purpose: a 1 in the built list can then only come from the component key.
    profile_.WriteInt(s, "Sniffer", 0);
    profile_.WriteInt(s, "Option", option);
    profile_.WriteInt(s, "ModKey", mod);
    profile_.WriteInt(s, "VerKey", vk);
    profile_.WriteInt(s, "ExtKey", 0);
    profile_.WriteInt(s, "Register", reg);
  }
  platform::ui::Profile profile_{"zorvkeys-test"};
};

// The saved orders 50, 20 and 60 meet component orders 50, 10 and 5. With the gone server dropped,
// the list must come out as 5, 10, 50, whatever the saved positions were.
TEST_F(HotkeyListing, SavedEntriesKeepTheirKeysGoneServersAreDroppedAndNewEntriesMergeByOrder) {
  // Info0 of the sample: command "", order 50, sniffer 1. Info1 new, order 10. Info2 moved.
  ASSERT_TRUE(WriteComponentInfo(kMaker, "ZorvSample.Application", 1, Info("ej|", "新しい項目", 10, 0, 0)));
  ASSERT_TRUE(WriteComponentInfo(kMaker, "ZorvSample.Application", 2, Info("mv|", "動く項目", 5, 1, 0)));
  Save(0, "zorvsample.application", "", 50, 0, kModCtrl | kModShift, 'J', 1);  // ProgID in another case
  Save(1, "Gone.Application", "", 20, 0, kModCtrl, 'G', 1);
  Save(2, "ZorvSample.Application", "mv|", 60, 1, kModAlt, 'M', 0);
  // Counts the gone server's entry too, so that the last one is still read.
  profile_.WriteInt(kHotkeySection, "Num", 3);

  HotkeyList list;
  int nextId = kFirstHotKeyId;
  // Gone dropped, mv| moved from 60 to 5, ej| new.
  EXPECT_EQ(BuildHotkeyList(list, profile_, nextId), 3);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->command, "mv|");
  // The combination comes from the profile while the order comes from the component key, so a
  // moved entry keeps its hot key.
  EXPECT_EQ(list[0]->modKey, kModAlt);
  EXPECT_EQ(list[0]->order, 5);
  EXPECT_EQ(list[1]->command, "ej|");
  EXPECT_EQ(list[1]->verKey, 0);
  EXPECT_FALSE(list[1]->wanted);
  EXPECT_EQ(list[2]->command, "");
  EXPECT_EQ(list[2]->sniffer, 1);  // taken over from the component key
  EXPECT_TRUE(list[2]->wanted);
  // Ids follow the order of reading, not the place in the list: the surviving saved entries take
  // 10001 and 10002, then the new one takes 10003 although it stands in the middle.
  EXPECT_EQ(list[2]->hotKeyId, 10001);
  EXPECT_EQ(list[0]->hotKeyId, 10002);
  EXPECT_EQ(list[1]->hotKeyId, 10003);
  EXPECT_EQ(nextId, 10004);

  // Saved in list order; a wanted key that could not be registered is still wanted next time.
  list[1]->modKey = kModCtrl;
  list[1]->verKey = 'E';
  // Set by hand to the state a refused registration leaves behind: wanted, but not held.
  list[1]->wanted = true;
  list[1]->registered = false;
  SaveHotkeyList(list, profile_);
  EXPECT_EQ(profile_.GetInt(kHotkeySection, "Num", -1), 3);
  // Sections are numbered by list position, so the new entry now fills number 1, where the gone
  // server's entry was.
  EXPECT_EQ(profile_.GetString(std::string(kHotkeySection) + "\\1", "Command", "?"), "ej|");
  EXPECT_EQ(profile_.GetInt(std::string(kHotkeySection) + "\\1", "Register", -1), 1);
  EXPECT_EQ(profile_.GetInt(std::string(kHotkeySection) + "\\0", "Register", -1), 0);

  HotkeyList again;
  int id = kFirstHotKeyId;
  // The profile now agrees with the component keys, so a second build from it finds nothing to
  // change.
  EXPECT_EQ(BuildHotkeyList(again, profile_, id), 0);
  ASSERT_EQ(again.size(), 3u);
  EXPECT_TRUE(again[1]->wanted);
  EXPECT_EQ(again[1]->verKey, 'E');
}

TEST_F(HotkeyListing, NoSavedEntriesMeansNoChangesForTheFirstListing) {
  HotkeyList list;
  int nextId = kFirstHotKeyId;
  // The entry is new, yet an empty profile does not count as a change; isNew still marks it.
  EXPECT_EQ(BuildHotkeyList(list, profile_, nextId), 0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(platform::text::Cp932ToUtf8(list[0]->text), "見本アプレット");
  EXPECT_TRUE(list[0]->isNew);
}

TEST_F(HotkeyListing, TheLogInEntryIsWrittenOnceAndRemoved) {
  auto autostart = platform::desktop::OpenAutostart();
  platform::desktop::RunValue run(*autostart);
  // Clears what an earlier run may have left, or the first answer below would be true.
  run.Remove(kResidentName);
  // The answer is the state before the call, so the first write gives false and the repeated one
  // true.
  EXPECT_FALSE(SetResidentEntry(run, true, "/opt/quorel/bin/zorvkeys"));
  EXPECT_TRUE(ResidentEntryExists(run));
  EXPECT_TRUE(SetResidentEntry(run, true, "/opt/quorel/bin/zorvkeys"));  // unchanged
  auto desktop = platform::desktop::VirtualDesktop::FromEnvironment();
  ASSERT_TRUE(desktop);
  bool found = false;
  // Looks the entry up on the virtual desktop itself, so the check does not rest on RunValue
  // alone.
  for (const auto& e : desktop->AutostartEntries()) found = found || e.name == kResidentName;
  EXPECT_TRUE(found);
  EXPECT_TRUE(SetResidentEntry(run, false, "/opt/quorel/bin/zorvkeys"));
  EXPECT_FALSE(ResidentEntryExists(run));
  EXPECT_FALSE(SetResidentEntry(run, false, "/opt/quorel/bin/zorvkeys"));
}

}  // namespace
}  // namespace shell::zorvkeys
