// Test support: one fresh QUOREL_HOME for the whole test program, made before main.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/registry/testing/test_home.h"

namespace platform::registry::testing {

// The home of the whole test program: made at first use and kept for the program's life.
// A test program that cannot make it stops at once rather than run against the user's registry.
inline const std::string& programTestHome() {
  static const std::string home = [] {
    std::string dir = makeTestHome();
    if (dir.empty()) {
      std::perror("quorel test home");
      std::abort();
    }
    return dir;
  }();
  return home;
}

// Including this header makes the program's home before main, so before any test (or any
// static object of the test) opens the registry. Tests name it to state that they rely on it.
inline const bool kProgramHomeReady = !programTestHome().empty();

}  // namespace platform::registry::testing
