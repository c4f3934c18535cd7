// The virtual desktop: what one process does is what the others see, and the messages a change
// causes reach the windows they are meant for.
#include "platform/desktop/virtual/virtual_desktop.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/testing/message_catcher.h"
#include "platform/desktop/tests/sample_texts.h"
#include "platform/desktop/virtual/virtual_services.h"
#include "platform/registry/testing/program_test_home.h"

namespace platform::desktop {
namespace {

using platform::registry::testing::programTestHome;
using testing::MessageCatcher;

using testing::kNihongo;
using testing::kNihongoUtf8;

// Gives each test a folder of its own and two handles on it. A handle keeps no desktop state in
// memory, so whatever is done through desktop_ shows in other_ only by way of the state file, just
// as it would between two processes.
class VirtualDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = programTestHome() + "/desktop-" + std::to_string(++count_);
    desktop_ = std::make_shared<VirtualDesktop>(folder_);
    // A second handle on the folder stands for another process of the test.
    other_ = std::make_shared<VirtualDesktop>(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Static because gtest builds a new fixture object for each test; an ordinary member would start
  // again at 0 and give each test the same folder name.
  static inline int count_ = 0;
  std::string folder_;
  std::shared_ptr<VirtualDesktop> desktop_;
  std::shared_ptr<VirtualDesktop> other_;
};

TEST_F(VirtualDesktopTest, ClipboardTextReachesOtherProgramsAndListeners) {
  VirtualClipboard writer(desktop_);
  VirtualClipboard reader(other_);
  MessageCatcher listener;
  ASSERT_TRUE(reader.AddListener(listener.window()));
  ClipboardFormat mark = RegisterClipboardFormat("ZorvVzdesk_MySelf");

  // The length of 11 keeps the closing NUL in the data: ten letters and the zero byte. Built from
  // the bare literal, the string would end before it.
  ASSERT_TRUE(writer.Write({{CF_TEXT, kNihongo}, {mark, std::string("ZorvVzdesk\0", 11)}}));
  EXPECT_TRUE(listener.WaitFor(WM_CLIPBOARDUPDATE).has_value());
  EXPECT_EQ(reader.Read(CF_TEXT), kNihongo);
  EXPECT_EQ(reader.Read(mark), std::string("ZorvVzdesk\0", 11));
  EXPECT_TRUE(reader.Has(mark));
  // The text was written as six bytes of code page 932 and is asked for here as UTF-8, so it must
  // arrive converted, as nine bytes.
  EXPECT_EQ(other_->PasteInOtherProgram(kUtf8TextMime), kNihongoUtf8);

  // Another program's copy replaces ours, mark and all.
  ASSERT_TRUE(other_->CopyFromOtherProgram({{kPlainTextMime, "plain"}}));
  EXPECT_TRUE(listener.WaitFor(WM_CLIPBOARDUPDATE).has_value());
  EXPECT_EQ(reader.Read(CF_TEXT), "plain");
  EXPECT_FALSE(reader.Has(mark));
  EXPECT_EQ(reader.Read(mark), std::nullopt);

  ASSERT_TRUE(reader.RemoveListener(listener.window()));
  // The first removal took the window off the list, so a second finds nothing and says so.
  EXPECT_FALSE(reader.RemoveListener(listener.window()));
  ASSERT_TRUE(writer.Write({{CF_TEXT, "x"}}));
  // Proving that no message comes takes a wait; 100 ms is the time a stray one has to show up.
  EXPECT_FALSE(listener.Arrives(WM_CLIPBOARDUPDATE, 100));
}

TEST_F(VirtualDesktopTest, BytesThatAreNoTextReadAsAnEmptyText) {
  VirtualClipboard clipboard(desktop_);
  // An empty clipboard reads as no value, which is to be told apart from the empty text expected
  // below.
  EXPECT_EQ(clipboard.Read(CF_TEXT), std::nullopt);
  EXPECT_FALSE(clipboard.Has(CF_TEXT));
  // The byte 0xFF never occurs in UTF-8, so these bytes cannot be decoded. The format still counts
  // as present, and its text is empty.
  ASSERT_TRUE(other_->CopyFromOtherProgram({{kUtf8TextMime, "\xff\xfe\x80"}}));
  EXPECT_TRUE(clipboard.Has(CF_TEXT));
  EXPECT_EQ(clipboard.Read(CF_TEXT), "");
  // 0x93 is a lead byte without its second byte. The whole text is given up, so the good letters
  // before it are not returned either.
  ASSERT_TRUE(other_->CopyFromOtherProgram({{kCp932TextMime, "ab\x93"}}));
  EXPECT_EQ(clipboard.Read(CF_TEXT), "");
}

TEST_F(VirtualDesktopTest, HotKeysFireOnTheirCombinationAndAreHeldOnce) {
  VirtualHotKeys ours(desktop_);
  VirtualHotKeys theirs(other_);
  VirtualKeyboard keyboard(other_);
  MessageCatcher window;
  MessageCatcher second;
  const UINT kK = 'K';

  EXPECT_EQ(ours.Register(window.window(), 10001, MOD_CONTROL | MOD_ALT, kK), HotKeyStatus::kRegistered);
  // A combination belongs to one holder on the whole desktop; a different window and id in another
  // process do not help.
  EXPECT_EQ(theirs.Register(second.window(), 7, MOD_CONTROL | MOD_ALT, kK), HotKeyStatus::kTaken);
  // Adding Shift makes it a different combination, so this one is free.
  EXPECT_EQ(ours.Register(second.window(), 8, MOD_CONTROL | MOD_ALT | MOD_SHIFT, kK),
            HotKeyStatus::kRegistered);
  // Holds Alt+F4 on behalf of some other program, which makes the next Register find it taken.
  ASSERT_TRUE(other_->HoldHotKey(MOD_ALT, VK_F1 + 3));
  EXPECT_EQ(ours.Register(window.window(), 10002, MOD_ALT, VK_F1 + 3), HotKeyStatus::kTaken);
  // Three requests that are wrong in themselves: a modifier as the main key, a modifier bit that
  // is none of the known ones, and no window. They must be told apart from a combination that is
  // merely taken.
  EXPECT_EQ(ours.Register(window.window(), 10003, MOD_CONTROL, VK_CONTROL), HotKeyStatus::kBadKey);
  EXPECT_EQ(ours.Register(window.window(), 10003, 0x10, kK), HotKeyStatus::kBadKey);
  EXPECT_EQ(ours.Register(platform::win::HWND_NULL, 10003, MOD_ALT, kK), HotKeyStatus::kBadKey);

  ASSERT_TRUE(keyboard.Send(
      {{VK_CONTROL, true}, {VK_MENU, true}, {kK, true}, {kK, false}, {VK_MENU, false}, {VK_CONTROL, false}}));
  auto fired = window.WaitFor(WM_HOTKEY);
  ASSERT_TRUE(fired.has_value());
  EXPECT_EQ(fired->wParam, 10001u);
  EXPECT_EQ(fired->lParam, MakeHotKeyLParam(MOD_CONTROL | MOD_ALT, kK));
  // The second window holds the same keys with Shift. It must stay silent, because the modifiers
  // have to match exactly.
  EXPECT_FALSE(second.Arrives(WM_HOTKEY, 50));

  // K alone, and K with a different set of modifiers, is no hot key.
  ASSERT_TRUE(keyboard.Send(
      {{kK, true}, {kK, false}, {VK_CONTROL, true}, {kK, true}, {kK, false}, {VK_CONTROL, false}}));
  EXPECT_FALSE(window.Arrives(WM_HOTKEY, 50));

  EXPECT_TRUE(ours.Unregister(window.window(), 10001));
  EXPECT_FALSE(ours.Unregister(window.window(), 10001));
  // This is the registration refused earlier; it succeeds now because Unregister freed the
  // combination.
  EXPECT_EQ(theirs.Register(second.window(), 7, MOD_CONTROL | MOD_ALT, kK), HotKeyStatus::kRegistered);
}

TEST_F(VirtualDesktopTest, HotKeysGoWithTheirOwner) {
  MessageCatcher window;
  {
    // The window outlives this block, so it is the end of the VirtualHotKeys object that must free
    // Alt+Q for the registration below.
    VirtualHotKeys hotKeys(desktop_);
    ASSERT_EQ(hotKeys.Register(window.window(), 1, MOD_ALT, 'Q'), HotKeyStatus::kRegistered);
  }
  VirtualHotKeys again(other_);
  EXPECT_EQ(again.Register(window.window(), 2, MOD_ALT, 'Q'), HotKeyStatus::kRegistered);

  // A process that ends takes its registrations with it.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    VirtualDesktop desktop(folder_);
    // The child writes its record straight into the state under its own process key. Update drops
    // ended records before it runs the change, so the made-up window 12345 is not weeded out here
    // and the record does reach the file.
    bool ok = desktop.Update([](VirtualState& s, std::vector<VirtualPost>&) {
      s.hotKeys.push_back({12345, 1, MOD_SHIFT, 'Z', platform::win::ipc::SelfKey()});
    });
    // _exit skips the exit handlers and static destructors copied from the parent, which must run
    // in the parent alone.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  // The child must have ended and been reaped before the state is looked at, so that its key no
  // longer names a running process.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  size_t count = 0;
  desktop_->Look([&](const VirtualState& s) { count = s.hotKeys.size(); });
  // Look drops the child's record on the way in; the one left is Alt+Q, whose owner is still here.
  EXPECT_EQ(count, 1u);
}

TEST_F(VirtualDesktopTest, TheWindowBroughtToFrontIsForemostAndGetsTheKeys) {
  VirtualWindowList windows(desktop_);
  VirtualKeyboard keyboard(desktop_);
  MessageCatcher editor;
  MessageCatcher panel;
  other_->CreateWindow({.title = "palette", .topmost = true, .activate = false});
  WindowId target = other_->CreateWindow({.title = "editor", .handle = editor.window()});
  WindowId mine = windows.AnnounceOwnWindow(0, panel.window(), "panel");
  WindowId hidden = other_->CreateWindow({.title = "hidden", .visible = false});
  ASSERT_NE(mine, 0u);

  // Titles from front to back, so that one comparison checks the whole stacking order.
  auto order = [&] {
    std::vector<std::string> titles;
    for (const WindowInfo& w : windows.TopLevel()) titles.push_back(w.title);
    return titles;
  };
  // A new window goes to the front, but below the topmost ones. So palette stays first although it
  // is the oldest, and the other three follow from newest to oldest.
  EXPECT_EQ(order(), (std::vector<std::string>{"palette", "hidden", "panel", "editor"}));
  // The hidden window was made last but cannot take the foreground, so the panel keeps it.
  EXPECT_EQ(windows.Foreground(), mine);

  ASSERT_TRUE(windows.BringToFront(target));
  // The editor moves up from last place to just behind palette; the others keep their order among
  // themselves.
  EXPECT_EQ(order(), (std::vector<std::string>{"palette", "editor", "hidden", "panel"}));
  EXPECT_EQ(windows.Foreground(), target);
  std::vector<WindowInfo> list = windows.TopLevel();
  EXPECT_TRUE(list[0].topmost);
  EXPECT_FALSE(list[2].visible);
  EXPECT_EQ(list[1].handle, editor.window());
  EXPECT_EQ(list[3].pid, static_cast<uint32_t>(getpid()));
  // A hidden window and an id that no window has are both refused.
  EXPECT_FALSE(windows.BringToFront(hidden));
  EXPECT_FALSE(windows.BringToFront(999));

  // The grabber's three events: the window gets C with Ctrl held.
  ASSERT_TRUE(keyboard.Send({{VK_CONTROL, true}, {'C', true}, {VK_CONTROL, false}}));
  auto c = editor.WaitFor(WM_KEYDOWN);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->wParam, static_cast<platform::win::WPARAM>(VK_CONTROL));
  c = editor.WaitFor(WM_KEYDOWN);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->wParam, static_cast<platform::win::WPARAM>('C'));
  // The message for C carries the modifiers held at that moment, which is how the receiver can
  // tell Ctrl+C from a plain C.
  EXPECT_EQ(c->lParam, static_cast<platform::win::LPARAM>(MOD_CONTROL));
  EXPECT_FALSE(panel.Arrives(WM_KEYDOWN, 20));
  EXPECT_TRUE(keyboard.IsDown('C'));  // no key-up was sent for it
  EXPECT_FALSE(keyboard.IsDown(VK_CONTROL));
  std::vector<KeyRecord> log = other_->KeyLog();
  ASSERT_EQ(log.size(), 3u);
  // Each record names the window that was in front when the key was sent, here the editor for all
  // three events.
  for (const KeyRecord& k : log) EXPECT_EQ(k.target, target);
  EXPECT_EQ(log[1].vk, static_cast<uint32_t>('C'));
  EXPECT_TRUE(log[1].down);

  windows.WithdrawOwnWindow(mine);
  EXPECT_FALSE(windows.IsWindow(mine));
  EXPECT_TRUE(other_->DestroyWindow(target));
  // Destroying the foreground window leaves none in front; the next window in the order is not
  // promoted.
  EXPECT_EQ(windows.Foreground(), 0u);
  // C has been down since the copy above. Its release is accepted even though no window is there
  // to receive it.
  EXPECT_TRUE(keyboard.Send({{'C', false}}));
}

TEST_F(VirtualDesktopTest, TrayIconsCallBackAndNeedATray) {
  VirtualTray tray(desktop_);
  MessageCatcher owner;
  TrayIcon icon{owner.window(), 9001, 1025, ":/icons/opdeck.svg", "Quorel操作パネル"};
  EXPECT_TRUE(tray.Available());
  ASSERT_TRUE(tray.Add(icon));
  ASSERT_EQ(other_->TrayIcons().size(), 1u);
  EXPECT_EQ(other_->TrayIcons()[0].tip, "Quorel操作パネル");

  // The click is made through the other handle, yet the message reaches the owner's window with
  // the id and the mouse message it asked for.
  ASSERT_TRUE(other_->ClickTrayIcon(owner.window(), 9001, WM_LBUTTONDBLCLK));
  auto call = owner.WaitFor(1025);
  ASSERT_TRUE(call.has_value());
  EXPECT_EQ(call->wParam, 9001u);
  EXPECT_EQ(call->lParam, static_cast<platform::win::LPARAM>(WM_LBUTTONDBLCLK));
  // No icon has the id 9002, so there is nobody to call back.
  EXPECT_FALSE(other_->ClickTrayIcon(owner.window(), 9002, WM_RBUTTONUP));

  EXPECT_TRUE(tray.Remove(owner.window(), 9001));
  EXPECT_FALSE(tray.Remove(owner.window(), 9001));
  other_->SetTrayAvailable(false);
  EXPECT_FALSE(tray.Available());
  // The same icon was accepted above; only the missing tray makes it fail now.
  EXPECT_FALSE(tray.Add(icon));
}

TEST(TrayTip, IsCutAtSixtyThreeBytesBetweenCharacters) {
  std::string ascii(70, 'a');
  EXPECT_EQ(TrimTrayTip(ascii), std::string(63, 'a'));
  std::string kana;
  for (int i = 0; i < 40; ++i) kana += "\xe3\x81\x82";  // あ, two bytes in code page 932
  std::string cut = TrimTrayTip("a" + kana);
  // The limit counts code page 932 bytes while the result is UTF-8, where each kana takes three.
  // The cut tip is thus 94 bytes long, although the icon counts it as 63.
  EXPECT_EQ(cut.size(), 1 + 31 * 3u);  // 1 + 62 bytes: the 32nd character would need 65
}

TEST_F(VirtualDesktopTest, SpeechIsRecordedUntilItEnds) {
  VirtualSpeech speech(desktop_);
  EXPECT_FALSE(speech.Speak(u"before start"));
  ASSERT_EQ(speech.Initialize(), kSpeechReady);
  ASSERT_TRUE(speech.Speak(u"Hello."));
  ASSERT_TRUE(speech.Speak(u"日本語"));
  EXPECT_TRUE(speech.IsSpeaking());
  // Nothing is really spoken, so the end of the sound has to be declared; it ends both texts at
  // once.
  other_->FinishSpeaking();
  EXPECT_FALSE(speech.IsSpeaking());
  // Speak takes UTF-16, but the record is kept as UTF-8 and in the order spoken.
  EXPECT_EQ(other_->Spoken(), (std::vector<std::string>{"Hello.", kNihongoUtf8}));
  ASSERT_TRUE(speech.Speak(u"again"));
  ASSERT_TRUE(speech.Stop());
  EXPECT_FALSE(speech.IsSpeaking());

  ASSERT_TRUE(speech.SetSettings({.rate = 1000, .pitch = 20, .volume = -5}));
  // Values out of range are moved to the nearest limit, 1000 to 450 and -5 to 0, rather than
  // refused.
  EXPECT_EQ(speech.Settings(), (SpeechSettings{.rate = 450, .pitch = 20, .volume = 0}));
  ASSERT_TRUE(speech.Terminate());
  EXPECT_FALSE(speech.Speak(u"after the end"));
  // Sets the answer Initialize gives from now on, so a program's handling of a failed start can be
  // tried.
  other_->SetSpeechStatus(0);
  EXPECT_EQ(speech.Initialize(), 0);
}

TEST_F(VirtualDesktopTest, ADamagedStateFileReadsAsAFreshDesktop) {
  other_->CreateWindow({.title = "kept"});
  size_t windows = 0;
  desktop_->Look([&](const VirtualState& s) { windows = s.windows.size(); });
  ASSERT_EQ(windows, 1u);
  // ParseState refuses these bytes, so the next Look begins with an empty state and the window
  // made above is gone.
  std::ofstream(folder_ + "/state", std::ios::trunc) << "QVDSTAT1 and then something else";
  desktop_->Look([&](const VirtualState& s) { windows = s.windows.size(); });
  EXPECT_EQ(windows, 0u);
  // No folder can be made under /proc, so the lock file cannot be opened and Update answers false
  // without running the change.
  EXPECT_FALSE(
      VirtualDesktop("/proc/no-such-folder").Update([](VirtualState&, std::vector<VirtualPost>&) {}));
}

TEST(VirtualState, EveryFieldSurvivesAndEveryCutIsRefused) {
  VirtualState s;
  s.nextWindowId = 7;
  s.windows.push_back(
      {3, 0x1234, {10, 20}, 10, "タイトル", WindowKind::kDialog, true, false, true, false, true});
  s.foreground = 3;
  // The zero byte inside the data shows that lengths are stored and that no string ends at its
  // first NUL.
  s.clipboard = {{kCp932TextMime, std::string("a\0b", 3)}};
  s.clipboardSequence = 9;
  s.listeners.push_back({5, {1, 2}});
  s.hotKeys.push_back({5, -1, MOD_ALT, 'A', {1, 2}});
  s.keysDown['A'] = 1;
  s.keyLog.push_back({'A', true, 3, true});
  s.trayAvailable = false;
  s.tray.push_back({5, 9001, 1025, "icon", "tip", {1, 2}});
  s.autostart.push_back({"zorvkeys", {"/usr/bin/zorvkeys", "/Run"}});
  s.speechStatus = 0;
  s.speaking = true;
  s.spoken = {"x"};
  s.speechSettings.rate = 200;

  std::string bytes = SerializeState(s);
  VirtualState back;
  ASSERT_TRUE(ParseState(bytes, &back));
  // Comparing the bytes of a second serialization covers all the written fields at once, with no
  // comparison operators needed on the records.
  EXPECT_EQ(SerializeState(back), bytes);
  EXPECT_EQ(back.windows[0].title, "タイトル");
  EXPECT_EQ(back.autostart[0].argv[1], "/Run");
  // Tries every shorter length, from no bytes up to one byte missing. Even the empty input is
  // refused, which is why Update treats an empty file separately.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    EXPECT_FALSE(ParseState(bytes.substr(0, cut), &back)) << cut;
  }
  // One byte too many is refused as well, so the parser must use up its input exactly.
  EXPECT_FALSE(ParseState(bytes + "x", &back));
}

}  // namespace
}  // namespace platform::desktop
