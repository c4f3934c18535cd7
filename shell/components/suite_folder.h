// Where the suite's own programs and libraries live. The shell starts and loads only servers
// found there: a component key or a class key names a program by a path anybody who can write
// the registry chose, and the panel and the hot-key watcher would run it with the user's
// selection in hand.
#pragma once

#include <string>
#include <vector>

namespace shell {

// The suite's folders, canonical: the installed programs' and libraries' folders
// (<prefix>/bin and <prefix>/lib/quorel), and, for a program that runs from the build tree, that
// tree. $QUOREL_SUITE_DIR, when set, names one more folder (a relocated installation).
std::vector<std::string> SuiteFolders();

// Whether the file at `path` exists and lies, once links and ".." are resolved, inside one of
// the suite's folders.
bool IsInSuiteFolder(const std::string& path);

// The program or library named by a LocalServer32 or InprocServer32 value: the first word, a
// quoted path unquoted, the arguments after it dropped.
std::string ServerFileOf(const std::string& serverValue);

}  // namespace shell
