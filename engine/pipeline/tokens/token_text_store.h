// The texts of a translator's tokens, keyed by serial number.
//
// Texts are code page 932 bytes, stored NUL-terminated in a pool of 16 KB blocks. A stored text
// is never moved or freed before the store is destroyed, so a pointer from GetText stays valid
// for the store's whole life, also after the token's text has been replaced. Single-byte tokens
// are never stored: their text is their byte, answered from a shared table without locking.
// All map access is locked, so stages on different threads may share one store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/pipeline/tokens/token.h"

namespace ej {

class TokenTextStore {
 public:
  static constexpr std::size_t kBlockSize = 16384;

  TokenTextStore() = default;
  TokenTextStore(const TokenTextStore&) = delete;
  TokenTextStore& operator=(const TokenTextStore&) = delete;

  /// Copies `length` bytes and a NUL into the pool as the token's text, replacing an earlier
  /// text. Does nothing for a single-byte token.
  void SetText(Token t, const char* text, std::size_t length);
  void SetText(Token t, std::string_view text) { SetText(t, text.data(), text.size()); }

  /// The token's NUL-terminated text; false and nullptr when the token has none.
  bool GetText(Token t, const char** text) const;
  /// GetText, and the length up to the first NUL when found (`length` may be null).
  bool GetTextAndLength(Token t, const char** text, std::size_t* length) const;
  /// Whether the token has a text; `equal` (may be null) tells whether it equals `s` exactly.
  bool TextEquals(Token t, std::string_view s, bool* equal) const;

  /// Forgets the text under `serial` (its bytes stay in the pool, as for a replaced text).
  void ForgetSerial(std::uint32_t serial);

  /// The text up to its first NUL, or nothing.
  std::optional<std::string_view> TextOf(Token t) const;

  /// Pool figures, for tests and measurements.
  struct PoolStats {
    std::size_t blocks = 0;
    std::vector<std::size_t> block_sizes;
    std::vector<std::size_t> free_range_sizes;  // in list order
  };
  PoolStats Stats() const;

 private:
  char* Allocate(std::size_t n);  // caller holds lock_

  struct FreeRange {
    char* start;
    std::size_t size;
  };

  mutable std::mutex lock_;
  // Looked up for every token a stage reads: hashed, since serials only grow over a long text.
  std::unordered_map<std::uint32_t, const char*> texts_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<std::size_t> block_sizes_;
  std::vector<FreeRange> free_ranges_;
};

}  // namespace ej
