/*
 * Turns request texts and window commands into calls on the host, running one analysis or lookup
 * at a time. Act accepts a request by setting busy_, storing the sentence and posting
 * kCommandAnalyse; OnCommand later does the work and clears busy_. Requests that come in between
 * are queued, each with a re-post that brings OnRepost back for it. Closing also goes through a
 * posted command, with closeReason_ deciding whether the user may still refuse.
 */
#include "classic/analyzer/program/analyzer_requests.h"

#include "classic/common/conversation_message.h"

namespace classic {

void AnalyzerRequests::OnText(std::string_view text) { Act(std::string(text)); }

void AnalyzerRequests::OnRepost() {
  if (waiting_.empty()) return;
  if (busy_) {
    host_.PostRepost();  // still busy: wait again behind what has come since
    return;
  }
  const std::string text = waiting_.front();
  waiting_.pop_front();
  Act(text);
}

void AnalyzerRequests::Act(const std::string& text) {
  if (text.empty()) return;
  const auto code = static_cast<std::uint8_t>(text[0]);
  const std::string_view argument = std::string_view(text).substr(1);
  switch (code) {
    case static_cast<std::uint8_t>(AnalyzerCommand::kAnalyze):
    case static_cast<std::uint8_t>(AnalyzerCommand::kLookup): {
      // busy_ is set on acceptance, not when the analysis starts, so a request arriving before the
      // posted command is handled waits too and cannot overwrite sentence_.
      if (busy_) {
        waiting_.push_back(text);
        host_.PostRepost();
        return;
      }
      busy_ = true;
      // Cleared here rather than at the start of the analysis, so an interrupt that arrives before
      // the posted command still counts.
      stopValue_ = 0;
      if (code == static_cast<std::uint8_t>(AnalyzerCommand::kAnalyze)) {
        lookupMode_ = 0;
        sentence_ = std::string(argument.substr(0, kSentenceLimit));
      } else {
        // A lookup without its mode byte has no word to look up.
        if (argument.empty()) {
          // Nothing was posted that would clear busy_ later; left set, it would keep later
          // requests waiting.
          busy_ = false;
          return;
        }
        // Mode byte 11 selects mode 2 and other values mode 1: "\x0bword" looks up "word" in mode
        // 2.
        lookupMode_ = static_cast<std::uint8_t>(argument[0]) == 11 ? 2 : 1;
        sentence_ = std::string(argument.substr(1, kSentenceLimit));
      }
      host_.PostCommand(kCommandAnalyse);
      return;
    }
    case static_cast<std::uint8_t>(AnalyzerCommand::kClose):
    case static_cast<std::uint8_t>(AnalyzerCommand::kCloseFromOther):
      closeReason_ = 2;
      host_.PostCommand(kCommandExit);
      return;
    case static_cast<std::uint8_t>(AnalyzerCommand::kOpenEditor):
      if (!argument.empty() && argument[0] >= 1 && argument[0] <= 3) host_.OpenEditor(argument[0]);
      return;
    case static_cast<std::uint8_t>(AnalyzerCommand::kReadSettings):
      host_.ReadSettings();
      return;
    case static_cast<std::uint8_t>(AnalyzerCommand::kInterrupt):
      if (busy_) stopValue_ = 2;
      return;
    case static_cast<std::uint8_t>(AnalyzerCommand::kHideEditors):
      host_.ShowEditors(false);
      return;
    case static_cast<std::uint8_t>(AnalyzerCommand::kShowEditors):
      host_.ShowEditors(true);
      return;
    case static_cast<std::uint8_t>(AnalyzerCommand::kReloadTechnical):
      host_.ReloadTechnical();
      return;
    default:
      return;
  }
}

void AnalyzerRequests::OnCommand(int id) {
  switch (id) {
    case kCommandAnalyse: {
      // Only a request that was accepted is analysed: a stray command of another program is not.
      if (!busy_) return;
      // The host may call back into OnText during this call; busy_ is still set, so a new sentence
      // or lookup is queued.
      const AnalyzerRequestHost::Outcome outcome = host_.Analyse(sentence_, lookupMode_);
      // An interrupt that came during the analysis wins over how the analysis saw it.
      const int stop = stopValue_ == 2 ? 2 : outcome.stopValue;
      if (lookupMode_ == 0) host_.PostToTranslator(AnalysisDoneText(stop, outcome.english));
      lookupMode_ = 0;
      busy_ = false;
      return;
    }
    case kCommandExit:
      if (closeReason_ == 0) closeReason_ = 1;
      // ShutDown is called for either reason, but its refusal counts only when the close did not
      // come by request.
      if (!host_.ShutDown() && closeReason_ != 2) {
        // Back to open, so that a later exit starts afresh.
        closeReason_ = 0;
        return;
      }
      host_.Close();
      return;
    case kCommandUserWords:
      host_.OpenEditor(1);
      return;
    case kCommandFixedPhrases:
      host_.OpenEditor(2);
      return;
    case kCommandTechnicalTerms:
      host_.OpenEditor(3);
      return;
    default:
      return;
  }
}

void AnalyzerRequests::OnOutOfMemory() {
  if (busy_ && lookupMode_ == 0) {
    std::string done(1, static_cast<char>(TranslatorCommand::kAnalysisDone));
    done += static_cast<char>(AnalysisStatus::kOutOfMemory);
    host_.PostToTranslator(done);
  }
  host_.PostToTranslator(std::string(1, static_cast<char>(TranslatorCommand::kAnalyzerFailed)));
  // Reason 2 keeps a refusal in ShutDown from stopping the close.
  closeReason_ = 2;
  host_.PostCommand(kCommandExit);
}

}  // namespace classic
