// A virtual desktop shared by the processes of one test: windows in stacking order, a
// clipboard, the keys and a log of them, hot keys, tray icons, autostart entries and speech,
// kept in a folder that every process names by $QUOREL_VIRTUAL_DESKTOP. The desktop services
// (services.h) use it instead of the real desktop when that variable is set, so a program's
// logic runs headless and the same way every time; a test drives it through the calls below,
// as the user and the other programs would.
//
// Changes are made under an exclusive lock on the folder and reach the other processes at once;
// the messages a change causes (WM_HOTKEY, WM_CLIPBOARDUPDATE, WM_KEYDOWN, tray callbacks) are
// posted through platform/win once the lock is let go.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/desktop_codes.h"
#include "platform/desktop/virtual/virtual_state.h"
#include "platform/win/messages.h"

namespace platform::desktop {

inline constexpr char kVirtualDesktopVariable[] = "QUOREL_VIRTUAL_DESKTOP";

struct VirtualPost {
  platform::win::HWND window;
  UINT message;
  platform::win::WPARAM wParam;
  platform::win::LPARAM lParam;
};

struct NewWindow {
  std::string title;
  platform::win::HWND handle = platform::win::HWND_NULL;
  WindowKind kind = WindowKind::kNormal;
  bool visible = true;
  bool enabled = true;
  bool topmost = false;
  bool iconic = false;
  bool activate = true;  // becomes the foreground window
};

class VirtualDesktop {
 public:
  // The desktop of $QUOREL_VIRTUAL_DESKTOP; null when it is unset or empty.
  static std::shared_ptr<VirtualDesktop> FromEnvironment();
  // The desktop kept in `folder` (made when missing).
  explicit VirtualDesktop(std::string folder);

  const std::string& folder() const { return folder_; }

  // Runs `change` on the state under the lock and stores it; then posts what it queued. Entries
  // of processes that have ended are dropped first. False when the folder cannot be used (the
  // change did not run). A damaged state file reads as a fresh desktop.
  bool Update(const std::function<void(VirtualState&, std::vector<VirtualPost>&)>& change);
  // Looks at the state under the lock.
  bool Look(const std::function<void(const VirtualState&)>& look);

  // ---- The test's hand: other programs and the user.
  // A window of another program, in front of the others of its band (0 when the folder fails).
  WindowId CreateWindow(const NewWindow& wanted);
  bool ChangeWindow(WindowId window, const std::function<void(VirtualWindow&)>& change);
  bool DestroyWindow(WindowId window);
  std::vector<KeyRecord> KeyLog();
  void ClearKeyLog();
  // Another program holds the combination, so registering it fails.
  bool HoldHotKey(UINT modifiers, UINT vk);
  void SetTrayAvailable(bool available);
  std::vector<TrayRecord> TrayIcons();
  // The user's mouse on an icon: posts its callback message with `mouseMessage`. False when
  // there is no such icon.
  bool ClickTrayIcon(platform::win::HWND owner, UINT id, UINT mouseMessage);
  // Another program copies: its MIME data replace the clipboard, and the listeners are told.
  bool CopyFromOtherProgram(const std::vector<std::pair<std::string, std::string>>& data);
  // What another program would paste of a MIME type.
  std::optional<std::string> PasteInOtherProgram(const std::string& type);
  std::vector<AutostartRecord> AutostartEntries();
  // What speech Initialize answers from now on.
  void SetSpeechStatus(int status);
  // The texts spoken, oldest first.
  std::vector<std::string> Spoken();
  // The engine reaches the end of what it was given.
  void FinishSpeaking();

 private:
  std::string folder_;
};

// Puts a window in front of the others of its band (topmost windows stay above the rest).
void RaiseWindow(VirtualState& state, WindowId window);
// Front-first lookup; null when there is no such window.
VirtualWindow* FindWindow(VirtualState& state, WindowId window);

}  // namespace platform::desktop
