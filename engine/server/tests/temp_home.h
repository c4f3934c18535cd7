// Points the registry at a fresh folder before any test touches it.
#pragma once

#include <cstdlib>
#include <string>

namespace test_support {

inline const std::string& tempHome() {
  static const std::string home = [] {
    char tmpl[] = "/tmp/quorel-vzcore-test-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    setenv("QUOREL_HOME", dir.c_str(), 1);
    return dir;
  }();
  return home;
}

inline const bool kHomeReady = !tempHome().empty();

}  // namespace test_support
