// The numbered errors, the trace output and the stop flag of the classic transfer engine. The
// trace output shows nothing to the user; the engine keeps its recent text so that tests and a
// debugger can read what the engine would have traced.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace classic {

// 0 running, 1 an internal limit was hit, 2 the sentence was aborted (a fatal error or the
// user's interrupt), 3 the time limit ran out.
enum StopFlag : std::uint8_t { kRunning = 0, kInternalLimit = 1, kAborted = 2, kTimeOver = 3 };

class RuleDiagnostics {
 public:
  // Appends to the trace output (at least its last 64 KB are kept, at most 128 KB).
  void Trace(const std::string& text);
  // The numbered rule error: its text (with the line counter for the errors read from a text
  // file) goes to the trace; every error but the few that only warn then raises the fatal
  // translation error.
  void RuleError(int number);
  // Ends the sentence: stop flag 2, and the driver's fatal-error hook when one is set.
  void FatalTranslationError();

  static std::string RuleErrorText(int number);
  static bool IsFatal(int number);

  std::uint8_t stopFlag = kRunning;
  // The 8-bit line counter of the text reader, reported with the errors of the files it reads.
  std::uint8_t lineCounter = 0;
  // Every rule error reported, in order.
  std::vector<int> errors;
  std::function<void()> onFatal;
  const std::string& TraceText() const { return trace_; }

 private:
  std::string trace_;
};

}  // namespace classic
