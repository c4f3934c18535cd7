// Test support: points QUOREL_HOME, the folder of the registry and the suite's settings, at a
// fresh folder, so that tests never read or write the user's and every run starts empty.
// Programs that start other programs pass the folder on through the environment.
#pragma once

#include <errno.h>  // program_invocation_short_name

#include <cstdlib>
#include <string>

namespace platform::registry::testing {

// Makes a fresh folder /tmp/quorel-<program>-XXXXXX and points QUOREL_HOME at it, and
// QUOREL_RUNTIME_DIR (the session folder of sockets and running servers) at its "run"
// subfolder, so servers a test starts meet only that test. Empty (and both left as they were)
// when no folder can be made. The caller removes the folder.
inline std::string makeTestHome() {
  std::string dir = std::string("/tmp/quorel-") + program_invocation_short_name + "-XXXXXX";
  if (!mkdtemp(dir.data())) return {};
  setenv("QUOREL_HOME", dir.c_str(), 1);
  setenv("QUOREL_RUNTIME_DIR", (dir + "/run").c_str(), 1);
  return dir;
}

}  // namespace platform::registry::testing
