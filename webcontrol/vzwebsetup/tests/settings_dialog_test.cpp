// The settings: loaded with their registry types checked, compared, saved; the dialog's controls
// follow the switches and "OK" follows the changes.
#include "webcontrol/vzwebsetup/settings_dialog.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/desktop/autostart.h"
#include "platform/registry/reg_api.h"
#include "platform/ui/help.h"
#include "platform/ui/message_boxes.h"

namespace websetup {
namespace {

namespace reg = platform::registry;
namespace ui = platform::ui;
namespace pref = webgate::pref;

// Read directly by Stored, so that the tests see the raw registry type and bytes and not what
// LoadStoredSettings makes of them. It has to match the key RARuzad2MainPrefFile writes to.
constexpr char kStoreKey[] = "Software\\Quorel\\vzwebgate\\Proxy Server Preferences";

// Removes the tree one level above kStoreKey. The result is ignored, so a store that does not
// exist yet is no failure.
void ClearStore() { reg::RegDeleteTree(reg::HKEY_CURRENT_USER, "Software\\Quorel\\vzwebgate"); }

// Creates the key when it is absent, so a query after ClearStore still has a key to work on. The
// caller closes the handle.
reg::HKEY StoreKey() {
  reg::HKEY key = nullptr;
  reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, kStoreKey, &key, nullptr);
  return key;
}

// A value as stored: its type and bytes.
std::pair<reg::DWORD, std::string> Stored(const char* name) {
  reg::HKEY key = StoreKey();
  reg::DWORD type = 0, size = 0;
  // The first query gets just the type and size, the second fills a buffer of that size. For a
  // missing value both stay 0 and the result is {0, ""}, which the cancel test relies on.
  reg::RegQueryValueEx(key, name, &type, nullptr, &size);
  std::string bytes(size, '\0');
  reg::RegQueryValueEx(key, name, &type, reinterpret_cast<reg::BYTE*>(bytes.data()), &size);
  reg::RegCloseKey(key);
  return {type, bytes};
}

// The four bytes in the machine's own order, as SetDWORD's value appears in the registry.
std::string Dword(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

TEST(StoredSettings, EachValueIsTakenOnlyWithItsRegistryType) {
  const ProxySettings defaults;
  // One of the two member pointers is null: isString picks `text` for strings and `number` for
  // integers, so one loop can check fields of both kinds.
  struct Case {
    const char* name;
    bool isString;
    int32_t ProxySettings::*number;
    std::string ProxySettings::*text;
  } cases[] = {{pref::kProxyBasedTranslationPort, false, &ProxySettings::port, nullptr},
               {pref::kGoThroughOuterProxy, false, &ProxySettings::useOuterProxy, nullptr},
               {pref::kOuterProxyName, true, nullptr, &ProxySettings::outerProxyName},
               {pref::kOuterProxyPort, false, &ProxySettings::outerProxyPort, nullptr},
               {pref::kOuterProxyExclude, true, nullptr, &ProxySettings::outerProxyExclude},
               {pref::kDefaultBrowser, false, &ProxySettings::defaultBrowser, nullptr},
               {pref::kInitialPageTranslation, false, &ProxySettings::initialPageTranslation, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearStore();
    webgate::RARuzad2MainPrefFile store;
    // The other type first: ignored.
    if (c.isString)
      store.SetDWORD(c.name, 1234);
    else
      store.SetString(c.name, "1234");
    ProxySettings s;
    LoadStoredSettings(store, s);
    // The whole struct is compared, so a value of the wrong type may not leak into another field
    // either.
    EXPECT_EQ(s, defaults);
    // The wrongly typed value is removed, so the second half starts from an empty store and tests
    // the right type alone.
    ClearStore();
    if (c.isString)
      store.SetString(c.name, "proxy.example.test");
    else
      store.SetDWORD(c.name, 0xFFFFFFF0u);
    // 0xFFFFFFF0 lies 16 below 2^32, so as a signed 32-bit number it reads -16. This shows that
    // the DWORD is taken as two's complement.
    LoadStoredSettings(store, s);
    if (c.isString)
      EXPECT_EQ(s.*(c.text), "proxy.example.test");
    else
      EXPECT_EQ(s.*(c.number), -16);
  }
}

// Checks the raw registry contents first and the round trip second, so an error made alike in
// saving and loading would still show up.
TEST(StoredSettings, SavingWritesEveryValueWithItsTypeOverValuesOfAnother) {
  ClearStore();
  webgate::RARuzad2MainPrefFile store;
  store.SetString(pref::kProxyBasedTranslationPort, "8080");  // of the wrong type: overwritten
  ProxySettings s;
  s.port = -1;
  s.useOuterProxy = 1;
  s.outerProxyName = "\x83\x76\x83\x8d\x83\x4c\x83\x56";  // "プロキシ" in code page 932
  s.outerProxyPort = 3128;
  s.outerProxyExclude = "";
  s.defaultBrowser = kNetscape;
  s.initialPageTranslation = kJapanese;
  SaveStoredSettings(store, s);
  EXPECT_EQ(Stored(pref::kProxyBasedTranslationPort), std::make_pair(reg::REG_DWORD, Dword(0xFFFFFFFF)));
  EXPECT_EQ(Stored(pref::kGoThroughOuterProxy), std::make_pair(reg::REG_DWORD, Dword(1)));
  // The terminating zero is part of the stored data: the eight bytes of the name become nine.
  EXPECT_EQ(Stored(pref::kOuterProxyName), std::make_pair(reg::REG_SZ, s.outerProxyName + '\0'));
  EXPECT_EQ(Stored(pref::kOuterProxyPort), std::make_pair(reg::REG_DWORD, Dword(3128)));
  // An empty string is still written, as a single zero byte, so that it replaces an older value.
  EXPECT_EQ(Stored(pref::kOuterProxyExclude), std::make_pair(reg::REG_SZ, std::string(1, '\0')));
  EXPECT_EQ(Stored(pref::kDefaultBrowser), std::make_pair(reg::REG_DWORD, Dword(0x4E4E)));
  EXPECT_EQ(Stored(pref::kInitialPageTranslation), std::make_pair(reg::REG_DWORD, Dword('J')));
  ProxySettings back;
  LoadStoredSettings(store, back);
  // Equality also shows that loading drops the terminating zero again. translationEnabled is not
  // stored, and it matches because both structs hold the default 0.
  EXPECT_EQ(back, s);
}

TEST(StoredSettings, ControlsFollowBothSwitches) {
  struct Case {
    int32_t enabled, outer;
    ControlStates states;
  } cases[] = {{0, 0, {false, false}}, {0, 1, {false, false}}, {1, 0, {true, false}}, {1, 1, {true, true}}};
  for (const Case& c : cases) {
    ProxySettings s;
    s.translationEnabled = c.enabled;
    s.useOuterProxy = c.outer;
    EXPECT_EQ(StatesOf(s), c.states) << c.enabled << c.outer;
  }
}

// Runs the program with one argument and waits for it. The result is its exit code, 127 when it
// could not be executed, or -1 when it did not exit normally.
int RunProgram(const char* program, const char* argument) {
  pid_t child = fork();
  if (child == 0) {
    execl(program, program, argument, static_cast<char*>(nullptr));
    // _exit and not exit: the child shares the test's copied state and must not run its exit
    // handlers or flush its buffered output a second time.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The run switch of these tests: an autostart folder of their own, the proxy class registered
// for a program that is not started (its Running reads 0).
class SettingsDialog : public ::testing::Test {
 protected:
  // Registration runs once for the suite and before COM is used. With the class registered,
  // CanSwitch() is true in the tests that leave it so.
  static void SetUpTestSuite() {
    ASSERT_EQ(RunProgram(VZWEBGATE_PROGRAM, "-RegServer"), 0);
    platform::com::CoInitializeEx(nullptr, platform::com::COINIT_MULTITHREADED);
  }
  // An empty store and no autostart entry make the dialog open on the defaults, whatever an
  // earlier test saved.
  void SetUp() override {
    ClearStore();
    autostart.Remove("vzwebgate");
  }
  void TearDown() override { autostart.Remove("vzwebgate"); }

  // Create loads the settings, so a test has to put its values into the store before calling this.
  std::unique_ptr<CProxySettingsDlg> Open() {
    auto dialog = std::make_unique<CProxySettingsDlg>(control);
    EXPECT_TRUE(dialog->Create());
    return dialog;
  }
  static bool Enabled(CProxySettingsDlg& d, int id) { return d.Control(id)->isEnabled(); }
  static QCheckBox* Check(CProxySettingsDlg& d, int id) { return d.ControlAs<QCheckBox>(id); }
  static QRadioButton* Radio(CProxySettingsDlg& d, int id) { return d.ControlAs<QRadioButton>(id); }
  static QLineEdit* Edit(CProxySettingsDlg& d, int id) { return d.ControlAs<QLineEdit>(id); }

  // Declared before `control`, which is constructed from it; members are destroyed in reverse, so
  // the folder also outlives its user.
  platform::desktop::XdgAutostart autostart;
  ProxyServerControl control{autostart};
};

TEST_F(SettingsDialog, OpensOnTheDefaultsWithOkDisabledAndTheProxyBlocksGreyed) {
  auto d = Open();
  EXPECT_EQ(d->windowTitle(), QString::fromUtf8(kDialogTitle));
  EXPECT_TRUE(d->CanSwitch());
  EXPECT_FALSE(Check(*d, IDC_ENABLE)->isChecked());
  EXPECT_EQ(Edit(*d, IDC_PORT)->text(), "8080");
  EXPECT_EQ(Edit(*d, IDC_OUTER_PORT)->text(), "8080");
  EXPECT_TRUE(Radio(*d, IDC_IE)->isChecked());
  EXPECT_TRUE(Radio(*d, IDC_NO_TRANSLATION)->isChecked());
  EXPECT_FALSE(Enabled(*d, ui::IDOK));
  // The ids 1001 to 1009 cover the port, the remote proxy switch, its fields and their labels;
  // 1010 to 1014 below are the radio buttons.
  for (int id = IDC_PORT; id <= IDC_PORT_LABEL; ++id) EXPECT_FALSE(Enabled(*d, id)) << id;
  for (int id = IDC_IE; id <= IDC_JAPANESE; ++id) EXPECT_TRUE(Enabled(*d, id)) << id;

  // Translation on: the port and the remote proxy switch; the remote proxy on: its fields.
  Check(*d, IDC_ENABLE)->click();
  EXPECT_TRUE(Enabled(*d, ui::IDOK));
  for (int id : {IDC_PORT, IDC_USE_OUTER, IDC_PORT_LABEL}) EXPECT_TRUE(Enabled(*d, id)) << id;
  for (int id = IDC_OUTER_NAME; id <= IDC_OUTER_PORT_LABEL; ++id) EXPECT_FALSE(Enabled(*d, id)) << id;
  Check(*d, IDC_USE_OUTER)->click();
  for (int id = IDC_OUTER_NAME; id <= IDC_OUTER_PORT_LABEL; ++id) EXPECT_TRUE(Enabled(*d, id)) << id;
  // Back to what was loaded: nothing to save.
  Check(*d, IDC_USE_OUTER)->click();
  Check(*d, IDC_ENABLE)->click();
  EXPECT_FALSE(Enabled(*d, ui::IDOK));
  // Translation is off again, so the port field is disabled here. setText works on it all the
  // same, which shows that "OK" follows the values and not the state of the fields.
  Edit(*d, IDC_PORT)->setText("8081");
  EXPECT_TRUE(Enabled(*d, ui::IDOK));
  Edit(*d, IDC_PORT)->setText("8080");
  EXPECT_FALSE(Enabled(*d, ui::IDOK));
}

TEST_F(SettingsDialog, AValueNoButtonStandsForShowsNoneUntilOneIsChosen) {
  webgate::RARuzad2MainPrefFile store;
  store.SetDWORD(pref::kInitialPageTranslation, 'X');
  store.SetDWORD(pref::kDefaultBrowser, webgate::CharacterCode("OP"));
  auto d = Open();
  for (int id = IDC_IE; id <= IDC_JAPANESE; ++id) EXPECT_FALSE(Radio(*d, id)->isChecked()) << id;
  // Showing no button is not a change: the loaded codes stay in Settings(), so there is nothing to
  // save yet.
  EXPECT_FALSE(Enabled(*d, ui::IDOK));
  Radio(*d, IDC_JAPANESE)->click();
  EXPECT_TRUE(Enabled(*d, ui::IDOK));
  EXPECT_EQ(d->Settings().initialPageTranslation, 'J');
  // Choosing a translation button makes Changed run over both groups, and the browser group, with
  // nothing checked, leaves its loaded code alone.
  EXPECT_EQ(d->Settings().defaultBrowser, webgate::CharacterCode("OP"));
}

TEST_F(SettingsDialog, OkSavesTheValuesTypedNegativeNumbersIncluded) {
  webgate::RARuzad2MainPrefFile store;
  store.SetString(pref::kOuterProxyName, "old.example.test");
  auto d = Open();
  EXPECT_EQ(Edit(*d, IDC_OUTER_NAME)->text(), "old.example.test");
  Edit(*d, IDC_PORT)->setText("-5");
  Edit(*d, IDC_OUTER_NAME)->setText(QStringLiteral("プロキシ.example.test"));
  Edit(*d, IDC_OUTER_EXCLUDE)->setText("example.test;localhost");
  Radio(*d, IDC_NETSCAPE)->click();
  Radio(*d, IDC_ENGLISH_AND_JAPANESE)->click();
  // A disabled button ignores the click, so this works because the edits above have enabled "OK".
  QTest::mouseClick(qobject_cast<QPushButton*>(d->Control(ui::IDOK)), Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
  ProxySettings saved;
  LoadStoredSettings(store, saved);
  EXPECT_EQ(saved.port, -5);
  // -5 is stored as 2^32 - 5, which is 0xFFFFFFFB.
  EXPECT_EQ(Stored(pref::kProxyBasedTranslationPort).second, Dword(0xFFFFFFFB));
  EXPECT_EQ(saved.outerProxyName, "\x83\x76\x83\x8d\x83\x4c\x83\x56.example.test");
  EXPECT_EQ(saved.outerProxyExclude, "example.test;localhost");
  EXPECT_EQ(saved.defaultBrowser, kNetscape);
  EXPECT_EQ(saved.initialPageTranslation, kEnglishAndJapanese);
  // The translation box was left unticked, so "OK" applied the switch as off and no autostart
  // entry appears.
  EXPECT_FALSE(control.RunEntryExists());
}

TEST_F(SettingsDialog, CancelWritesNothingAndHelpOpensTheTopics) {
  auto d = Open();
  Edit(*d, IDC_PORT)->setText("9000");
  ui::ScriptedMessageBoxes boxes;  // no help page here: its message is scripted
  QTest::mouseClick(qobject_cast<QPushButton*>(d->Control(IDHELP_BUTTON)), Qt::LeftButton);
  ASSERT_FALSE(ui::HelpRequests().empty());
  // The directory depends on where the test program lies, so just the end of the path is compared.
  EXPECT_TRUE(ui::HelpRequests().back().file.endsWith("/VZWEBCTL.HLP"));
  EXPECT_EQ(ui::HelpRequests().back().command, ui::HELP_FINDER);
  QTest::mouseClick(qobject_cast<QPushButton*>(d->Control(ui::IDCANCEL)), Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
  // Type 0 is what Stored gives for a missing value. SetUp emptied the store, so a port written by
  // cancelling would show up as REG_DWORD.
  EXPECT_EQ(Stored(pref::kProxyBasedTranslationPort).first, 0u);
}

TEST_F(SettingsDialog, WithoutTheProxysClassTheSwitchIsNotOfferedAndChangesNothing) {
  // Registration is shared by the suite, so this test has to restore it at its end. The inner
  // block destroys the dialog before that.
  ASSERT_EQ(RunProgram(VZWEBGATE_PROGRAM, "-UnregServer"), 0);
  {
    auto d = Open();
    EXPECT_FALSE(d->CanSwitch());
    EXPECT_FALSE(Enabled(*d, IDC_ENABLE));
    // Called past the dialog, the switch itself refuses as well, and it does so without leaving an
    // autostart entry behind.
    EXPECT_EQ(control.Switch(true), platform::com::REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(autostart.Exists("vzwebgate"));
    platform::com::LONG running = 7;
    EXPECT_TRUE(platform::com::FAILED(ProxyServerControl::GetRunning(&running)));
  }
  ASSERT_EQ(RunProgram(VZWEBGATE_PROGRAM, "-RegServer"), 0);
}

}  // namespace
}  // namespace websetup
