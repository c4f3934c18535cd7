// The byte scrambling of old user dictionary files. A flag in the header switches it on; every
// byte behind the 24-byte header is then stored as
//   stored = (mask XOR plain) - key[p mod 107] - (p mod 256)   (all modulo 256)
// with p its file position, mask the low byte of the header's flags and key a fixed table of
// 107 bytes. The key table was built into the old product and is not known here: it is read from
// the current user's setting (below), and a scrambled file cannot be read without it. This is
// obfuscation, not protection.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace olddict {

inline constexpr std::size_t kScrambleKeySize = 107;
using ScrambleKey = std::array<std::uint8_t, kScrambleKeySize>;

/// Where the key is kept: a REG_BINARY value of exactly 107 bytes.
inline constexpr const char* kScrambleKeyKey = "Software\\Quorel\\vzmigrate";
inline constexpr const char* kScrambleKeyValue = "ScrambleKey";

/// The key from the setting, or nothing when it is absent or not 107 bytes.
std::optional<ScrambleKey> StoredScrambleKey();

/// Turns stored bytes read at file position `position` into plain bytes, in place.
void Unscramble(std::span<std::uint8_t> bytes, std::uint64_t position, std::uint8_t mask,
                const ScrambleKey& key);
/// Turns plain bytes to be written at `position` into stored bytes, in place.
void Scramble(std::span<std::uint8_t> bytes, std::uint64_t position, std::uint8_t mask,
              const ScrambleKey& key);

}  // namespace olddict
