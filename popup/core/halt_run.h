// The macro helper's run: a macro opens it with the total length it will hand over, hands texts
// over one at a time (each split into sentences and translated one sentence after another while
// the thread's messages are pumped) and reads each result back, joined by the generate mode.
// One design for both directions: E-to-J (vzhalt) over the background translation frame, J-to-E
// (tzhalt) over the asynchronous J-to-E frame. What the run needs of its window and engines is
// HaltHost, so the logic is tested without a display or engines.
#pragma once

#include <cstdint>
#include <string>

#include "popup/core/run_engines.h"

namespace popup {

class HaltHost : public RunEngines {
 public:
  // The progress bar (shown, the message line hidden, whenever it is set) and the message line
  // that takes its place.
  virtual void SetProgress(int position) = 0;
  virtual int Progress() = 0;
  virtual void ShowMessageLine(const std::string& text) = 0;
  virtual void HideWindow() = 0;

 protected:
  ~HaltHost() = default;
};

// Status answers of ExecuteTranslation.
inline constexpr long kHaltDone = 1;
inline constexpr long kHaltStopped = -1;
inline constexpr long kHaltEngineStopped = 0;  // J-to-E: the engine ended a sentence with status 0

class HaltRun {
 public:
  HaltRun(HaltHost& host, bool j2e) : host_(host), j2e_(j2e) {}

  bool Busy() const { return busy_; }
  bool Cancelled() const { return cancel_; }
  void SetGenerateMode(uint32_t mode) { mode_ = mode; }
  uint32_t GenerateMode() const { return mode_; }
  const std::string& Result() const { return result_; }
  int GetPercent() const;

  void StartTranslation(long length);
  void StopTranslation();
  // The stop button.
  void Cancel() { cancel_ = true; }
  void OnSentenceDone() { done_ = true; }

  // One text (code page 932) of `characters` characters as the caller counts them.
  long ExecuteTranslation(const std::string& source, int64_t characters);

 private:
  long TranslateE2J(const std::string& sentence, int64_t characters);
  long TranslateJ2E(const std::string& sentence, int64_t characters);
  // Waits for the sentence's end, the bar creeping toward `target`; false when stopped.
  bool Wait(int target, int64_t characters);
  void Advance(const std::string& sentence);
  std::string J2EStopPiece(const std::string& sentence);

  HaltHost& host_;
  bool j2e_;
  uint32_t mode_ = 0;
  bool busy_ = false, cancel_ = false, done_ = false;
  int64_t total_ = 0, doneCount_ = 0;
  std::string result_;
};

}  // namespace popup
