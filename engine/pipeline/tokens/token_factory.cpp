#include "engine/pipeline/tokens/token_factory.h"

#include "engine/pipeline/tokens/token_kind_registry.h"

namespace ej {

TokenFactory::TokenFactory() {
  // The vocabulary is registered before the first token is stamped.
  TokenKindRegistry::Instance();
}

Token TokenFactory::NewToken(int kind) {
  std::unique_lock guard(lock_);
  ++counter_;
  if (counter_ > kSerialCount) reissuing_ = true;
  const Token t = MakeToken(counter_, kind);
  if (!reissuing_ || listeners_.empty()) return t;
  // Listeners take their stores' locks; none of them calls back into the factory.
  const std::vector<ReissueListener> listeners = listeners_;
  guard.unlock();
  for (const ReissueListener& listener : listeners) listener(SerialOf(t));
  return t;
}

void TokenFactory::OnSerialReissued(ReissueListener listener) {
  std::lock_guard guard(lock_);
  listeners_.push_back(std::move(listener));
}

void TokenFactory::SkipTo(std::uint32_t counter) {
  std::lock_guard guard(lock_);
  if (counter > kSerialCount) reissuing_ = true;
  counter_ = counter;
}

std::uint32_t TokenFactory::count() const {
  std::lock_guard guard(lock_);
  return counter_;
}

}  // namespace ej
