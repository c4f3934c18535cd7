// Cancelling a translation while a sentence is being parsed, as the job's Terminate does from
// another thread: the parse stops at its next progress report and the sentence ends cancelled.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/analysis/driver/analysis_status.h"
#include "engine/analysis/scoring/analysis_progress.h"
#include "engine/pipeline/translators/translator_factory.h"
#include "engine/pipeline/translators/user_canceled_exception.h"
#include "engine/pipeline/translators/whole_text_source.h"
#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "tools/ej-translate/in_process_translation.h"

namespace ej {
namespace {

class TextSink : public ComObject<TextSink, DualImpl<ITranslationSink>> {
 public:
  HRESULT WriteCharacters(BSTR) override { return S_OK; }
};

// The first progress report of the parse waits until the test has cancelled, then answers as
// the installed callback does.
std::promise<void>* parseStarted = nullptr;
std::shared_future<void>* cancelSent = nullptr;

std::uint16_t WaitingProgressAnswer(int percent, int reserved) {
  if (parseStarted) {
    parseStarted->set_value();
    parseStarted = nullptr;
    cancelSent->wait();
  }
  return EtoJTranslator::AnalysisProgressAnswer(percent, reserved);
}

TEST(CancelEndToEnd, CancellingTheTranslatorStopsTheParseUnderWay) {
  InProcessTranslation engine(QUOREL_SYSTEM_DICTIONARY);
  // The installation points the analysis's progress at the translator's cancel.
  ASSERT_EQ(CurrentAnalysisProgressCallback(), &EtoJTranslator::AnalysisProgressAnswer);
  auto source = WholeTextSource::create();
  source->SetText(
      u"The committee that reviewed the proposal last week said that the new schedule for the "
      u"trains between the two cities would be announced after the meeting of the board.");
  auto sink = TextSink::create();
  EtoJTranslator stage;
  std::vector<EtoJTranslator::SentenceOutcome> outcomes;
  stage.SetOutcomeListener([&](const EtoJTranslator::SentenceOutcome& o) { outcomes.push_back(o); });
  std::unique_ptr<BasicTranslator> translator =
      MakeTranslator(TranslatorKind::kPlain, source.get(), sink.get(), nullptr, engine.settings());
  translator->SetEtoJTranslator(&stage);

  std::promise<void> started, cancel;
  std::shared_future<void> sent = cancel.get_future().share();
  parseStarted = &started;
  cancelSent = &sent;
  SetAnalysisProgressCallback(&WaitingProgressAnswer);
  bool stoppedByCancel = false;
  std::thread worker([&] {
    try {
      translator->Run();
    } catch (const UserCanceledException&) {
      stoppedByCancel = true;
    }
  });
  started.get_future().wait();
  translator->Cancel();  // what the job's Terminate calls
  cancel.set_value();
  worker.join();
  SetAnalysisProgressCallback(&EtoJTranslator::AnalysisProgressAnswer);

  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].analysisStatus, kStatusUserCancelled);
  EXPECT_TRUE(stoppedByCancel);
}

}  // namespace
}  // namespace ej
