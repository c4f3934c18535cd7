/*
 * Makes another window copy its selection: KeyboardEventCtrlC passes the process's desktop to
 * GrabSelection, which picks a window, brings it to the front and types the keys. The choice and
 * the keystroke come from grab_target, while this code deals with windows that vanish and keys
 * that fail. The desktop is opened on first use and shared by later calls.
 */
#include "shell/grab/selection_sniffer.h"

#include <algorithm>

#include "platform/desktop/services.h"
#include "shell/grab/grab_target.h"
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(zorvgrabVersionRecord, "041103a4", "1, 0, 0, 1", "zorvgrab Module", "zorvgrab.exe");

namespace shell::grab {

using namespace platform::com;

const void* GrabberVersionTag::anchor() { return zorvgrabVersionRecord; }

GrabDesktop& GrabDesktop::Process() {
  static GrabDesktop desktop{platform::desktop::OpenWindowList(), platform::desktop::OpenKeyboard()};
  return desktop;
}

HRESULT GrabSelection(GrabDesktop& desktop, uint32_t callerWindow) {
  std::optional<platform::desktop::WindowId> target =
      ChooseGrabTarget(desktop.windows->TopLevel(), static_cast<platform::win::HWND>(callerWindow));
  // The window list is a snapshot, so the chosen window may have closed since.
  if (!target || !desktop.windows->IsWindow(*target)) return S_FALSE;
  if (!desktop.windows->BringToFront(*target)) return S_FALSE;
  // One event at a time, so that a key left down by a failure is let go again.
  std::vector<platform::desktop::UINT> held;
  for (const platform::desktop::KeyEvent& e : CtrlCKeystroke()) {
    if (!desktop.keyboard->Send({e})) {
      // If sending C up fails, held is Control, C: C is released first, then Control, the reverse
      // of pressing.
      for (auto k = held.rbegin(); k != held.rend(); ++k) desktop.keyboard->Send({{*k, false}});
      return S_FALSE;
    }
    if (e.down)
      held.push_back(e.vk);
    else
      std::erase(held, e.vk);
  }
  return S_OK;
}

HRESULT ZorvSSniffer::KeyboardEventCtrlC(uint32_t hMyWnd) {
  return guarded([&] { return GrabSelection(GrabDesktop::Process(), hMyWnd); });
}

}  // namespace shell::grab
