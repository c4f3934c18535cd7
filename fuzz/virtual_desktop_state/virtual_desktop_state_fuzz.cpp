// Arbitrary bytes as a virtual desktop's state file: refused or read whole, and what is read
// writes back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/desktop/virtual/virtual_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::desktop::VirtualState state;
  if (platform::desktop::ParseState(bytes, &state)) {
    if (platform::desktop::SerializeState(state) != bytes) std::abort();
  }
  return 0;
}
