#include "engine/core/translation_core_lock.h"

namespace ej {

std::recursive_mutex& TranslationCoreLock() {
  // Built on first use, never destroyed: worker threads may still pull at process exit.
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

}  // namespace ej
