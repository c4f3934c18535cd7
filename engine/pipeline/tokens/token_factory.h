// Stamps new tokens with consecutive serial numbers. One factory per translator, shared by all
// its stages, so serials key the translator's stores. Serials are the low 23 bits of a 32-bit
// counter and repeat after 8,388,608 tokens: from then on every new token tells the listeners
// that its serial is issued again, so that the stores drop what they kept under the old token
// (by then long gone down the chain) and a long document never finds an older sentence's
// text or tokens under a new one. Thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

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

  /// Called with a serial that a new token reuses, before NewToken returns that token.
  using ReissueListener = std::function<void(std::uint32_t serial)>;
  void OnSerialReissued(ReissueListener listener);

  /// Moves the counter on, as if `counter` tokens had been stamped (for tests and measurements
  /// near the wrap).
  void SkipTo(std::uint32_t counter);

  static constexpr std::uint32_t kSerialCount = 1u << 23;

 private:
  mutable std::mutex lock_;
  std::uint32_t counter_ = 0;
  bool reissuing_ = false;
  std::vector<ReissueListener> listeners_;
};

}  // namespace ej
