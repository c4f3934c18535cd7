/*
 * Moves one cursor through a list of sentences separated by line ends. Start sends the first
 * sentence; each TranslateNextSentence call adds the English of the answered one and sends the
 * next, so the answers drive the loop. Clip mode bypasses list and cursor and replies after each
 * answer.
 */
#include "classic/transfer/driver/sentence_run.h"

#include "classic/common/conversation_message.h"
#include "classic/common/engine_profile.h"
#include "classic/transfer/driver/driver_texts.h"
#include "classic/transfer/driver/sentence_splitter.h"

namespace classic {

namespace {

// Without the cast, Shift-JIS bytes from 0x80 up would be negative where char is signed and would
// count as control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

}  // namespace

SentenceRun::SentenceRun(TranslationEngine& engine, const EngineProfile& profile, DriverHost& host,
                         TranslatorWindow& window)
    : engine_(engine), profile_(profile), host_(host), window_(window) {}

// The file name is joined in unconverted, so it must already be Shift-JIS.
void SentenceRun::Title() {
  const std::string counter = "[" + std::to_string(number_) + "/" + std::to_string(count_) + "]";
  window_.SetTitle(fileName_.empty() ? SjisText("和英翻訳 (ｸﾘｯﾌﾟﾎﾞｰﾄﾞ翻訳) - 翻訳中" + counter)
                                     : SjisText("和英翻訳 (") + fileName_ + SjisText(") - 翻訳中" + counter));
}

bool SentenceRun::Start(std::string_view sjis, const std::string& fileName) {
  const auto sentences = SplitSentences(sjis, LoadReadingSettings(profile_));
  // The qualifier is needed because the member function SentenceList hides the free one.
  list_ = classic::SentenceList(sentences);
  cursor_ = 0;
  while (cursor_ < list_.size() && IsControl(list_[cursor_])) ++cursor_;
  if (cursor_ == list_.size()) return false;
  count_ = static_cast<int>(sentences.size());
  number_ = 1;
  fileName_ = fileName;
  english_.clear();
  busy_ = true;
  // For "A。\r\nB。\r\n" the first sentence is bytes 0 to 2 and the cursor stops at 3; the next call
  // skips two bytes and starts at 5.
  std::size_t end = cursor_;
  while (end < list_.size() && !IsControl(list_[end])) ++end;
  const std::string first = list_.substr(cursor_, end - cursor_);
  cursor_ = end;
  window_.ShowSentence(first);
  Title();
  window_.SendToAnalyzer(first);
  return true;
}

void SentenceRun::StartClipSentence(std::string_view sjis) { window_.SendToAnalyzer(std::string(sjis)); }

void SentenceRun::TranslateNextSentence(std::string_view answer) {
  // The answer is taken as it came: a later message cannot change the status it carries.
  const auto done = ParseAnalysisDone(answer);
  // An answer that cannot be parsed still goes through the engine, as a failed analysis with no
  // English.
  const int status = done ? static_cast<int>(done->status) : kAnalysisFailed;
  const TranslationEngine::Translation t =
      engine_.TranslateSentence(status, done ? done->english : std::string());
  if (host_.ClipMode()) {
    const std::string reply =
        ClipAnswerText(t.flag ? std::optional<std::uint8_t>(t.flag) : std::nullopt, t.text);
    engine_.Diagnostics().stopFlag = kRunning;
    // The value first: a client that reads it when the message arrives finds it written.
    profile_.Set("COND", "TJE", reply);
    window_.PostToClipClient(reply);
    return;
  }
  english_ += t.text + "\r\n";
  window_.ShowEnglish(english_);
  while (cursor_ < list_.size() && IsControl(list_[cursor_])) ++cursor_;
  if (cursor_ == list_.size() || !engine_.ContinueWithNextSentence()) {
    busy_ = false;
    engine_.Diagnostics().stopFlag = kRunning;
    window_.EndRun();
    return;
  }
  std::size_t end = cursor_;
  while (end < list_.size() && !IsControl(list_[end])) ++end;
  const std::string next = list_.substr(cursor_, end - cursor_);
  // The cursor moves on before the sentence is sent, so an answer arriving during the send
  // continues behind it.
  cursor_ = end;
  window_.ShowSentence(next);
  ++number_;
  Title();
  window_.SendToAnalyzer(next);
}

}  // namespace classic
