#include "engine/pipeline/tokens/token_factory.h"

#include "engine/pipeline/tokens/token_kind_registry.h"

namespace ej {

TokenFactory::TokenFactory() {
  // The vocabulary is registered before the first token is stamped.
  TokenKindRegistry::Instance();
}

Token TokenFactory::NewToken(int kind) {
  std::lock_guard guard(lock_);
  ++counter_;
  return (counter_ << 9) | (kind == tk::Byte ? kSingleByteBit : (static_cast<Token>(kind) & 0xFFu));
}

std::uint32_t TokenFactory::count() const {
  std::lock_guard guard(lock_);
  return counter_;
}

}  // namespace ej
