// The desktop services on a virtual desktop (virtual_desktop.h).
#pragma once

#include <memory>

#include "platform/desktop/autostart.h"
#include "platform/desktop/clipboard.h"
#include "platform/desktop/hot_keys.h"
#include "platform/desktop/keyboard.h"
#include "platform/desktop/speech.h"
#include "platform/desktop/tray.h"
#include "platform/desktop/virtual/virtual_desktop.h"
#include "platform/desktop/window_list.h"

namespace platform::desktop {

class VirtualClipboard : public MimeClipboard {
 public:
  explicit VirtualClipboard(std::shared_ptr<VirtualDesktop> desktop) : desktop_(std::move(desktop)) {}
  bool AddListener(HWND window) override;
  bool RemoveListener(HWND window) override;

 protected:
  bool WriteMime(const MimeData& data) override;
  std::optional<std::string> ReadMime(const std::string& type) override;
  std::vector<std::string> MimeTypes() override;

 private:
  std::shared_ptr<VirtualDesktop> desktop_;
};

class VirtualHotKeys : public HotKeys {
 public:
  explicit VirtualHotKeys(std::shared_ptr<VirtualDesktop> desktop) : desktop_(std::move(desktop)) {}
  ~VirtualHotKeys() override;
  HotKeyStatus Register(HWND window, int id, UINT modifiers, UINT vk) override;
  bool Unregister(HWND window, int id) override;

 private:
  std::shared_ptr<VirtualDesktop> desktop_;
  std::vector<std::pair<HWND, int>> mine_;
};

// Keys go to the foreground window: each is logged and posted to its handle as WM_KEYDOWN or
// WM_KEYUP, unless it completes a registered hot key, whose window gets WM_HOTKEY instead.
class VirtualKeyboard : public Keyboard {
 public:
  explicit VirtualKeyboard(std::shared_ptr<VirtualDesktop> desktop) : desktop_(std::move(desktop)) {}
  bool Send(const std::vector<KeyEvent>& events) override;
  bool IsDown(UINT vk) override;

 private:
  std::shared_ptr<VirtualDesktop> desktop_;
};

class VirtualWindowList : public WindowList {
 public:
  explicit VirtualWindowList(std::shared_ptr<VirtualDesktop> desktop) : desktop_(std::move(desktop)) {}
  std::vector<WindowInfo> TopLevel() override;
  WindowId Foreground() override;
  bool BringToFront(WindowId window) override;
  bool IsWindow(WindowId window) override;
  WindowId AnnounceOwnWindow(uint64_t nativeId, HWND handle, std::string_view title) override;
  void WithdrawOwnWindow(WindowId window) override;

 private:
  std::shared_ptr<VirtualDesktop> desktop_;
};

class VirtualTray : public Tray {
 public:
  explicit VirtualTray(std::shared_ptr<VirtualDesktop> desktop) : desktop_(std::move(desktop)) {}
  bool Available() override;
  bool Add(const TrayIcon& icon) override;
  bool Remove(HWND owner, UINT id) override;

 private:
  std::shared_ptr<VirtualDesktop> desktop_;
};

class VirtualAutostart : public Autostart {
 public:
  explicit VirtualAutostart(std::shared_ptr<VirtualDesktop> desktop) : desktop_(std::move(desktop)) {}
  bool Exists(std::string_view name) override;
  bool Write(std::string_view name, const std::vector<std::string>& argv) override;
  bool Remove(std::string_view name) override;

 private:
  std::shared_ptr<VirtualDesktop> desktop_;
};

// Records what it is asked to say; speaking lasts until Stop or the test's FinishSpeaking.
class VirtualSpeech : public Speech {
 public:
  explicit VirtualSpeech(std::shared_ptr<VirtualDesktop> desktop) : desktop_(std::move(desktop)) {}
  int Initialize() override;
  bool Speak(std::u16string_view text) override;
  bool IsSpeaking() override;
  bool Stop() override;
  bool Terminate() override;
  SpeechSettings Settings() override;
  bool SetSettings(const SpeechSettings& settings) override;

 private:
  std::shared_ptr<VirtualDesktop> desktop_;
};

// The modifiers held in a key state, as hot-key flags.
UINT HeldModifiers(const std::array<uint8_t, 256>& keysDown);
// Whether `vk` is held; VK_SHIFT, VK_CONTROL and VK_MENU stand for either side.
bool IsKeyHeld(const std::array<uint8_t, 256>& keysDown, UINT vk);

}  // namespace platform::desktop
