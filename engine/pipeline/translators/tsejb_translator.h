// The plain-text translator: the shared chain of BasicTranslator between the client's source
// (MyProducer) and the client's sink (MyTerminalConsumer), with the POS retriever before the
// terminal:
//   MyProducer, LexTokenizer, EnglishSentenceEndFinder, SentenceRetriever, sentence translator,
//   DigitConverter, POSRetriever, MyTerminalConsumer
#pragma once

#include <memory>

#include "engine/pipeline/tokens/token_index_set.h"
#include "engine/pipeline/translators/basic_translator.h"
#include "engine/pipeline/translators/my_producer.h"
#include "engine/pipeline/translators/my_terminal_consumer.h"
#include "engine/pipeline/translators/pos_retriever.h"
#include "engine/server/contract/engine_interfaces.h"

namespace ej {

class TSEJBTranslator : public BasicTranslator {
 public:
  /// `progress` may be null.
  TSEJBTranslator(ITranslationSource* source, ITranslationSink* sink, ISimpleTranslationProgress* progress,
                  const TranslationSettings& settings);
  ~TSEJBTranslator() override;

  void Cancel() override;
  int Progress() const override;

  MyProducer& source_producer() { return *producer_; }
  MyTerminalConsumer& terminal_consumer() { return *consumer_; }
  POSRetriever& pos_retriever() { return *posRetriever_; }
  TokenIndexSet& unknown_words() { return unknownWords_; }

 protected:
  Producer* HookBeforeTerminal(Producer* stage) override;

 private:
  std::unique_ptr<MyProducer> producer_;
  std::unique_ptr<POSRetriever> posRetriever_;
  std::unique_ptr<MyTerminalConsumer> consumer_;
  TokenIndexSet unknownWords_;
};

}  // namespace ej
