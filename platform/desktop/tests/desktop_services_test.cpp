// The desktop services between two processes, the same cases on the real X desktop (the runner's
// Xvfb with openbox) and on the virtual desktop: the clipboard, hot keys, the window
// list with the foreground window and injected keys, and autostart.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QClipboard>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/desktop/run_value.h"
#include "platform/desktop/services.h"
#include "platform/desktop/testing/message_catcher.h"
#include "platform/desktop/tests/hex.h"
#include "platform/desktop/tests/peer_process.h"
#include "platform/desktop/tests/test_application.h"
#include "platform/desktop/virtual/virtual_desktop.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"

namespace platform::desktop {
namespace {

using platform::registry::testing::programTestHome;
using testing::FromHex;
using testing::MessageCatcher;
using testing::PeerProcess;
using testing::PumpQt;
using testing::ToHex;
using testing::X11Unavailable;

enum class Backend { kX11, kVirtual };

std::string Cp932(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }

// Runs a program with arguments and gives its standard output (it must end by itself).
std::string RunProgram(const std::vector<std::string>& argv) {
  std::string outPath = programTestHome() + "/program-output";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) return "(not started)";
  posix_spawn_file_actions_destroy(&actions);
  // The program asks this process for the clipboard it may hold: keep answering meanwhile.
  int status = 0;
  MessageCatcher::PumpUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 10000, PumpQt);
  std::ifstream in(outPath);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DesktopServicesTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::kX11) {
      if (std::string why = X11Unavailable(); !why.empty())
        GTEST_SKIP() << "no X server for the test: " << why;
      ::unsetenv(kVirtualDesktopVariable);
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else {
      folder_ = programTestHome() + "/virtual-desktop-" + std::to_string(++count_);
      ::setenv(kVirtualDesktopVariable, folder_.c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);  // the peer needs no display either
      desktop_ = std::make_shared<VirtualDesktop>(folder_);
    }
  }
  void TearDown() override {
    ::unsetenv(kVirtualDesktopVariable);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  bool Real() const { return GetParam() == Backend::kX11; }

  // Waits until the clipboard's text is `expected` (another process wrote it).
  static bool ClipboardBecomes(Clipboard& clipboard, const std::string& expected) {
    return MessageCatcher::PumpUntil([&] { return clipboard.Read(CF_TEXT) == expected; }, 10000, PumpQt);
  }

  static inline int count_ = 0;
  std::string folder_;
  std::shared_ptr<VirtualDesktop> desktop_;
};

TEST_P(DesktopServicesTest, ShiftJisTextCopiedInOneProcessIsReadInAnotherAndByOtherPrograms) {
  const std::string text = Cp932("翻訳してください: Quorel 1.0");
  std::unique_ptr<Clipboard> clipboard = OpenClipboard();
  MessageCatcher listener;
  ASSERT_TRUE(clipboard->AddListener(listener.window()));
  {
    PeerProcess peer(DESKTOP_PEER, PumpQt);
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(peer.Ask("copy " + ToHex(text), "ok"));
    EXPECT_TRUE(listener.WaitFor(WM_CLIPBOARDUPDATE, 10000, PumpQt).has_value());
    EXPECT_TRUE(ClipboardBecomes(*clipboard, text));

    // A program of another kind reads the UTF-8 form.
    const std::string utf8 = "翻訳してください: Quorel 1.0";
    if (Real()) {
      EXPECT_EQ(RunProgram({"xclip", "-o", "-selection", "clipboard"}), utf8);
      EXPECT_EQ(RunProgram({"xsel", "--clipboard", "--output"}), utf8);
    } else {
      EXPECT_EQ(desktop_->PasteInOtherProgram(kUtf8TextMime), utf8);
    }

    // And the other way: what we copy, with our mark, the peer reads.
    ClipboardFormat mark = RegisterClipboardFormat("ZorvVzdesk_MySelf");
    const std::string ours = Cp932("日本語の文です。\r\n二行目");
    ASSERT_TRUE(clipboard->Write({{CF_TEXT, ours}, {mark, std::string("ZorvVzdesk\0", 11)}}));
    EXPECT_EQ(clipboard->Read(mark), std::string("ZorvVzdesk\0", 11));
    auto answer = peer.Ask("read", "text ");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(FromHex(answer->substr(5)), ours);
  }
}

TEST_P(DesktopServicesTest, BytesThatAreNeitherShiftJisNorUtf8ReadAsAnEmptyText) {
  const std::string bad("\xff\xfe\x80\x81 ", 5);
  std::unique_ptr<Clipboard> clipboard = OpenClipboard();
  pid_t holder = 0;
  if (Real()) {
    // xclip holds the bytes as UTF8_STRING for as long as it runs; it has them once it has taken
    // the clipboard from us.
    ASSERT_TRUE(clipboard->Write({{CF_TEXT, "ours"}}));
    ASSERT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
    std::string path = programTestHome() + "/bad-bytes";
    std::ofstream(path, std::ios::binary) << bad;
    const char* argv[] = {"xclip",       "-quiet", "-selection", "clipboard", "-t",
                          "UTF8_STRING", "-i",     path.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ASSERT_EQ(posix_spawnp(&holder, argv[0], &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_TRUE(MessageCatcher::PumpUntil([&] { return !QGuiApplication::clipboard()->ownsClipboard(); },
                                          10000, PumpQt));
  } else {
    ASSERT_TRUE(desktop_->CopyFromOtherProgram({{kPlainTextMime, bad}}));
  }
  EXPECT_TRUE(clipboard->Has(CF_TEXT));
  EXPECT_EQ(clipboard->Read(CF_TEXT), "");
  if (holder) {
    ::kill(holder, SIGTERM);
    ::waitpid(holder, nullptr, 0);
  }
}

TEST_P(DesktopServicesTest, AHotKeyFiresWhenPressedAndIsHeldByOneRegistrationOnly) {
  // Not a function key: Ctrl+Alt+F1..F12 switch virtual terminals in the X server's keymap.
  const UINT kKey = 'K';
  const UINT kCtrlAlt = MOD_CONTROL | MOD_ALT;
  std::unique_ptr<HotKeys> hotKeys = OpenHotKeys();
  std::unique_ptr<Keyboard> keyboard = OpenKeyboard();
  MessageCatcher window;
  PeerProcess peer(DESKTOP_PEER, PumpQt);
  ASSERT_TRUE(peer.started());

  ASSERT_EQ(hotKeys->Register(window.window(), 10001, kCtrlAlt, kKey), HotKeyStatus::kRegistered);
  EXPECT_EQ(hotKeys->Register(window.window(), 10002, kCtrlAlt, kKey), HotKeyStatus::kTaken);
  EXPECT_EQ(peer.Ask("hotkey 7 3 " + std::to_string(kKey), "hotkey"),
            std::string("hotkey ") + HotKeyStatusText(HotKeyStatus::kTaken));

  const std::vector<KeyEvent> press = {{VK_CONTROL, true}, {VK_MENU, true},  {kKey, true},
                                       {kKey, false},      {VK_MENU, false}, {VK_CONTROL, false}};
  ASSERT_TRUE(keyboard->Send(press));
  auto fired = window.WaitFor(WM_HOTKEY, 10000, PumpQt);
  ASSERT_TRUE(fired.has_value());
  EXPECT_EQ(fired->wParam, 10001u);
  EXPECT_EQ(fired->lParam, MakeHotKeyLParam(kCtrlAlt, kKey));

  // Once we let go, the other program can have it, and it fires there.
  ASSERT_TRUE(hotKeys->Unregister(window.window(), 10001));
  EXPECT_EQ(peer.Ask("hotkey 7 3 " + std::to_string(kKey), "hotkey"),
            std::string("hotkey ") + HotKeyStatusText(HotKeyStatus::kRegistered));
  ASSERT_TRUE(keyboard->Send(press));
  EXPECT_TRUE(peer.Wait("fired 7"));
  EXPECT_FALSE(window.Arrives(WM_HOTKEY, 100, PumpQt));

  // A combination another program holds (openbox's Ctrl+Alt+Left) is refused at once.
  // On a loaded machine openbox may take its keys a little after it has taken the screen.
  if (!Real()) desktop_->HoldHotKey(kCtrlAlt, VK_LEFT);
  HotKeyStatus held = hotKeys->Register(window.window(), 10003, kCtrlAlt, VK_LEFT);
  for (int i = 0; Real() && held == HotKeyStatus::kRegistered && i < 50; ++i) {
    hotKeys->Unregister(window.window(), 10003);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    held = hotKeys->Register(window.window(), 10003, kCtrlAlt, VK_LEFT);
  }
  EXPECT_EQ(held, HotKeyStatus::kTaken);
  EXPECT_FALSE(keyboard->IsDown(VK_CONTROL));
}

TEST_P(DesktopServicesTest, TheWindowBroughtToFrontIsForemostAndCtrlCReachesIt) {
  const char* selected = "選択された文です。";
  std::unique_ptr<WindowList> windows = OpenWindowList();
  std::unique_ptr<Keyboard> keyboard = OpenKeyboard();
  std::unique_ptr<Clipboard> clipboard = OpenClipboard();
  PeerProcess peer(DESKTOP_PEER, PumpQt);
  ASSERT_TRUE(peer.started());
  auto answer = peer.Ask(std::string("window PeerWindow ") + ToHex(selected), "window ");
  ASSERT_TRUE(answer.has_value());
  std::istringstream words(answer->substr(7));
  WindowId peerWindow = 0;
  uint32_t peerHandle = 0;
  words >> peerWindow >> peerHandle;
  ASSERT_NE(peerWindow, 0u);

  // A window of ours comes in front of it.
  QWidget front;
  WindowId frontWindow = 0;
  if (Real()) {
    front.setWindowTitle("TestFront");
    front.resize(300, 200);
    front.show();
    front.activateWindow();
    frontWindow = front.winId();
    // The window manager may pass the focus through "none" while ours settles: wait until it
    // has stayed with our window for a moment.
    auto settled = std::chrono::steady_clock::now();
    ASSERT_TRUE(MessageCatcher::PumpUntil(
        [&] {
          auto now = std::chrono::steady_clock::now();
          if (windows->Foreground() != frontWindow) settled = now;
          return now - settled > std::chrono::milliseconds(300);
        },
        10000, PumpQt));
  } else {
    frontWindow = desktop_->CreateWindow({.title = "TestFront"});
  }
  ASSERT_EQ(windows->Foreground(), frontWindow);

  ASSERT_TRUE(windows->BringToFront(peerWindow));
  EXPECT_EQ(windows->Foreground(), peerWindow);
  std::vector<WindowInfo> list = windows->TopLevel();
  auto foremost =
      std::find_if(list.begin(), list.end(), [](const WindowInfo& w) { return w.visible && !w.topmost; });
  ASSERT_NE(foremost, list.end());
  EXPECT_EQ(foremost->id, peerWindow);
  EXPECT_EQ(foremost->title, "PeerWindow");
  EXPECT_EQ(static_cast<uint32_t>(foremost->handle), peerHandle);
  EXPECT_TRUE(foremost->enabled);
  auto ours =
      std::find_if(list.begin(), list.end(), [&](const WindowInfo& w) { return w.id == frontWindow; });
  ASSERT_NE(ours, list.end());
  EXPECT_GT(ours - list.begin(), foremost - list.begin());

  ASSERT_TRUE(keyboard->Send({{VK_CONTROL, true}, {'C', true}, {'C', false}, {VK_CONTROL, false}}));
  EXPECT_TRUE(ClipboardBecomes(*clipboard, Cp932(selected)));
}

TEST_P(DesktopServicesTest, TheAutostartEntryComesAndGoesWithTheRunValue) {
  std::string config = programTestHome() + "/xdg-config";
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  std::unique_ptr<Autostart> autostart = OpenAutostart();
  RunValue run(*autostart);
  ASSERT_TRUE(run.Write("zorvkeys", {"/opt/quorel/bin/zorvkeys", "/Run"}));
  EXPECT_EQ(run.Query("zorvkeys"), RunValueState::kPresent);
  EXPECT_TRUE(autostart->Exists("zorvkeys"));
  EXPECT_EQ(std::filesystem::exists(config + "/autostart/zorvkeys.desktop"), Real());
  ASSERT_TRUE(run.Remove("zorvkeys"));
  EXPECT_EQ(run.Query("zorvkeys"), RunValueState::kAbsent);
  EXPECT_FALSE(autostart->Exists("zorvkeys"));
  EXPECT_FALSE(std::filesystem::exists(config + "/autostart/zorvkeys.desktop"));
  ::unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(config);
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopServicesTest, ::testing::Values(Backend::kX11, Backend::kVirtual),
                         [](const auto& info) { return info.param == Backend::kX11 ? "X11" : "Virtual"; });

}  // namespace
}  // namespace platform::desktop
