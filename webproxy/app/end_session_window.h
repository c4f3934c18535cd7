// The proxy's hidden top-level window "HTTPProxyServer": it watches for the end of the user's
// session and stops the proxy before the process goes. On Linux the session's end arrives as a
// signal (SIGTERM, SIGHUP, SIGINT), which a watcher thread turns into WM_ENDSESSION.
#pragma once

#include "platform/win/messages.h"

namespace webgate {

namespace win = platform::win;

// Makes the window on the calling thread (the main thread) with the proxy's tray icon when the
// program has a desktop (tray_menu.h); HWND_NULL when it cannot. Its end removes the icon.
win::HWND CreateEndSessionWindow();
void DestroyEndSessionWindow(win::HWND window);

// Blocks the session-ending signals on the calling thread and every thread it starts later.
// Call first in main, before any thread exists.
void BlockSessionSignals();
// Starts the thread that waits for those signals and posts WM_ENDSESSION (wParam TRUE) to the
// window.
void WatchSessionSignals(win::HWND window);

// Whether WM_ENDSESSION has ended the session (the message loop then ends for good).
bool SessionEnded();

}  // namespace webgate
