#include "classic/common/run_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace classic {

namespace {

// The folder new run folders go in: $QUOREL_RUNTIME_DIR, $XDG_RUNTIME_DIR or the temporary
// folder. Whoever else can write there cannot take the name mkdtemp makes, nor read inside it.
std::string Parent() {
  for (const char* name : {"QUOREL_RUNTIME_DIR", "XDG_RUNTIME_DIR"}) {
    const char* value = std::getenv(name);
    struct stat st {};
    if (value && *value && ::stat(value, &st) == 0 && S_ISDIR(st.st_mode)) return value;
  }
  std::error_code ec;
  const auto temp = std::filesystem::temp_directory_path(ec);
  return ec ? std::string("/tmp") : temp.string();
}

}  // namespace

RunFolder::~RunFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

bool RunFolder::Make(std::string* error) {
  std::string pattern = Parent();
  if (pattern.empty() || pattern.back() != '/') pattern += '/';
  pattern += "classic-run-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    *error = "cannot make a private run folder in " + Parent() + ": " + std::strerror(errno);
    return false;
  }
  path_ = pattern + "/";
  return true;
}

}  // namespace classic
