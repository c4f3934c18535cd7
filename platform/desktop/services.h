// The desktop services a program opens. Each gives the virtual desktop's service when
// $QUOREL_VIRTUAL_DESKTOP is set (tests), else the real one; each returns an object that works
// or answers "no" (no display, no tray, no sound), never null.
//
// Which library to link for which call:
//   platform_desktop         OpenAutostart, UsingVirtualDesktop, RunValue
//   platform_desktop_x11     OpenWindowList, OpenKeyboard (any program: plain X11, no Qt)
//   platform_desktop_qt      OpenClipboard, OpenHotKeys, OpenTray (a program with a
//                            QApplication; the X11 ones need the xcb platform)
//   platform_desktop_speech  OpenSpeech
#pragma once

#include <memory>

#include "platform/desktop/autostart.h"
#include "platform/desktop/clipboard.h"
#include "platform/desktop/hot_keys.h"
#include "platform/desktop/keyboard.h"
#include "platform/desktop/speech.h"
#include "platform/desktop/tray.h"
#include "platform/desktop/window_list.h"

namespace platform::desktop {

bool UsingVirtualDesktop();

std::unique_ptr<Autostart> OpenAutostart();
std::unique_ptr<WindowList> OpenWindowList();
std::unique_ptr<Keyboard> OpenKeyboard();
// The clipboard, hot keys and tray icon belong to the thread that runs the QApplication.
std::unique_ptr<Clipboard> OpenClipboard();
std::unique_ptr<HotKeys> OpenHotKeys();
std::unique_ptr<Tray> OpenTray();
// $QUOREL_SPEECH_WAV, when set, names a WAV file each text is written to instead of being
// played (for self-tests on machines without sound).
std::unique_ptr<Speech> OpenSpeech();

}  // namespace platform::desktop
