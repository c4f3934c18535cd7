// The last problem a generation step met, kept for diagnosis: a message and its arguments.
#pragma once

#include <string>
#include <utility>

namespace ej {

/// Replaces the recorded problem.
void RecordGenerationProblem(std::string message, std::string arguments);
/// The last recorded message and arguments (both empty before the first).
std::pair<std::string, std::string> LastGenerationProblem();

}  // namespace ej
