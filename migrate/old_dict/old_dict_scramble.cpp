/*
 * Reads the key from the registry and applies it to bytes in place. The two transforms undo each
 * other only when given the same position, mask and key.
 */
#include "migrate/old_dict/old_dict_scramble.h"

#include "platform/registry/reg_api.h"

namespace olddict {

namespace reg = platform::registry;

std::optional<ScrambleKey> StoredScrambleKey() {
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, kScrambleKeyKey, 0, 0, &key) != reg::ERROR_SUCCESS) {
    return std::nullopt;
  }
  reg::DWORD type = 0;
  reg::DWORD size = 0;
  std::optional<ScrambleKey> result;
  // This first query passes no buffer and only learns type and size, so the second cannot overrun
  // the array.
  if (reg::RegQueryValueEx(key, kScrambleKeyValue, &type, nullptr, &size) == reg::ERROR_SUCCESS &&
      type == reg::REG_BINARY && size == kScrambleKeySize) {
    ScrambleKey bytes{};
    if (reg::RegQueryValueEx(key, kScrambleKeyValue, &type, bytes.data(), &size) == reg::ERROR_SUCCESS &&
        size == kScrambleKeySize) {
      result = bytes;
    }
  }
  reg::RegCloseKey(key);
  return result;
}

void Unscramble(std::span<std::uint8_t> bytes, std::uint64_t position, std::uint8_t mask,
                const ScrambleKey& key) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint64_t p = position + i;
    // Adds first and applies the mask last, the reverse of Scramble. With mask 05, key byte 10 and
    // p 18 (hexadecimal), plain 41 is stored as 1C, and 1C + 10 + 18 = 44, XOR 05, gives 41.
    bytes[i] =
        static_cast<std::uint8_t>(mask ^ static_cast<std::uint8_t>(bytes[i] + key[p % kScrambleKeySize] + p));
  }
}

void Scramble(std::span<std::uint8_t> bytes, std::uint64_t position, std::uint8_t mask,
              const ScrambleKey& key) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint64_t p = position + i;
    bytes[i] = static_cast<std::uint8_t>((mask ^ bytes[i]) - key[p % kScrambleKeySize] - p);
  }
}

}  // namespace olddict
