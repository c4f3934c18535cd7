// The watcher's window on the virtual desktop: a hot key pressed there launches its entry in the
// sample applet's process, a combination another program holds shows "×" and stays wanted, the
// settings refuse a combination another entry has; and the program itself, created by COM, made
// resident and stopped through Running.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeView>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/desktop/run_value.h"
#include "platform/desktop/services.h"
#include "platform/desktop/virtual/virtual_desktop.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "shell/applet/tests/child_processes.h"
#include "shell/applet/tests/sample_applet.h"
#include "shell/components/component_info.h"
#include "shell/components/component_key.h"
#include "shell/contract/applet_classes.h"
#include "shell/contract/hot_key_controller_interface.h"
#include "shell/zorvkeys/resident.h"
#include "shell/zorvkeys/settings_dialog.h"
#include "shell/zorvkeys/watcher_dialog.h"

namespace shell::zorvkeys {
namespace {

using testing::Children;
using testing::RunProgram;

using namespace platform::com;
namespace ui = platform::ui;
namespace desktop = platform::desktop;

// Pumps this thread's Qt events between the checks, since the watcher under test lives here and a
// plain sleep would stop it. The condition is tried before the clock, so one that already holds
// succeeds at once.
bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Makes an applet object for each call and releases it on return, so polling does not hold the
// applet's process. A failed activation gives a text without a command, and the caller simply
// polls again.
std::string SampleState() {
  ComPtr<sample::ISampleApplet> applet;
  if (FAILED(CoCreateInstance(sample::CLSID_SampleApplet, nullptr, CLSCTX_LOCAL_SERVER,
                              sample::ISampleApplet::iid, applet.putVoid())))
    return "<none>";
  Bstr state;
  applet->get_State(state.Receive());
  return state.ToUtf8();
}

class WatcherWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)platform::registry::testing::kProgramHomeReady;
    const std::string folder = platform::registry::testing::programTestHome() + "/desktop";
    std::filesystem::create_directories(folder);
    // Has to be set before SetUp opens the services, so that they work on the virtual desktop and
    // not the real one.
    setenv(desktop::kVirtualDesktopVariable, folder.c_str(), 1);
    sample::RegisterSampleInterfaces();
    RegisterHotKeyControllerInterface();
  }
  void SetUp() override {
    // Paired with CoUninitialize in TearDown.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ASSERT_EQ(RunProgram({SAMPLE_APPLET, "/RegServer"}), 0);
    // Adds a second component entry with order 60 and option 2, behind the sample's own at 50, so
    // the tests expect two rows.
    ASSERT_TRUE(WriteComponentInfo(kMaker, "ZorvSample.Application", 1,
                                   {"ej|", 0, platform::text::Utf8ToCp932("見本の英日"), "", 60, 2, 0}));
    profile_.DeleteSection("");
    clipboard_ = desktop::OpenClipboard();
    hotKeys_ = desktop::OpenHotKeys();
    keyboard_ = desktop::OpenKeyboard();
    tray_ = desktop::OpenTray();
    autostart_ = desktop::OpenAutostart();
    run_ = std::make_unique<desktop::RunValue>(*autostart_);
  }
  // Gives child processes five seconds to end by themselves and then kills the rest, so that none
  // runs on into the next test.
  void TearDown() override {
    QElapsedTimer t;
    t.start();
    while (!Children().empty() && t.elapsed() < 5000)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (pid_t pid : Children()) kill(pid, SIGKILL);
    CoUninitialize();
  }
  // Saves one wanted entry. Because "Num" becomes i + 1, a test has to save its entries in
  // ascending order from 0.
  void SaveKey(int i, const std::string& command, int option, int mod, int vk) {
    const std::string s = std::string(kHotkeySection) + "\\" + std::to_string(i);
    profile_.WriteString(s, "ProgID", "ZorvSample.Application");
    profile_.WriteString(s, "Command", command);
    profile_.WriteString(s, "Text", "x");
    // The same orders as the component keys have, so that merging moves nothing.
    profile_.WriteInt(s, "Order", command.empty() ? 50 : 60);
    profile_.WriteInt(s, "Option", option);
    profile_.WriteInt(s, "ModKey", mod);
    profile_.WriteInt(s, "VerKey", vk);
    profile_.WriteInt(s, "Register", 1);
    profile_.WriteInt(kHotkeySection, "Num", i + 1);
  }
  // Borrows the fixture's services, which outlive a watcher held in the test body. The grabber is
  // null, so these tests run without one.
  std::unique_ptr<WatcherDialog> Watcher() {
    WatcherServices s{&profile_,  clipboard_.get(),          hotKeys_.get(), keyboard_.get(), tray_.get(),
                      run_.get(), "/opt/quorel/bin/zorvkeys"};
    return std::make_unique<WatcherDialog>(s, ComPtr<IZorvSSniffer>());
  }
  // Column 0 is the entry's text, 1 the mark for a held key and 2 the combination.
  QString Cell(WatcherDialog& w, int row, int column) {
    return w.List()->model()->index(row, column).data().toString();
  }

  ui::Profile profile_{"zorvkeys-window-test"};
  std::unique_ptr<desktop::Clipboard> clipboard_;
  std::unique_ptr<desktop::HotKeys> hotKeys_;
  std::unique_ptr<desktop::Keyboard> keyboard_;
  std::unique_ptr<desktop::Tray> tray_;
  std::unique_ptr<desktop::Autostart> autostart_;
  std::unique_ptr<desktop::RunValue> run_;
};

TEST_F(WatcherWindow, APressedHotKeyLaunchesItsEntryAndAHeldOneShowsACross) {
  auto folder = desktop::VirtualDesktop::FromEnvironment();
  ASSERT_TRUE(folder);
  // Held before Start, because that is where the watcher registers its keys and has to meet the
  // refusal.
  ASSERT_TRUE(folder->HoldHotKey(desktop::MOD_CONTROL, 'K'));  // another program's
  SaveKey(0, "", 0, kModCtrl, 'K');
  SaveKey(1, "ej|", 2, kModCtrl | kModShift, 'J');
  // Stands in for the real message boxes and records them, so that none waits for a user.
  ui::ScriptedMessageBoxes boxes;
  auto w = Watcher();
  ASSERT_TRUE(w->Start());
  w->ShowWatcher();
  ASSERT_EQ(w->List()->model()->rowCount(), 2);
  EXPECT_EQ(Cell(*w, 0, 1), QStringLiteral("×"));
  // A refused combination is still listed; only the mark tells the difference.
  EXPECT_EQ(Cell(*w, 0, 2), QStringLiteral("Ctrl + K"));
  // The saved text wins over the component key's for an entry that was already in the profile.
  EXPECT_EQ(Cell(*w, 1, 0), QStringLiteral("x"));
  EXPECT_EQ(Cell(*w, 1, 1), QStringLiteral("○"));
  EXPECT_EQ(Cell(*w, 1, 2), QStringLiteral("Ctrl + Shift + J"));

  // The user presses Ctrl+Shift+J in another program.
  ASSERT_TRUE(keyboard_->Send({{desktop::VK_CONTROL, true},
                               {desktop::VK_SHIFT, true},
                               {'J', true},
                               {'J', false},
                               {desktop::VK_SHIFT, false},
                               {desktop::VK_CONTROL, false}}));
  // Kept outside the lambda so that a timeout prints the last state seen.
  std::string state;
  EXPECT_TRUE(WaitFor([&] {
    state = SampleState();
    return state.find("command=PanelCommand") != std::string::npos;
  })) << state;
  // Waiting only for the command's name lets wrong arguments fail here with the state printed. The
  // 2 is the entry's option and "ej|" its command.
  EXPECT_NE(state.find("command=PanelCommand 2 ej|"), std::string::npos) << state;
  EXPECT_TRUE(boxes.Boxes().empty());

  // Closed with the resident box clear: saved, and the watcher ends.
  w->ResidentBox()->setChecked(false);
  w->ControlAs<QPushButton>(ui::IDCANCEL)->click();
  // The exit is not finished when click() returns, so the events are pumped until the list has
  // been emptied.
  EXPECT_TRUE(WaitFor([&] { return w->Entries().empty(); }, 5000));
  const std::string held = std::string(kHotkeySection) + "\\0";
  EXPECT_EQ(profile_.GetInt(held, "Register", -1), 1);  // still wanted
}

TEST_F(WatcherWindow, TheSettingsRefuseACombinationAnotherEntryHas) {
  // Only the first entry is saved; the second reaches the list from the component keys alone,
  // without a key.
  SaveKey(0, "", 0, kModCtrl, 'A');
  ui::ScriptedMessageBoxes boxes;
  auto w = Watcher();
  ASSERT_TRUE(w->Start());
  ASSERT_EQ(w->Entries().size(), 2u);
  const HotkeyEntry& second = *w->Entries()[1];
  EXPECT_EQ(second.command, "ej|");
  // The dialog gets the watcher's own list and an entry inside it, so the check can tell that
  // entry from the others.
  SettingsDialog dialog(w->Entries(), second);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("「見本の英日」の設定"));
  // A new entry is neither wanted nor registered, so its box opens clear.
  EXPECT_FALSE(dialog.OnBox()->isChecked());
  dialog.OnBox()->setChecked(true);
  auto* ok = dialog.ControlAs<QPushButton>(ui::IDOK);
  ASSERT_NE(ok, nullptr);
  ok->click();  // on, but no key
  dialog.KeyField()->SetKey(kModCtrl, 'A', 0);
  ok->click();  // the first entry's
  // One box for each refusal: first for the missing key, then for the first entry's Ctrl + A.
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, QStringLiteral("ホットキーが設定されていません。"));
  EXPECT_EQ(boxes.Boxes()[1].text, QStringLiteral("入力されたキーの組み合わせはすでに登録済みです。"));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.KeyField()->text(), QStringLiteral("なし"));  // the stored key put back
  dialog.KeyField()->SetKey(kModCtrl | kModAlt, 'E', 0);
  ok->click();
  EXPECT_FALSE(dialog.isVisible());
  // The result carries the switch as well as the keys, since the box was set by the test.
  EXPECT_EQ(dialog.Result(), (KeySetting{true, kModCtrl | kModAlt, 'E', 0}));
}

// Sends key events straight to the field, which needs neither a window nor the focus for them.
TEST_F(WatcherWindow, TheKeyFieldPutsCtrlAltBeforeAKeyTypedAlone) {
  HotKeyEdit edit;
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QApplication::sendEvent(&edit, &f5);
  EXPECT_EQ(edit.ModKey(), kModCtrl | kModAlt);
  // F5 is the fifth key of the run that starts at 112: 112 + 4 = 116.
  EXPECT_EQ(edit.VerKey(), 116);
  EXPECT_EQ(edit.text(), QStringLiteral("Ctrl + Alt + F5"));
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::ShiftModifier);
  QApplication::sendEvent(&edit, &up);
  // A modifier that was typed is kept as it is; Ctrl and Alt fill in only when there is none.
  EXPECT_EQ(edit.ModKey(), kModShift);
  EXPECT_EQ(edit.VerKey(), 38);
  EXPECT_EQ(edit.ExtKey(), 1);
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(&edit, &back);
  EXPECT_EQ(edit.text(), QStringLiteral("なし"));
}

TEST_F(WatcherWindow, RunningMakesTheProgramResidentAndStopsIt) {
  // Registers the program's class first, so that COM can find and start it.
  ASSERT_EQ(RunProgram({ZORVKEYS, "/RegServer"}), 0);
  // Removes a leftover entry, so that the first Running(1) must answer 0.
  run_->Remove(kResidentName);
  {
    // The inner scope releases the controller before the wait at the end; a client still holding
    // it would keep the program alive.
    ComPtr<IZorvHkController> watcher;
    ASSERT_EQ(CoCreateInstance(kZorvkeysClass.clsid, nullptr, CLSCTX_LOCAL_SERVER, IZorvHkController::iid,
                               watcher.putVoid()),
              S_OK);
    // Neither of the two valid answers, so an output left unwritten would show.
    LONG previous = -1;
    ASSERT_EQ(watcher->Running(1, &previous), S_OK);
    EXPECT_EQ(previous, 0);
    EXPECT_TRUE(ResidentEntryExists(*run_));
    ASSERT_EQ(watcher->Running(1, &previous), S_OK);
    // Asking again changes nothing and reports that the entry was already there.
    EXPECT_EQ(previous, 1);
    ASSERT_EQ(watcher->Running(0, &previous), S_OK);
    EXPECT_EQ(previous, 1);
    EXPECT_FALSE(ResidentEntryExists(*run_));
    ASSERT_EQ(watcher->Running(0, &previous), S_OK);  // not resident: still stops, answers 0
    EXPECT_EQ(previous, 0);
  }
  // Released: the watcher ends.
  EXPECT_TRUE(WaitFor([] { return Children().empty(); }, 10000));
}

}  // namespace
}  // namespace shell::zorvkeys
