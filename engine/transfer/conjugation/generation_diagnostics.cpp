/*
 * Keeps one process-wide message with its arguments; each new problem overwrites it, and the mutex
 * makes readers get a matching pair.
 */
#include "engine/transfer/conjugation/generation_diagnostics.h"

#include <mutex>

namespace ej {

namespace {
std::mutex mutex;
std::pair<std::string, std::string> last;
}  // namespace

void RecordGenerationProblem(std::string message, std::string arguments) {
  const std::lock_guard lock(mutex);
  last = {std::move(message), std::move(arguments)};
}

std::pair<std::string, std::string> LastGenerationProblem() {
  const std::lock_guard lock(mutex);
  return last;
}

}  // namespace ej
