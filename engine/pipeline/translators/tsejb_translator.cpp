/*
 * Owns both ends of the chain, the producer that reads the client's source and the consumer that
 * writes to its sink, and keeps `posRetriever_` directly in front of the consumer. The base class
 * gets the two ends as bare pointers and links the rest between them.
 */
#include "engine/pipeline/translators/tsejb_translator.h"

namespace ej {

TSEJBTranslator::TSEJBTranslator(ITranslationSource* source, ITranslationSink* sink,
                                 ISimpleTranslationProgress* progress, const TranslationSettings& settings)
    : BasicTranslator(nullptr, nullptr, settings),
      producer_(std::make_unique<MyProducer>(&token_factory(), source)),
      posRetriever_(std::make_unique<POSRetriever>()) {
  posRetriever_->SetProducer(GetEtoJTranslator());
  // Made after `posRetriever_` and `producer_`, whose raw pointers it takes.
  consumer_ = std::make_unique<MyTerminalConsumer>(
      posRetriever_.get(), sink, progress, &text_store(), producer_.get(),
      [this](Token endOfSentence) { return GetEtoJTranslator()->WordsOf(endOfSentence); },
      &sentence_tokens());
  SetSource(producer_.get());
  SetTerminal(consumer_.get());
  GetEtoJTranslator()->SetUnknownWords(&unknownWords_);
  GetEtoJTranslator()->SetSentenceFindingOnly(false);
}

TSEJBTranslator::~TSEJBTranslator() = default;

Producer* TSEJBTranslator::HookBeforeTerminal(Producer* stage) {
  // Replaces the link set in the constructor: whatever the base hook returns now feeds
  // `posRetriever_`, which stays the last stage before the terminal.
  posRetriever_->SetProducer(BasicTranslator::HookBeforeTerminal(stage));
  return posRetriever_.get();
}

void TSEJBTranslator::Cancel() {
  // Both ends are told as well as the base, since each throws on its own flag when next asked for
  // work.
  BasicTranslator::Cancel();
  producer_->Cancel();
  consumer_->Cancel();
}

int TSEJBTranslator::Progress() const { return consumer_->progress_count(); }

}  // namespace ej
