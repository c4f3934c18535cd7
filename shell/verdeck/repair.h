// Repairing a component whose registration is broken: its server registers itself again, or the
// key of a component that is no longer there is removed.
#pragma once

#include <string>
#include <vector>

#include "shell/verdeck/version_entry.h"

namespace shell::verdeck {

// The registration tool for libraries: the suite's own, beside this program (or in the build
// tree the program runs from).
std::string RegistrationToolPath();

// The command that registers the server at `serverPath` again: a library (".so") through the
// registration tool in silent mode, a program by its own "/RegServer". Empty when the server
// lies outside the suite's folders, or the path is not absolute or holds a quote or a control
// character: such a server is never run.
std::vector<std::string> ReRegistrationCommand(const std::string& serverPath, const std::string& tool);

// Runs argv (no shell) and waits for it, at most `timeoutMs` (it is killed after that). True
// when it ended with exit code 0.
bool RunAndWait(const std::vector<std::string>& argv, int timeoutMs = 30'000);

// Repairs one entry that is not found. Status 5 or 6: registers the server again and, when that
// succeeded, asks for the version again (the calling thread joins COM for it); status 1 to 4:
// deletes the component key with all its subkeys, then status 7. The entry is marked new when
// something was done. True when the entry was changed.
bool RepairEntry(VersionEntry& entry, const std::string& tool);

}  // namespace shell::verdeck
