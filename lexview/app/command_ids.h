// The browser's command ids (menus, tool bar, accelerators and the notices its panes send).
#pragma once

namespace lexview {

// The numbers tie menus, accelerators and handlers together, so each must stay unique within the
// browser.
inline constexpr int ID_LOOKUP_SELECTION = 32772;  // "辞書引き(&D)"
inline constexpr int ID_WORD_BOX = 32773;
inline constexpr int ID_DETAIL_FONT = 32774;
inline constexpr int ID_WORD_BOX_FOCUS = 32778;
inline constexpr int ID_WORD_BOX_BLUR = 32779;
inline constexpr int ID_DETAIL_FOCUS = 32780;
inline constexpr int ID_DETAIL_BLUR = 32781;
// The hit list sends this when it gains the focus and ID_LIST_BLUR when it loses it, except when a
// popup menu takes the focus.
inline constexpr int ID_LIST_FOCUS = 32782;
inline constexpr int ID_LIST_BLUR = 32783;
inline constexpr int ID_EDIT_CUT = 32784;
inline constexpr int ID_EDIT_COPY = 32785;
inline constexpr int ID_EDIT_PASTE = 32786;
inline constexpr int ID_EDIT_SELECT_ALL = 32787;
// Sent for Tab in the hit list; Shift+Tab sends ID_FOCUS_PREVIOUS.
inline constexpr int ID_FOCUS_NEXT = 32789;
inline constexpr int ID_FOCUS_PREVIOUS = 32790;
inline constexpr int ID_LIST_FONT = 32791;
inline constexpr int ID_SPLIT_LEFT_RIGHT = 32792;
inline constexpr int ID_SPLIT_TOP_BOTTOM = 32793;
inline constexpr int ID_AUTO_LOOKUP = 32800;
inline constexpr int ID_EJ_USER_DICTIONARY = 32803;
inline constexpr int ID_JE_USER_DICTIONARY = 32804;
inline constexpr int ID_JE_SETTINGS = 32812;
inline constexpr int ID_SPEAK = 32835;
inline constexpr int ID_SPEAK_STOP = 32836;
inline constexpr int ID_SPEAK_SETTINGS = 32837;
inline constexpr int ID_TOOLBAR_RESET = 32838;
// Entry i of the row menu gets this value plus i: the headword 32700, the first translation 32701.
// Up to 72 entries fit, 32700 to 32771, before ID_LOOKUP_SELECTION is reached.
inline constexpr int ID_LIST_MENU_FIRST = 32700;  // the row menu: headword, then translations

// The class library's standard commands.
inline constexpr int ID_WINDOW_SPLIT = 0xE135;
// These values are fixed by the class library and must not be renumbered with the browser's own
// ids.
inline constexpr int ID_APP_ABOUT = 0xE140;
inline constexpr int ID_APP_EXIT = 0xE141;
inline constexpr int ID_HELP_FINDER = 0xE143;
inline constexpr int ID_VIEW_TOOLBAR = 0xE800;
inline constexpr int ID_VIEW_STATUS_BAR = 0xE801;

}  // namespace lexview
