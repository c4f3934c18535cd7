/*
 * Translates Windows virtual-key codes to X keysyms, by offset for the contiguous ranges and by a
 * switch for the rest. It keeps no state and does not ask the server, so a keysym returned here
 * may still have no key on the actual keyboard.
 */
#include "platform/desktop/x11/x11_keys.h"

#include <X11/keysym.h>

#include "platform/desktop/desktop_codes.h"

namespace platform::desktop::x11 {

uint32_t KeysymOfVirtualKey(uint32_t vk) {
  // Both code sets run in the same order, so an offset is enough: 'C' is 'A' + 2 and becomes XK_a
  // + 2, which is XK_c. The lower-case keysym names the key without Shift.
  if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
  // Covers F1 to F24.
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return XK_F1 + (vk - VK_F1);
  // Keypad digits have keysyms of their own, apart from the digit row, so the two stay distinct
  // keys.
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return XK_KP_0 + (vk - VK_NUMPAD0);
  switch (vk) {
    case VK_BACK:
      return XK_BackSpace;
    case VK_TAB:
      return XK_Tab;
    case VK_CLEAR:
      return XK_Clear;
    case VK_RETURN:
      return XK_Return;
    // The generic Shift, Control and Alt codes share the left key's keysym. Code that must accept
    // either side has to ask for the left and right codes separately.
    case VK_SHIFT:
    case VK_LSHIFT:
      return XK_Shift_L;
    case VK_RSHIFT:
      return XK_Shift_R;
    case VK_CONTROL:
    case VK_LCONTROL:
      return XK_Control_L;
    case VK_RCONTROL:
      return XK_Control_R;
    case VK_MENU:
    case VK_LMENU:
      return XK_Alt_L;
    case VK_RMENU:
      return XK_Alt_R;
    case VK_PAUSE:
      return XK_Pause;
    case VK_CAPITAL:
      return XK_Caps_Lock;
    case VK_KANA:
      return XK_Hiragana_Katakana;
    case VK_KANJI:
      return XK_Kanji;
    case VK_ESCAPE:
      return XK_Escape;
    case VK_CONVERT:
      return XK_Henkan;
    case VK_NONCONVERT:
      return XK_Muhenkan;
    case VK_SPACE:
      return XK_space;
    case VK_PRIOR:
      return XK_Prior;
    case VK_NEXT:
      return XK_Next;
    case VK_END:
      return XK_End;
    case VK_HOME:
      return XK_Home;
    case VK_LEFT:
      return XK_Left;
    case VK_UP:
      return XK_Up;
    case VK_RIGHT:
      return XK_Right;
    case VK_DOWN:
      return XK_Down;
    case VK_SELECT:
      return XK_Select;
    case VK_EXECUTE:
      return XK_Execute;
    case VK_SNAPSHOT:
      return XK_Print;
    case VK_INSERT:
      return XK_Insert;
    case VK_DELETE:
      return XK_Delete;
    case VK_HELP:
      return XK_Help;
    case VK_LWIN:
      return XK_Super_L;
    case VK_RWIN:
      return XK_Super_R;
    case VK_APPS:
      return XK_Menu;
    case VK_MULTIPLY:
      return XK_KP_Multiply;
    case VK_ADD:
      return XK_KP_Add;
    case VK_SEPARATOR:
      return XK_KP_Separator;
    case VK_SUBTRACT:
      return XK_KP_Subtract;
    case VK_DECIMAL:
      return XK_KP_Decimal;
    case VK_DIVIDE:
      return XK_KP_Divide;
    case VK_NUMLOCK:
      return XK_Num_Lock;
    case VK_SCROLL:
      return XK_Scroll_Lock;
    // The OEM codes stand for positions that differ between layouts; these follow the Japanese
    // one, where VK_OEM_PLUS is the semicolon key and VK_OEM_7 the caret key.
    case VK_OEM_1:
      return XK_colon;
    case VK_OEM_PLUS:
      return XK_semicolon;
    case VK_OEM_COMMA:
      return XK_comma;
    case VK_OEM_MINUS:
      return XK_minus;
    case VK_OEM_PERIOD:
      return XK_period;
    case VK_OEM_2:
      return XK_slash;
    case VK_OEM_3:
      return XK_at;
    case VK_OEM_4:
      return XK_bracketleft;
    case VK_OEM_5:
    case VK_OEM_102:
      return XK_backslash;
    case VK_OEM_6:
      return XK_bracketright;
    case VK_OEM_7:
      return XK_asciicircum;
    default:
      // KeycodesOf gives no keycodes for keysym 0, so an unknown code ends as a key that cannot be
      // sent.
      return 0;
  }
}

}  // namespace platform::desktop::x11
