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
  return MakeToken(counter_, kind);
}

std::uint32_t TokenFactory::count() const {
  std::lock_guard guard(lock_);
  return counter_;
}

}  // namespace ej
