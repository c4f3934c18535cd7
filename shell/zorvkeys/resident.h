// The watcher's log-in entry: the machine's Run value named after the program, which starts it
// hidden ("/Run") when the user logs in.
#pragma once

#include <string>

namespace platform::desktop {
class RunValue;
}

namespace shell::zorvkeys {

inline constexpr char kResidentName[] = "zorvkeys";

// Writes (on) or removes (off) the entry when that differs from what is there; answers whether
// it was there before.
bool SetResidentEntry(platform::desktop::RunValue& run, bool on, const std::string& program);

bool ResidentEntryExists(platform::desktop::RunValue& run);

}  // namespace shell::zorvkeys
