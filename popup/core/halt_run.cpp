/*
 * Runs translations synchronously on top of engines that finish asynchronously. ExecuteTranslation
 * fetches sentences from the host, starts each one and sits in Wait, pumping messages until
 * OnSentenceDone or Cancel sets a flag. Finished pieces collect in result_, while doneCount_
 * against total_ sets how far the progress bar may move. StartTranslation must come first, since
 * it resets the counts and the cancel flag.
 */
#include "popup/core/halt_run.h"

#include <algorithm>

#include "platform/text/cp932.h"
#include "popup/core/pieces.h"

namespace popup {

int HaltRun::GetPercent() const { return Percent(doneCount_, total_); }

void HaltRun::StartTranslation(long length) {
  cancel_ = false;
  busy_ = true;
  total_ = length;
  doneCount_ = 0;
  host_.SetProgress(0);
}

void HaltRun::StopTranslation() {
  busy_ = false;
  total_ = doneCount_ = 0;
  host_.SetProgress(100);
  host_.HideWindow();
}

// result_ is cleared for each text, so it must be read before the next call. A text the splitter
// refuses ends as done with an empty result.
long HaltRun::ExecuteTranslation(const std::string& source, int64_t characters) {
  result_.clear();
  if (!host_.SetSource(source)) return kHaltDone;
  std::string piece;
  while (host_.NextSentence(piece)) {
    const std::string sentence = TrimBlanks(piece);
    if (sentence.empty()) continue;
    const long answer = j2e_ ? TranslateJ2E(sentence, characters) : TranslateE2J(sentence, characters);
    if (answer != kHaltDone) return answer;
  }
  return kHaltDone;
}

void HaltRun::Advance(const std::string& sentence) { doneCount_ += CharCount(sentence); }

// The bar moves one point per 3 * characters + 1 turns, so longer texts creep more slowly: 40
// characters give a step every 121 turns. It never creeps past target, the percentage reached once
// this sentence is counted.
bool HaltRun::Wait(int target, int64_t characters) {
  const int64_t step = 3 * characters + 1;
  int64_t turns = 0;
  while (!done_) {
    if (cancel_) return false;
    host_.PumpMessage();
    if (++turns >= step) {
      turns = 0;
      if (host_.Progress() < target) host_.SetProgress(host_.Progress() + 1);
    }
    if (!done_) host_.WaitForMessage();
  }
  return true;
}

long HaltRun::TranslateE2J(const std::string& sentence, int64_t characters) {
  // Cleared before the engine starts, because the end signal may arrive as soon as it runs.
  done_ = false;
  int status = kE2JTranslated;
  try {
    host_.E2JTranslate(sentence);
  } catch (...) {
    // No end signal will follow a failed start, so setting done_ here lets Wait return at once.
    done_ = true;
    status = kE2JFailed;
  }
  Advance(sentence);
  if (!Wait(GetPercent(), characters)) {
    host_.E2JStop();
    // A stop replaces the pieces gathered so far with the stop line.
    result_ = FormatE2J(kE2JStopped, {}, sentence);
    return kHaltStopped;
  }
  host_.SetProgress(std::min(100, host_.Progress() + 1));
  JoinPiece(result_, mode_, sentence,
            FormatE2J(status, status == kE2JTranslated ? host_.E2JTranslation() : std::string(), sentence));
  return kHaltDone;
}

std::string HaltRun::J2EStopPiece(const std::string& sentence) {
  return FormatJ2E(-1, host_.J2EMessage(-1), {}, sentence);
}

long HaltRun::TranslateJ2E(const std::string& sentence, int64_t characters) {
  done_ = false;
  bool waited = false;
  // The engine may not be ready: 1 means started, a negative answer ends the run, and 0 pumps
  // messages and tries again. Cancel is checked on each retry, so the user can leave this loop.
  for (;;) {
    const int started = host_.J2ETranslate(sentence);
    if (started == 1) break;
    // The client has already said why the call failed.
    if (started < 0) return kHaltStopped;
    if (cancel_) {
      JoinPiece(result_, mode_, sentence, J2EStopPiece(sentence));
      return kHaltStopped;
    }
    if (!waited) {
      waited = true;
      host_.ShowMessageLine(platform::text::Utf8ToCp932("しばらくお待ち下さい..."));
    }
    for (int i = 0; i < 3; ++i) host_.PumpMessage();
    host_.WaitForMessage();
  }
  Advance(sentence);
  if (!Wait(GetPercent(), characters)) {
    host_.J2EInterrupt();
    result_ = J2EStopPiece(sentence);
    return kHaltStopped;
  }
  host_.SetProgress(std::min(100, host_.Progress() + 1));
  const int status = host_.J2EStatus();
  std::string source, translation;
  host_.J2EActiveText(source, translation);
  // The same range in which FormatJ2E uses the message.
  const bool withMessage = status >= -5 && status <= 0;
  JoinPiece(result_, mode_, sentence,
            FormatJ2E(status, withMessage ? host_.J2EMessage(status) : std::string(), translation, source));
  // The piece is joined before this, so the caller can still read the engine's message after a
  // status of 0.
  return status == 0 ? kHaltEngineStopped : kHaltDone;
}

}  // namespace popup
