/*
 * Ends the proxy in order when the user's session ends. A detached thread waits for a session
 * signal and posts WM_ENDSESSION, so the stopping itself is done by the window procedure and not
 * by the watcher. The same procedure serves the tray icon's callback and the commands of its menu.
 * BlockSessionSignals has to run before WatchSessionSignals, because sigwait needs the signals
 * blocked.
 */
#include "webproxy/app/end_session_window.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <thread>

#include "platform/com/running_objects.h"
#include "webproxy/app/tray_menu.h"
#include "webproxy/contract/proxy_app_interface.h"

namespace webgate {

namespace com = platform::com;

namespace {

constexpr const char* kWindowClass = "CEndSessionWindow";
constexpr const char* kWindowTitle = "HTTPProxyServer";

std::atomic<bool> sessionEnded{false};

sigset_t SessionSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, SIGINT);
  return set;
}

// Switches the running proxy off. A process whose proxy is off has no active object, and that is
// no failure.
void StopRunningProxy() {
  com::ComPtr<com::IUnknown> active;
  if (com::GetActiveObject(CLSID_HTTPProxyTranslationApp, nullptr, active.put()) != com::S_OK || !active)
    return;
  if (auto app = active.as<IHTTPProxyTranslationApp>()) app->put_Running(0);
}

win::LRESULT EndSessionProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  switch (msg) {
    case win::WM_QUERYENDSESSION:
      win::DefWindowProc(hwnd, msg, wParam, lParam);
      return 1;
    case win::WM_ENDSESSION:
      // A zero wParam means that the session goes on after all, so nothing is stopped. The flag is
      // set before the quit is posted: RunProxy tests SessionEnded() once its loop returns and
      // would otherwise go back to serving clients that still hold references.
      if (wParam) {
        StopRunningProxy();
        sessionEnded = true;
        win::PostQuitMessage(0);
      }
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
    case kTrayCallbackMessage:
      return OnTrayCallback(hwnd, wParam, lParam);
    case kWmCommand:
      // The low 16 bits of wParam carry the menu item's id, as OnTrayCallback posted it.
      ChooseTrayItem(static_cast<int>(wParam & 0xFFFF));
      return 0;
    default:
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

win::HWND CreateEndSessionWindow() {
  // The static makes the class registration happen once, at the first call.
  static const bool registered =
      win::RegisterClass(kWindowClass, &EndSessionProc, win::kProcessLocalClass) != 0;
  (void)registered;
  win::HWND window = win::CreateWindowEx(kWindowClass, kWindowTitle);
  AddTrayIcon(window);
  return window;
}

void DestroyEndSessionWindow(win::HWND window) {
  if (window == win::HWND_NULL) return;
  RemoveTrayIcon(window);
  win::DestroyWindow(window);
}

void BlockSessionSignals() {
  sigset_t set = SessionSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void WatchSessionSignals(win::HWND window) {
  std::thread([window] {
    sigset_t set = SessionSignals();
    int signal = 0;
    // sigwait returns nonzero on an error, and the wait is then repeated. After one signal the
    // thread posts its message and ends.
    while (sigwait(&set, &signal) != 0) {
    }
    win::PostMessage(window, win::WM_ENDSESSION, 1, 0);
  }).detach();
}

bool SessionEnded() { return sessionEnded.load(); }

}  // namespace webgate
