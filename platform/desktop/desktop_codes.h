// The numbers through which the desktop services speak to the programs: the window messages they
// post, the modifier flags of a hot key and the virtual-key codes. The programs' own logic is
// written in these terms, so they keep the values the Windows-shaped interfaces give them.
#pragma once

#include <cstdint>

#include "platform/win/messages.h"

namespace platform::desktop {

using platform::win::UINT;

// Posted to a hot key's window: wParam = the registration's id, lParam = modifiers in the low
// word, virtual key in the high word.
inline constexpr UINT WM_HOTKEY = 0x0312;
// Posted to each clipboard listener after the clipboard's content changed (wParam, lParam 0).
inline constexpr UINT WM_CLIPBOARDUPDATE = 0x031D;
// Posted by the virtual desktop to the foreground window for each injected key: wParam = the
// virtual key, lParam = the modifier flags (MOD_*) held when it arrived. The real desktop hands
// injected keys to the X server instead.
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
// The mouse messages a tray icon's callback message carries in lParam (wParam = the icon's id).
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;

// Hot-key modifiers.
inline constexpr UINT MOD_ALT = 0x0001;
inline constexpr UINT MOD_CONTROL = 0x0002;
inline constexpr UINT MOD_SHIFT = 0x0004;
inline constexpr UINT MOD_WIN = 0x0008;
inline constexpr UINT kAllModifiers = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;

inline constexpr intptr_t MakeHotKeyLParam(UINT modifiers, UINT vk) {
  return static_cast<intptr_t>((modifiers & 0xFFFF) | ((vk & 0xFFFF) << 16));
}

// Virtual-key codes. Letters and digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_CLEAR = 0x0C;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;  // Alt
inline constexpr UINT VK_PAUSE = 0x13;
inline constexpr UINT VK_CAPITAL = 0x14;
inline constexpr UINT VK_KANA = 0x15;
inline constexpr UINT VK_KANJI = 0x19;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_CONVERT = 0x1C;
inline constexpr UINT VK_NONCONVERT = 0x1D;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_SELECT = 0x29;
inline constexpr UINT VK_PRINT = 0x2A;
inline constexpr UINT VK_EXECUTE = 0x2B;
inline constexpr UINT VK_SNAPSHOT = 0x2C;
inline constexpr UINT VK_INSERT = 0x2D;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_HELP = 0x2F;
inline constexpr UINT VK_LWIN = 0x5B;
inline constexpr UINT VK_RWIN = 0x5C;
inline constexpr UINT VK_APPS = 0x5D;
inline constexpr UINT VK_NUMPAD0 = 0x60;  // to VK_NUMPAD9 = 0x69
inline constexpr UINT VK_MULTIPLY = 0x6A;
inline constexpr UINT VK_ADD = 0x6B;
inline constexpr UINT VK_SEPARATOR = 0x6C;
inline constexpr UINT VK_SUBTRACT = 0x6D;
inline constexpr UINT VK_DECIMAL = 0x6E;
inline constexpr UINT VK_DIVIDE = 0x6F;
inline constexpr UINT VK_F1 = 0x70;  // to VK_F24 = 0x87
inline constexpr UINT VK_NUMLOCK = 0x90;
inline constexpr UINT VK_SCROLL = 0x91;
inline constexpr UINT VK_LSHIFT = 0xA0;
inline constexpr UINT VK_RSHIFT = 0xA1;
inline constexpr UINT VK_LCONTROL = 0xA2;
inline constexpr UINT VK_RCONTROL = 0xA3;
inline constexpr UINT VK_LMENU = 0xA4;
inline constexpr UINT VK_RMENU = 0xA5;
// The punctuation keys, named after what they carry on a Japanese keyboard.
inline constexpr UINT VK_OEM_1 = 0xBA;       // ":"
inline constexpr UINT VK_OEM_PLUS = 0xBB;    // ";"
inline constexpr UINT VK_OEM_COMMA = 0xBC;   // ","
inline constexpr UINT VK_OEM_MINUS = 0xBD;   // "-"
inline constexpr UINT VK_OEM_PERIOD = 0xBE;  // "."
inline constexpr UINT VK_OEM_2 = 0xBF;       // "/"
inline constexpr UINT VK_OEM_3 = 0xC0;       // "@"
inline constexpr UINT VK_OEM_4 = 0xDB;       // "["
inline constexpr UINT VK_OEM_5 = 0xDC;       // "\"
inline constexpr UINT VK_OEM_6 = 0xDD;       // "]"
inline constexpr UINT VK_OEM_7 = 0xDE;       // "^"
inline constexpr UINT VK_OEM_102 = 0xE2;     // "\" (the key beside the right Shift)

// True for the keys that only modify others (either side's Shift, Ctrl, Alt and Windows key).
constexpr bool IsModifierKey(UINT vk) {
  return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_LWIN || vk == VK_RWIN ||
         (vk >= VK_LSHIFT && vk <= VK_RMENU);
}

}  // namespace platform::desktop
