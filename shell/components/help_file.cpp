/*
 * Joins a help file name to its server file's folder: "/a/b/x.bin" with "x.hlp" gives
 * "/a/b/x.hlp", the last slash being kept.
 */
#include "shell/components/help_file.h"

#include "shell/components/suite_folder.h"

namespace shell {

std::string HelpFileOf(const std::string& serverPath, const std::string& help) {
  if (help.empty() || help == "." || help == ".." || help.find_first_of("/\\") != std::string::npos ||
      help.find('\0') != std::string::npos)
    return {};
  if (!IsInSuiteFolder(serverPath)) return {};
  const size_t slash = serverPath.rfind('/');
  if (slash == std::string::npos) return {};
  return serverPath.substr(0, slash + 1) + help;
}

}  // namespace shell
