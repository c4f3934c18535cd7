/*
 * Works out the per-user state paths from the environment on each call, so a changed variable
 * shows in the next result; no folder is created or checked here.
 */
#include "platform/registry/quorel_home.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform::registry {
namespace {

std::string Env(const char* name) {
  // Unset and empty both give "", so callers test for empty alone.
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::string QuorelHome() {
  if (std::string home = Env("QUOREL_HOME"); !home.empty()) return home;
  if (std::string data = Env("XDG_DATA_HOME"); !data.empty()) return data + "/quorel";
  std::string user_home = Env("HOME");
  if (user_home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) user_home = pw->pw_dir;
  }
  return user_home + "/.local/share/quorel";
}

std::string DefaultRegistryPath() { return QuorelHome() + "/registry.db"; }

}  // namespace platform::registry
