// The Info entries of a component key ("Info0", "Info1", ... without gaps): one launchable item
// each, a button of the operation panel and a line of the hot-key watcher.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/components/component_key.h"

namespace shell {

struct ComponentInfo {
  std::string command;  // handed to PanelCommand; empty: the grabbed text is handed over
  int iconNo = 0;       // icon of the component's server file
  std::string text;     // the entry's name (button label, line name)
  std::string help;     // help file name, in the folder of the server file
  int order = 0;        // sort key, ascending
  int option = 0;       // handed to PanelCommand as lCommand
  int sniffer = 0;      // 1: grab the user's selection before launching
  bool operator==(const ComponentInfo&) const = default;
};

// The number of Info entries of a component: Info0 up to the first number that does not open.
int CountInfoKeys(std::string_view maker, std::string_view progId);

// Reads entry n; nothing when "Info<n>" does not open. Absent values take their defaults. The
// numbers are stored as 32-bit values of which only the lowest byte counts: IconNo, Order and
// Option as signed 8-bit numbers (an Order of 200 reads as -56), Sniffer unsigned. An IconNo
// that reads negative is 0: it names an icon by its position, and a negative one would name
// none.
std::optional<ComponentInfo> ReadComponentInfo(std::string_view maker, std::string_view progId, int n);

// Writes entry n as a registration script does: every value, the numbers as 32-bit values. A
// value left at its default is written too, except an empty Text (a script that names none).
bool WriteComponentInfo(std::string_view maker, std::string_view progId, int n, const ComponentInfo& info);

}  // namespace shell
