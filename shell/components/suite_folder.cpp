/*
 * Decides whether a file belongs to the suite by comparing resolved paths as text. SuiteFolders
 * resolves the folders and IsInSuiteFolder the file, so that Inside sees neither links nor "..".
 * The folder list is built anew for each check, so a change of QUOREL_SUITE_DIR counts from the
 * next call.
 */
#include "shell/components/suite_folder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/com/local_server.h"
#include "platform/com/registration.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

// A folder need not exist to be resolved; a failure gives an empty string, which add skips and
// Inside refuses.
std::string Canonical(const std::string& path) {
  std::error_code error;
  fs::path p = fs::weakly_canonical(fs::path(path), error);
  return error ? std::string() : p.string();
}

bool Inside(const std::string& file, const std::string& folder) {
  if (folder.empty() || file.size() <= folder.size() || file.compare(0, folder.size(), folder) != 0)
    return false;
  // A shared prefix is not enough: "/s/bin2/x" starts with "/s/bin", but the next character is
  // "2", not a slash.
  return folder.back() == '/' || file[folder.size()] == '/';
}

}  // namespace

std::vector<std::string> SuiteFolders() {
  std::vector<std::string> folders;
  auto add = [&](const std::string& path) {
    std::string c = Canonical(path);
    if (!c.empty()) folders.push_back(c);
  };
  const std::string prefix = QUOREL_INSTALL_PREFIX;
  add(prefix + "/bin");
  add(prefix + "/lib/quorel");
  const std::string buildTree = Canonical(QUOREL_BUILD_TREE);
  if (Inside(Canonical(platform::com::programPath()), buildTree)) folders.push_back(buildTree);
  if (const char* extra = std::getenv("QUOREL_SUITE_DIR"); extra && *extra == '/') add(extra);
  return folders;
}

bool IsInSuiteFolder(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  std::error_code error;
  fs::path real = fs::canonical(fs::path(path), error);
  if (error || !fs::is_regular_file(real, error)) return false;
  for (const std::string& folder : SuiteFolders())
    if (Inside(real.string(), folder)) return true;
  return false;
}

std::string ServerFileOf(const std::string& serverValue) {
  std::vector<std::string> words = platform::com::splitCommandLine(serverValue);
  return words.empty() ? std::string() : words.front();
}

}  // namespace shell
