// Big-endian integers, the byte order of the user dictionary, the translation-memory archives and
// the statistics files. Buffers are raw bytes; no alignment is needed.
#pragma once

#include <cstdint>

namespace ej {

inline void WriteU16BE(unsigned char* buffer, std::uint16_t value) {
  buffer[0] = static_cast<unsigned char>(value >> 8);
  buffer[1] = static_cast<unsigned char>(value);
}

inline std::uint16_t ReadU16BE(const unsigned char* buffer) {
  return static_cast<std::uint16_t>((buffer[0] << 8) | buffer[1]);
}

inline void WriteU32BE(unsigned char* buffer, std::uint32_t value) {
  WriteU16BE(buffer, static_cast<std::uint16_t>(value >> 16));
  WriteU16BE(buffer + 2, static_cast<std::uint16_t>(value));
}

inline std::uint32_t ReadU32BE(const unsigned char* buffer) {
  return (static_cast<std::uint32_t>(ReadU16BE(buffer)) << 16) | ReadU16BE(buffer + 2);
}

}  // namespace ej

namespace ej {

inline void WriteU16BE(char* buffer, std::uint16_t value) {
  WriteU16BE(reinterpret_cast<unsigned char*>(buffer), value);
}
inline std::uint16_t ReadU16BE(const char* buffer) {
  return ReadU16BE(reinterpret_cast<const unsigned char*>(buffer));
}
inline void WriteU32BE(char* buffer, std::uint32_t value) {
  WriteU32BE(reinterpret_cast<unsigned char*>(buffer), value);
}
inline std::uint32_t ReadU32BE(const char* buffer) {
  return ReadU32BE(reinterpret_cast<const unsigned char*>(buffer));
}

}  // namespace ej
