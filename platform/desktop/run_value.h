// The machine's Run key, where the programs that start at log-in are named, mirrored by an
// autostart entry of the same name, so that the desktop really starts what the key names.
// The value is what the programs read; the entry is written and removed with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/autostart.h"

namespace platform::desktop {

inline constexpr char kRunKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

enum class RunValueState { kAbsent, kPresent, kUnreadable };

// The value's data for argv: each argument in double quotes when it holds a blank, a tab or a
// quote (or is empty), with quotes and the backslashes before them escaped as a Windows command
// line is, so a path with blanks can never be read as another program.
std::string RunCommandLine(const std::vector<std::string>& argv);

class RunValue {
 public:
  explicit RunValue(Autostart& autostart) : autostart_(autostart) {}

  RunValueState Query(std::string_view name);
  // Writes the value and the entry; false, with neither left behind, when either fails or the
  // name cannot name an entry (IsAutostartName).
  bool Write(std::string_view name, const std::vector<std::string>& argv);
  // Removes both; false when either could not be removed (a missing one is no failure).
  bool Remove(std::string_view name);

 private:
  Autostart& autostart_;
};

}  // namespace platform::desktop
