// IStream, IPersist and IPersistStream between processes. IStream has a codec of its own: its
// buffers are raw bytes, so Read and Write travel as counted byte strings, split into pieces of
// at most kStreamChunk bytes; the other methods travel as their numbers and interfaces.
#pragma once

#include <cstdint>

namespace platform::com {

inline constexpr uint32_t kStreamChunk = 1u << 20;

// Safe to call more than once; part of registerStandardInterfaces().
void registerStreamInterfaces();

}  // namespace platform::com
