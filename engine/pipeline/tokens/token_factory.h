// Stamps new tokens with consecutive serial numbers. One factory per translator, shared by all
// its stages, so serials key the translator's stores. Serials are the low 23 bits of a 32-bit
// counter and repeat after 8,388,608 tokens. Thread-safe.
#pragma once

#include <cstdint>
#include <mutex>

#include "engine/pipeline/tokens/token.h"

namespace ej {

class TokenFactory {
 public:
  TokenFactory();

  /// A new token of `kind`. Kind Byte gives a single-byte token whose byte is 0: the caller
  /// puts the byte into bits 0-7.
  Token NewToken(int kind);

  /// Tokens stamped so far.
  std::uint32_t count() const;

 private:
  mutable std::mutex lock_;
  std::uint32_t counter_ = 0;
};

}  // namespace ej
