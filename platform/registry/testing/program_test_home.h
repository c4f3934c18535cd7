// Test support: one fresh QUOREL_HOME for the whole test program, made before main.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/registry/testing/test_home.h"

namespace platform::registry::testing {

// The home of the whole test program: made at first use, kept for the program's life and
// removed when the program exits. A test program that cannot make it stops at once rather than
// run against the user's registry.
inline const std::string& programTestHome() {
  static const std::string home = [] {
    std::string dir = makeTestHome();
    if (dir.empty()) {
      std::perror("quorel test home");
      std::abort();
    }
    return dir;
  }();
  // Only the process that made the folder removes it: forked children of the tests exit too.
  static const pid_t owner = [] {
    std::atexit([] {
      if (::getpid() != owner) return;
      std::error_code ignored;
      std::filesystem::remove_all(home, ignored);
    });
    return ::getpid();
  }();
  (void)owner;
  return home;
}

// Including this header makes the program's home before main, so before any test (or any
// static object of the test) opens the registry. Tests name it to state that they rely on it.
inline const bool kProgramHomeReady = !programTestHome().empty();

}  // namespace platform::registry::testing
