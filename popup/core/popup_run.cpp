/*
 * Carries one text from Begin to the clipboard as a state machine: Begin takes the text, and later
 * Step calls translate it, deliver it and return to idle. The translation is one long step that
 * pumps window messages, so stop, quit and sentence-end calls arrive in the middle of
 * TranslateLoop and are seen through flags. kBusy marks such stretches, in which a nested Begin or
 * Step does nothing. A stopped run still passes through Finish; one that cannot go on ends in
 * Abandon.
 */
#include "popup/core/popup_run.h"

#include <algorithm>

#include "platform/text/cp932.h"
#include "popup/core/pieces.h"

namespace popup {

namespace {

std::string Cp932(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }

}  // namespace

int PopupRun::GetPercent() const { return Percent(done_, total_); }

void PopupRun::Begin() {
  if (state_ != RunState::kIdle) return;
  state_ = RunState::kBusy;
  // An empty text leaves the window as it is.
  if (source_.empty()) {
    state_ = RunState::kIdle;
    return;
  }
  // Only an unset direction is chosen here: one byte of 0x80 or above makes the text J-to-E. The
  // choice is stored and holds for later runs until SetDirection.
  if (direction_ < kDirectionE2J) direction_ = IsAscii(source_) ? kDirectionE2J : kDirectionJ2E;
  if (!host_.ViewIsActive()) {
    state_ = RunState::kIdle;
    return;
  }
  host_.SetViewText("");
  result_.clear();
  // The run works on its own copy, as SetText may replace source_ while messages are pumped.
  runText_ = source_;
  done_ = 0;
  total_ = static_cast<int64_t>(runText_.size());
  // A stop left from an earlier run must not end this one; a stop arriving from here on counts.
  cancel_ = false;
  host_.SetProgress(0);
  host_.ShowProgress(true);
  state_ = RunState::kTaken;
}

bool PopupRun::Step() {
  switch (state_) {
    case RunState::kIdle:
      if (quitRequested_) host_.PostClose();
      return false;
    case RunState::kBusy:
      return false;
    case RunState::kTaken:
      TranslateLoop();
      return true;
    case RunState::kTranslated:
      Finish();
      return true;
    case RunState::kDone:
      // Asks for one more step, so that the idle state is visited again and a pending quit gets
      // its PostClose.
      state_ = RunState::kIdle;
      return true;
  }
  return false;
}

// result_ and the view keep the lines made so far, but nothing goes to the clipboard.
void PopupRun::Abandon() {
  host_.ShowProgress(false);
  done_ = total_ = 0;
  state_ = RunState::kIdle;
}

void PopupRun::TranslateLoop() {
  if (state_ != RunState::kTaken) return;
  state_ = RunState::kBusy;
  if (!host_.ViewIsActive()) {
    host_.Beep();
    Abandon();
    return;
  }
  if (!host_.SetSource(runText_)) {
    Abandon();
    return;
  }
  std::string piece;
  while (host_.NextSentence(piece)) {
    const std::string sentence = TrimBlanks(piece);
    if (sentence.empty()) continue;
    // A stop that came as the last sentence ended.
    if (cancel_) break;
    if (!TranslateSentence(sentence)) {
      // A stop while the engine was busy still delivers what was done before it.
      if (cancel_) {
        state_ = RunState::kTranslated;
        return;
      }
      Abandon();
      return;
    }
    // Counted before the wait, so that `after` is the percentage reached when this sentence ends.
    done_ += static_cast<int64_t>(sentence.size());
    const int after = GetPercent();
    // A 20-byte sentence moves the bar one point on every 61st turn; if it ends at 25 percent, the
    // creep halts at 24.
    const int64_t creep = 3 * static_cast<int64_t>(sentence.size());
    int64_t turns = 0;
    while (!sentenceDone_) {
      for (int i = 0; i < 3; ++i) host_.PumpMessage();
      if (cancel_ && !sentenceDone_) {
        // The stopped sentence adds no line; result_ holds those finished before it.
        StopTranslation();
        state_ = RunState::kTranslated;
        return;
      }
      if (++turns > creep) {
        turns = 0;
        if (host_.Progress() < after - 1) host_.SetProgress(host_.Progress() + 1);
      }
      if (!sentenceDone_) host_.WaitForMessage();
    }
    host_.SetProgress(std::min(100, host_.Progress() + 1));
    result_ += GetResult();
    result_ += "\r\n";
    host_.SetViewText(result_);
  }
  state_ = RunState::kTranslated;
}

bool PopupRun::TranslateSentence(const std::string& sentence) {
  // Must precede the start: the previous sentence's flag would end the wait at once.
  sentenceDone_ = false;
  current_ = sentence;
  switch (direction_) {
    case kDirectionE2J:
      if (!e2jAvailable_) {
        host_.MessageBox(Cp932("英和翻訳エンジンが使用できません。"));
        return false;
      }
      StartE2J(sentence);
      return true;
    case kDirectionJ2E:
      if (!j2eAvailable_) {
        host_.MessageBox(Cp932("和英翻訳エンジンが使用できません。"));
        return false;
      }
      return StartJ2E(sentence);
    default:
      // No engine for it: the sentence stands as it is.
      sentenceDone_ = true;
      return true;
  }
}

void PopupRun::StartE2J(const std::string& sentence) {
  current_ = sentence;
  try {
    host_.E2JTranslate(sentence);
    e2jStatus_ = kE2JTranslated;
  } catch (...) {
    // No end will be reported for a sentence that did not start, so the wait is skipped and the
    // run goes on after a failure line.
    sentenceDone_ = true;
    e2jStatus_ = kE2JFailed;
  }
}

bool PopupRun::StartJ2E(const std::string& sentence) {
  bool waited = false;
  for (;;) {
    const int started = host_.J2ETranslate(sentence);
    if (started == 1) break;
    // The client has already said why the call failed; the run ends.
    if (started < 0) return false;
    for (int i = 0; i < 3; ++i) host_.PumpMessage();
    if (cancel_) return false;
    // The notice replaces the bar once, however often the busy engine is asked again.
    if (!waited) {
      waited = true;
      host_.ShowProgress(false);
      host_.SetStatusText(Cp932("しばらくお待ちください。"));
    }
    host_.WaitForMessage();
  }
  if (waited) {
    host_.SetStatusText("");
    host_.ShowProgress(true);
  }
  return true;
}

void PopupRun::StopTranslation() {
  if (direction_ == kDirectionE2J) {
    host_.E2JStop();
    e2jStatus_ = kE2JStopped;
  } else if (direction_ == kDirectionJ2E) {
    host_.J2EInterrupt();
  }
}

std::string PopupRun::GetResult() {
  if (direction_ == kDirectionE2J)
    return FormatE2J(e2jStatus_, e2jStatus_ == kE2JTranslated ? host_.E2JTranslation() : std::string(),
                     current_);
  if (direction_ == kDirectionJ2E) {
    const int status = host_.J2EStatus();
    std::string source, translation;
    host_.J2EActiveText(source, translation);
    // Only statuses -5 to 0 are shown with a message, so the engine is asked for one just then.
    const bool withMessage = status >= -5 && status <= 0;
    return FormatJ2E(status, withMessage ? host_.J2EMessage(status) : std::string(), translation, source);
  }
  return current_;
}

void PopupRun::Finish() {
  if (state_ != RunState::kTranslated) return;
  state_ = RunState::kBusy;
  host_.ShowProgress(false);
  done_ = total_ = 0;
  if (outputCB_ && !result_.empty()) host_.CopyToClipboard(result_);
  state_ = RunState::kDone;
}

}  // namespace popup
