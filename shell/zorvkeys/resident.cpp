/*
 * Reads, writes and removes the log-in entry; the state read first decides whether anything
 * changes, so a repeated request leaves an existing entry untouched, its program path included.
 */
#include "shell/zorvkeys/resident.h"

#include "platform/desktop/run_value.h"

namespace shell::zorvkeys {

bool ResidentEntryExists(platform::desktop::RunValue& run) {
  return run.Query(kResidentName) == platform::desktop::RunValueState::kPresent;
}

bool SetResidentEntry(platform::desktop::RunValue& run, bool on, const std::string& program) {
  const bool existed = ResidentEntryExists(run);
  if (existed != on) {
    if (on)
      run.Write(kResidentName, {program, "/Run"});
    else
      run.Remove(kResidentName);
  }
  return existed;
}

}  // namespace shell::zorvkeys
