// Waiting in a test for vzcore to end after its client's last release.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace tools::autoclient::testing {

/// Whether vzcore's rendezvous entry is gone within about five seconds (the entry goes when the
/// client's last release ends vzcore).
inline bool VzcoreEntryGoes() {
  const std::string entry =
      std::string(std::getenv("QUOREL_RUNTIME_DIR")) + "/classes/{C4AC3F2A-3022-11D2-B243-006008C3D39C}";
  bool gone = false;
  for (int i = 0; i < 500 && !gone; ++i) {
    gone = !std::filesystem::exists(entry);
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return gone;
}

}  // namespace tools::autoclient::testing
