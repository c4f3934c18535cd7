// The operation panel's entries and texts that do not need a window: the hidden help entry, the
// menu items made from the entries, the saved position, and each entry's help.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/components/component_list.h"

namespace shell::opdeck {

// The panel's own commands.
inline constexpr int kLaunchFirst = 10001;
inline constexpr int kLaunchLast = 10033;
inline constexpr int kPanelHelp = 13000;
inline constexpr int kEntryHelpFirst = 13001;
// One help item for each launchable entry, as many as there are launch commands.
inline constexpr int kEntryHelpLast = kEntryHelpFirst + (kLaunchLast - kLaunchFirst);
inline constexpr int kClipboardButton = 20001;
inline constexpr int kHelpButton = 20002;
inline constexpr int kClipboardWatchOff = 11000;
inline constexpr int kToggleSize = 32771;
inline constexpr int kCustomize = 32772;
inline constexpr int kIntoTray = 32774;
inline constexpr int kOutOfTray = 32775;
inline constexpr int kTrayMenu = 12000;
inline constexpr int kLaunchFound = 5001;
inline constexpr int kAbout = 57664;
inline constexpr int kExit = 57665;

inline constexpr char kPanelProgId[] = "ZorvOpdeck.Application";

// Appends the panel's own help button: hidden from launches and menus, looked up like the others
// (the running program's file when the panel is not registered).
void AppendHelpEntry(ComponentList& list, const std::string& ownProgram);

// The entry of a command id, or null.
ComponentEntry* FindEntry(const ComponentList& list, int commandId);

struct MenuLine {
  int id = 0;        // 0: a separator
  std::string text;  // UTF-8, "&" marks the access key
};

// The entries' help items: a separator, then "%sのヘルプ(&%d)..." for every visible entry in
// list order, commands from 13001 (at most one per launch command).
std::vector<MenuLine> EntryHelpItems(const ComponentList& list);
// The entry of help command `id` (the visible entry number id - 13001), or null.
ComponentEntry* EntryOfHelp(const ComponentList& list, int id);
// The notification-area menu's launch items: "%s(&%d)..." for each button of `row` (command
// ids in the tool bar's order; separators and hidden entries skipped).
std::vector<MenuLine> TrayLaunchItems(const ComponentList& list, const std::vector<int>& row);

// "Position" as the profile holds it ("%d, %d"); nothing when it cannot be read.
std::optional<std::pair<int, int>> ParsePosition(std::string_view text);
std::string FormatPosition(int left, int top);
struct Area {
  int left = 0, top = 0, width = 0, height = 0;
};
// The saved top-left corner, or the work area's top-left corner when it lies outside it.
std::pair<int, int> PlaceInWorkArea(std::pair<int, int> position, const Area& work);

// What the help of an entry opens: its help file beside its server, or the help on help for an
// entry without one. `file` is empty (and `helpOnHelp` false) when the value names no plain file
// there.
struct HelpTarget {
  std::string file;
  bool helpOnHelp = false;
};
HelpTarget EntryHelp(const ComponentEntry& entry);

}  // namespace shell::opdeck
