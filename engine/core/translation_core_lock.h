#pragma once

#include <mutex>

namespace ej {

// The one process-wide lock around the translation core. Lookup, analysis and transfer keep
// process-wide state (the current sentence, the chart, the output buffers, the engine options),
// so every caller from any thread holds this lock while it touches them. It is recursive so that
// a stage may call another stage that takes it again (a job's settings applied inside a pull).
std::recursive_mutex& TranslationCoreLock();

// Holds the translation-core lock for its lifetime.
class TranslationCoreGuard {
 public:
  TranslationCoreGuard() : lock_(TranslationCoreLock()) {}
  TranslationCoreGuard(const TranslationCoreGuard&) = delete;
  TranslationCoreGuard& operator=(const TranslationCoreGuard&) = delete;

 private:
  std::lock_guard<std::recursive_mutex> lock_;
};

}  // namespace ej
