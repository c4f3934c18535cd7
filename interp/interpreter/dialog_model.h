// The interpreter dialog's controls, window sizes and button states as plain data, so that the
// rules are tested without a window.
#pragma once

#include <array>
#include <map>
#include <span>
#include <vector>

namespace interp {

// Control ids of the dialog.
inline constexpr int kIdTranslate = 1;
inline constexpr int kIdClose = 2;
inline constexpr int kIdLog = 101;
inline constexpr int kIdInput = 1000;
inline constexpr int kIdQuickReply = 1005;
inline constexpr int kIdQuickReference = 1006;
inline constexpr int kIdQuickRefProgram = 1007;
inline constexpr int kIdSettings = 1008;
inline constexpr int kIdLookup = 1009;
inline constexpr int kIdSpeak = 1014;
inline constexpr int kIdSmall = 1125;
inline constexpr int kIdStandard = 1126;
inline constexpr int kIdLarge = 1127;
inline constexpr int kIdChooseBrowser = 1161;
inline constexpr int kIdHelp = 1164;
inline constexpr int kIdSpeechSettings = 1197;

// Commands (accelerators, menus, system menu).
inline constexpr int kCmdAbout = 16;
inline constexpr int kCmdHelp = 32;
inline constexpr int kCmdLookup = 20000;
inline constexpr int kCmdLookupScrivel = 20001;
inline constexpr int kCmdLogFont = 20008;
inline constexpr int kCmdSmall = 33263;
inline constexpr int kCmdStandard = 33264;
inline constexpr int kCmdLarge = 33265;
inline constexpr int kCmdTranslate = 33266;
inline constexpr int kCmdQuickRefProgram = 33267;
inline constexpr int kCmdHelpKey = 33268;
inline constexpr int kCmdQuickReply = 33269;
inline constexpr int kCmdQuickReference = 33270;
inline constexpr int kCmdSettings = 33271;
inline constexpr int kCmdSpeak = 33272;
inline constexpr int kCmdSpeechSettings = 33273;
inline constexpr int kCmdChooseBrowser = 33274;
inline constexpr int kCmdClose = 33275;
inline constexpr int kCmdBrowserTranslation = 33259;
inline constexpr int kCmdBrowserScrivel = 33260;

// Icons and bitmaps.
inline constexpr int kIconSpeaking = 290;
inline constexpr int kIconSilent = 142;
inline constexpr int kIconLookupBoth = 270;
inline constexpr int kIconLookupOne = 311;
inline constexpr int kIconLookupScrivel = 312;
inline constexpr int kIconChooseBrowser = 304;
inline constexpr int kBitmapClose = 306;
inline constexpr int kBitmapSplash = 288;

/// One control of dialog template 102: position in dialog units, its icon and tool tip.
struct DialogControl {
  int id;
  int x, y, width, height;
  int icon;             // icon (or, for the close button, bitmap) resource; 0 for none
  int toolTipString;    // string resource of the tool tip
  const char* toolTip;  // UTF-8
};
std::span<const DialogControl> DialogControls();
const DialogControl* FindControl(int id);

/// The dialog's template size in dialog units.
inline constexpr int kDialogUnitsWide = 306;
inline constexpr int kDialogUnitsHigh = 279;

/// One of the three window sizes.
struct WindowSize {
  int value;         // the setting "Size": 1 small, 2 standard, 3 large
  int clientHeight;  // of the dialog's client area
  int logBottom;
  int closeTop;    // top of the close button
  int background;  // bitmap resource
};
/// The size of setting `value`; a value the program never writes (outside 1–3) is shown small.
const WindowSize& SizeOf(int value);

/// The log's rectangle in client pixels, with the size's bottom.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
};
Rect LogRect(int size);

/// Size buttons: the id, its normal icon and its icon when chosen.
struct SizeButton {
  int id, size, icon, chosenIcon;
};
std::span<const SizeButton> SizeButtons();

/// What the dialog knows when it sets its buttons.
struct DialogState {
  bool ejReady = false, jeReady = false;
  bool dictionaryBrowser = false;  // the translation dictionary browser is installed
  bool scrivelBrowser = false;     // the Scrivel dictionary browser is installed
  bool quickReference = false;     // the world quick reference is installed
  bool speechHidden = true;
  bool speechReady = false;
  bool speak = false;
};

struct ButtonLook {
  bool visible = true;
  bool enabled = true;
  int icon = 0;
  bool operator==(const ButtonLook&) const = default;
};

/// The looks of every button by id (UpdateButtons).
std::map<int, ButtonLook> ButtonLooks(const DialogState& state);

/// The accelerator table the dialog loads: 288 with the Scrivel browser, 287 without.
int AcceleratorTable(bool scrivelBrowser);

/// One accelerator: a key with Ctrl (or a function key) and its command.
struct Accelerator {
  char key;       // 'B'.. for Ctrl+key; '1'..'4' stand for F1..F4 when function is set
  bool function;  // F-key rather than Ctrl+key
  int command;
};
std::span<const Accelerator> Accelerators(int table);

}  // namespace interp
